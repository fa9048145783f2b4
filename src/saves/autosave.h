#pragma once
// Keeping the player's progress: whether anything would be lost by leaving
// the map, and the game saving itself at the first turn of every month into
// a slot of its own, which never takes the place of a slot the player chose.
#include <string>

// Whether a turn has ended since the game was started, saved or loaded.
bool unsavedprogress();
// A turn end marks the game unsaved; a save, a load or leaving the game
// marks it kept.
void markunsaved();
void markkept();

// The month the calendar stands in, counted from the first month of year 0.
int monthindex();
// After the turn ends of one press of "완료" (monthbefore is monthindex()
// before them), unless they ended the game: the game is unsaved, and when
// they passed the first turn of a month it saves into the autosave slot. A
// failure is told once until an autosave succeeds again, and play goes on.
// True when it saved, which a notice tells.
bool afterturnsended(int monthbefore);
// A new game or a load: the next failure of an autosave is told again.
void forgetautosavefailure();
// The load window's line for the autosave slot: "자동 저장: " and its slot line.
std::string autosaveline();
