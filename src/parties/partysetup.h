#pragma once
// What the guild window and the party setup window do to the world. The
// windows keep only their line maps and call these with the numbers behind
// the selected lines (0 for no selection); the headless player calls the same.
#include <string>
#include <vector>

#include "world/verdict.h"

class TParty;

// The guild window's member list: the guild member positions whose adventurer
// stands in the city, and the adventurers at those positions.
struct GuildLine {
    int position; // in row 1 of guildmembers
    int adv;
};
std::vector<GuildLine> guildmembersin(int city);
// Every party in use, by number.
std::vector<int> partiesinuse();
// The occupied member places of a party, 1..9 in order.
std::vector<int> memberplaces(const TParty& party);
// A member line: the name, with "(*)" for the main character.
std::string memberline(int adv);

// A travelling party or one on an expedition takes no changes to its
// members, leader or formation.
bool partylocked(const TParty& party);
// Whether the selected party (0: none) may have its members, leader or
// formation changed or be disbanded: it is in use and not locked. The rules
// below check it first and change nothing when it refuses; the setup window
// enables its buttons with it.
Verdict changeverdict(int partynum);

// "새로운 파티": asks for a leader among the free guild members of the city
// and makes the lowest free party slot a party. The new party's number, or 0.
int newparty(int city);
// "추가": the pick list first; the picked adventurer joins the party that was
// selected (0: nobody joins). True when the adventurer joined. A party that
// may not change shows no pick list and takes nobody.
bool addtoparty(int partynum, int city);
// "탈퇴": the member of the place leaves; a party left empty is disbanded.
// True when the party was disbanded.
bool removefromparty(int partynum, int place);
// "해체".
void disbandparty(int partynum);
// "리더": the member of the place leads.
void makeleader(int partynum, int place);
// "파티명명": the input box; an empty name gives "파티명 없음".
void renameparty(int partynum);
// A formation button: the member of the place and whoever stands on the cell
// swap cells.
void movetocell(int partynum, int place, int cell);
// "Button5": says the party's defence value.
void showdefence(int partynum);
