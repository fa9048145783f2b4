#pragma once
// Creates every window of the game once, hidden, in the fixed start-up order.
#include <memory>

class MidiEngine;
class QtDialogs;

void createwindows(QtDialogs& port, std::unique_ptr<MidiEngine> engine);
// Deletes the windows that createwindows made and clears the hooks it set.
// The game keeps its windows until it ends; tests take them down with this.
void destroywindows(QtDialogs& port);
