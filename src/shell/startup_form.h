#pragma once
// Builds the game's window set: the title window now, every other window when
// first needed, each connected to the others as it is made.
#include <memory>

class MidiEngine;
class QtDialogs;
class WindowSet;

void createwindows(WindowSet& windows, QtDialogs& port, std::unique_ptr<MidiEngine> engine);
// Deletes every window of the set and clears the hooks that createwindows
// set. The game keeps its windows until it ends; tests take them down with this.
void destroywindows(WindowSet& windows, QtDialogs& port);
