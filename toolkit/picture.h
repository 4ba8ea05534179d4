#pragma once

#include <QIcon>
#include <QString>

namespace kvarnelis::toolkit {

// The picture in the file and its twin of double density beside it
// ("name@2x.png"), so that it stays sharp on any screen.
QIcon LoadPicture(const QString& fileName);

} // namespace kvarnelis::toolkit
