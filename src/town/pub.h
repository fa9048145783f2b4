#pragma once
// The pub: its event file, which lets the story stage scenes there, and the
// rumours the player can hear.

// Runs the pub event file of the chosen character. The windows that the
// event file opens make the pub active again when they close; a run that
// starts while the event file is still running does nothing, so such a
// block cannot nest without end.
void runpubevent();
// Shows one random rumour of "data\gossip\gossip.txt".
void tellgossip();
