#pragma once
// Routes the dialog port's story calls to the two story windows of the set.
class QtDialogs;
class WindowSet;

void installstorywindows(WindowSet& windows, QtDialogs& port);
