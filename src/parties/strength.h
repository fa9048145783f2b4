#pragma once
// A party's strength values, monster groups, fights and deaths. Strength is
// never stored: every use recomputes it from the current members.
#include <functional>
#include <string>

#include "parties/partyunit.h"

int pip(const TParty& party);
int spip(const TParty& party);
int tpip(const TParty& party);
int pap(const TParty& party);
int pdp(const TParty& party);

class TMonster {
public:
    int attack = 0;
    int defense = 0;
    int fame = 0;
    std::string name = "None";

    // Fills the group from a random group of "data\" + file; a missing file
    // (or an empty name, or a folder) gives 0, 0, 0, "None".
    void loadmonster(const std::string& file);
};

class TextFile;
// A monster file: the number of groups on its first line, then four lines per
// group: name, attack, defence, fame. A count outside 0..1000 is an error.
int readgroupcount(TextFile& f);
void readgroup(TextFile& f, TMonster& group);

// False when the party is wiped out, or when the main character died (the game
// is over, so nobody else dies).
bool monsterstrikes(TParty& party, const TMonster& monster);
// True when the party beats the group.
bool partystrikes(TParty& party, const TMonster& monster);
// No bout can decide the fight: the group's attack cannot cost a member
// (at most pdp) and its defence cannot be beaten (pap + 100 or more).
bool undecidable(const TParty& party, const TMonster& monster);
// Bouts until the party wins (true) or is wiped out or loses the main
// character (false). A fight that has become undecidable ends at once with
// the party withdrawing unharmed (true).
bool fight(TParty& party, const std::string& name, int attack, int defense, int fame);
bool fight(TParty& party, const TMonster& monster);
// Adds an amount from a file, a script or a saved record to a running total
// (gold, fame): the total stops at the ends of the 32-bit range instead of
// wrapping round.
int addcapped(int total, int amount);
// One member chosen at random dies.
void killone(TParty& party);

// Shows the ending text and ends the game: set by the shell, which closes the
// main map window; empty in tests and tools.
extern std::function<void()> onmainchrdeath;
