#pragma once
// The story-following mode of brimwold-sim: a player who follows the shipped
// story whatever the seed. Every turn it recruits in the pub of the main
// character's city while the guild's fame lets adventurers join, forms the
// strongest parties it can from the members at home, sends them on the
// story's jobs when they are posted (in the order its style prefers), fills
// the rest of the time with side quests and trade jobs, and ends the turn;
// it stops once the epilogue has begun.
#include <iosfwd>
#include <string>

class SimDialogs;

// How the player meets the choices of the last chapter:
// - envoy: the envoy's quest first; the border fort only after it;
// - fort: the border fort first; the envoy's quest only after it;
// - wars: the border fort first, and a party on each other war when it is
//   open; the envoy's quest only after the fort, and the envoy's and the
//   last quest only while no war is open;
// - homebody: a single party of six, no war at all;
// - late: no war either, and each story job is taken only once it has
//   waited two months (40 turns) on the board;
// - eager: the envoy's quest and the border fort each as soon as it is
//   posted, whichever that makes first.
enum class StoryStyle { envoy, fort, wars, homebody, late, eager };

// The style a word names (one of storystylewords); false for any other.
bool storystylenamed(const std::string& word, StoryStyle& style);
// The words of the styles, for the help: "envoy|fort|wars|homebody|late|eager".
extern const char* const storystylewords;

struct StoryplayResult {
    int turns = 0;         // turns that passed
    bool epilogue = false; // the epilogue began
    int actions = 0;       // actions pressed, turn ends included
    int refused = 0;       // actions the game refused
};

// Plays until the epilogue has begun, the game is over, or turns turns have
// passed. Prints one "STORYPLAY ..." summary line at the end.
StoryplayResult storyplay(SimDialogs& port, std::ostream& out, StoryStyle style, int turns);
