#pragma once
// The player's own choices that last between runs (music on or off, ...),
// kept with Qt's settings class in the user's configuration folder
// ($XDG_CONFIG_HOME/Brimwold/TheBrimwold.ini, ~/.config by default), never in the data folder.
// A missing or damaged settings file, or a value that is not one of ours,
// gives the fallback.
#include <QString>
#include <functional>

class QAction;
class QMenu;

bool readflag(const QString& key, bool fallback);
// False when the choice could not be written (the file stays as it was).
bool writeflag(const QString& key, bool value);

// Whether the title music plays; on unless the player turned it off.
bool musicenabled();
void setmusicenabled(bool on);

// Whether the information boxes of a turn end wait for its end and come
// together in one report; off unless the player turned it on.
bool turnreportenabled();
void setturnreportenabled(bool on);

// Adds a checkable item for a kept choice to a menu: it shows the choice
// (kept) each time the menu opens, and a click passes the new choice to
// toggled.
QAction* addchoiceitem(QMenu* menu, const QString& caption, const char* name, std::function<bool()> kept,
    std::function<void(bool on)> toggled);
// Adds the checkable "음악" item to a menu: it shows the kept choice each
// time the menu opens, and a click passes the new choice to toggled.
QAction* addmusicitem(QMenu* menu, std::function<void(bool on)> toggled);
// Adds the checkable "턴 보고서" item, which keeps the player's choice.
QAction* addturnreportitem(QMenu* menu);

// Keeps the player's screen scale (a percentage, 0 for following the
// screen); it applies from the next start.
bool setscalepercent(int percent);
// Adds the "화면 배율" submenu: following the screen or one of the
// percentages, the kept one checked; a new choice is kept and the player is
// told that it applies at the next start.
QMenu* addscalemenu(QMenu* menu);
