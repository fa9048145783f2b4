#pragma once
// What belongs to one game besides the world tables: the party the scripts
// last ran for and the story window's stop position, which carry from one
// script run to the next within a game, the game-over flag, the journal and
// whether a failed autosave was told. Every new game and every successful
// load begins by clearing them, so nothing of an earlier game (a death, a
// stale party) carries over into the next.
void freshgamestate();
