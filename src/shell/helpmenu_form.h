#pragma once
// The "도움말" menu of the title and map windows, with its page of the
// game's own keys.
#include <QString>

class QAction;
class QMenuBar;

// The page of keys, as the "단축키" item shows it.
QString keyspage();
// Adds "도움말" → "단축키" (F1) to a menu bar; returns the menu's action and
// sets keys to the item.
QAction* addhelpmenu(QMenuBar* bar, QAction*& keys);
