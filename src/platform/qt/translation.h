#pragma once
// The language of the windows. Qt's own translation of its standard dialogs
// makes message and input boxes read 예 / 아니요 / 확인 / 취소 as on a Korean
// desktop, or Yes / No / OK / Cancel in English; it comes from Qt's
// translations folder (Debian: qt6-translations-l10n). The game's own texts
// come from the catalogs of the data folder (platform/catalog.h).
#include <QString>
#include <string>

class QCoreApplication;
class QMenu;
class QWidget;

// Loads and installs Qt's Korean translation; false when it is not there
// (the boxes then keep Qt's English).
bool installstandardtranslation(QCoreApplication& app);

// The language kept in the player's settings: "ko" unless the player chose
// another that the data folder has catalogs for.
std::string keptlanguage();
// Keeps the choice for the next runs; false when it could not be written.
bool keeplanguage(const std::string& code);
// Speaks code from now on: the game's catalogs and Qt's standard buttons.
// A damaged catalog is reported and the language stays as it was.
void applylanguage(const std::string& code);
// The language of this run: the one given with --language on the command
// line (refused with a message on standard error when it has no catalogs),
// else the kept one. False when the option names an unknown language.
bool startlanguage(int argc, char** argv);

// A text of the windows' code (UTF-8), in the chosen language.
QString trq(const char* utf8);

// The "언어 / Language" menu: one item for each language, in its own name,
// the chosen one checked. A choice is kept and applied at once, and the
// player is told what changes when.
QMenu* makelanguagemenu(QWidget* parent);
