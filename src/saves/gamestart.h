#pragma once
// What belongs to one game besides the world tables: the game-over flag, a
// script run's stop requests and party, and the last choices of the order,
// travel and talk windows. Every new game and every successful load begins by
// clearing it, so nothing of an earlier game (a death, a stale party, the
// adventurer last talked with) carries over into the next.
void freshgamestate();
