#pragma once
// Opening the town's windows from the command window: the pub, the trading
// post and the visit window.

class WindowSet;

void openpub(WindowSet& windows);
void opentradingpost(WindowSet& windows);
// Fills the visit window's city list, then shows it.
void openvisit(WindowSet& windows);
