// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>
#include <QString>

namespace kvarnelis::toolkit {

// The PNG picture in the file and its twin of double density beside it
// ("name@2x.png"), so that it stays sharp on any screen. Neither is read
// before the picture is first painted, and then only the one that density
// needs: a window's pictures cost nothing at start-up until they are seen.
QIcon LoadPicture(const QString& fileName);

} // namespace kvarnelis::toolkit
