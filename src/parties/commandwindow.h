#pragma once
// The party command window's rules: which parties stand in a city and may
// take orders there.
#include <vector>

class TParty;

// The city the party command window is opened for; the travel and adventure
// order windows read it when they are prepared.
extern int commandcity;

// The parties of the list: in use, in commandcity, not travelling; by number.
std::vector<int> fillcommandlist();
// The message shown when a city has no party.
void saynoparties();
// "이동" and "모험" are enabled for a selected party that is not away.
bool ordersenabled(const TParty& party);
