#pragma once
// Creates every window of the game once, hidden, in the fixed start-up order.
#include <memory>

class MidiEngine;
class QtDialogs;

void createwindows(QtDialogs& port, std::unique_ptr<MidiEngine> engine);
