#pragma once
// Building a new world: from a playable character's files, or for random play.
#include <cstdint>
#include <functional>

// Playable characters are 0..chrlast; chrshown is the one the new game
// window shows; newgamemode is true for a chosen character, false for random play.
extern std::int16_t chrlast;
extern std::int16_t chrshown;
extern bool newgamemode;

// Reports the progress gauge value (0..100) as world creation goes on.
using Progress = std::function<void(int)>;

// Generates the free adventurers of every city into the lowest slots; slot
// 1000 is always left for the main character.
void makenpcs();
// Puts mainchr into the highest free adventurer slot and member place.
void placemainchr();
// The two world creations, step by step. Each reports 100 before it shows
// its prologue, so a progress window can close first.
void createchosen(int chr, const Progress& progress = {});
void createrandom(const Progress& progress = {});
