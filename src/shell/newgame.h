#pragma once
// Building a new world: from a playable character's files, or for random play.
#include <cstdint>
#include <functional>

// Playable characters are 0..chrlast.
constexpr std::int16_t chrlast = 1;

// Reports the progress gauge value (0..100) as world creation goes on.
using Progress = std::function<void(int)>;
// Called once when the world is complete: every table is built from the
// character's and the world's files and the main character is in the guild.
// What comes after (the trade jobs, the nations, random play's recruits and
// the prologue) only adds to a playable world, so a caller that reports an
// error from there on keeps the game.
using Complete = std::function<void()>;

// Starts a new game from nothing: a fresh world and a fresh game state, so
// nothing of the game before (a game over, a party, a choice) carries over.
// The new game window calls it before the map opens; the world is then built
// by one of the two creations below.
void beginnewgame();

// Generates the free adventurers of every city into the lowest slots; slot
// 1000 is always left for the main character.
void makenpcs();
// Puts mainchr into the highest free adventurer slot and member place.
void placemainchr();
// The two world creations, step by step. Both report completion before the
// trade jobs are loaded, so a progress window closes before the prologue.
void createchosen(int chr, const Progress& progress = {}, const Complete& complete = {});
void createrandom(const Progress& progress = {}, const Complete& complete = {});
