// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace kvarnelis::toolkit {

// Makes Qt's own texts (the file and print dialogs, the standard buttons, the
// context menus of text fields) Russian, as every text of the program is,
// whatever the system's locale. Qt's translation comes from Debian's
// qt6-translations-l10n; without it Qt speaks English. Returns whether it
// was loaded. Call once, after the application object exists.
bool InstallRussianTranslation();

} // namespace kvarnelis::toolkit
