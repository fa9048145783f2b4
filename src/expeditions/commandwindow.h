#pragma once
// The party command window's rules: which parties stand in a city and may
// take orders there.
#include <vector>

class TParty;

// The parties of the party command window opened for the city: in use, in
// the city, not travelling; by number.
std::vector<int> fillcommandlist(int city);
// The message shown when a city has no party.
void saynoparties();
// "이동" and "모험" are enabled for a selected party that is not away.
bool ordersenabled(const TParty& party);
