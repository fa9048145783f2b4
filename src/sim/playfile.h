#pragma once
// Play files for brimwold-sim: one action a line, each pressing the buttons a
// player would press, through the same rules the windows call.
#include <iosfwd>
#include <string>
#include <vector>

class SimDialogs;

// One play action: its word, how many words may follow it, its usage (the
// REFUSED text of a wrong count), what it presses, and its handler.
struct PlayAction {
    const char* word;
    size_t minwords, maxwords;
    const char* usage;
    const char* presses; // CP949, as every text of the game
    void (*run)(SimDialogs& port, const std::vector<std::string>& words);
};
// Every play action, in the order the help lists them.
const std::vector<PlayAction>& playactiontable();
// The action of a word, or null.
const PlayAction* findplayaction(const std::string& word);

// Splits an action line into words: blanks separate them, a word in double
// quotes may hold blanks. False (with the reason) for an unclosed quote.
bool splitwords(const std::string& line, std::vector<std::string>& words, std::string& problem);

// Plays every action of the text (UTF-8, one action a line; blank lines and
// lines starting with '#' are skipped). Each action prints a DO line, then
// what the game shows; an action the windows would not allow prints a
// REFUSED line and changes nothing. Returns the number of refused actions.
int playactions(std::istream& in, SimDialogs& port, std::ostream& out);

// Plays one action line (already trimmed, not a comment) as playactions does.
// False when the action was refused.
bool playline(const std::string& line, SimDialogs& port, std::ostream& out);

// Closes the conversation, as a new game or a load closes the pub.
void forgettalk();

// The STATE lines of the parties in use and of the guild member list.
void printpartystate(std::ostream& out);
