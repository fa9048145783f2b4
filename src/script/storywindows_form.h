#pragma once
// Creates the two story windows, hidden, and routes the dialog port's story
// calls to them.
class QtDialogs;

void createstorywindows(QtDialogs& port);
