#pragma once
// The town's windows for the command window: making them at start-up and
// opening the pub, the trading post and the visit window.

// Makes the pub, conversation, fame, visit and trading post windows, hidden.
void createtownwindows();
// Deletes them again (tests take the windows down with it).
void destroytownwindows();
void openpub();
void opentradingpost();
// Fills the visit window's city list, then shows it.
void openvisit();
