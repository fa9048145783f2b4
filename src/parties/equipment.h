#pragma once
// The guild's item storage and the items parties carry: what the equipment
// window's buttons do.
#include <vector>

#include "world/verdict.h"

// The idle parties of a city: in use, neither away nor travelling.
std::vector<int> equipparties(int city);
// The storage places that hold an item, 1..100 in order.
std::vector<int> storedplaces();
// What the window offers: a party idle in the current city, and a storage
// place that holds an item. The three buttons' rules check them first and
// change nothing when refused.
Verdict partyequipverdict(int partynum);
Verdict placeverdict(int place);
// "장착": the party takes the item of the place, which gets the party's
// item (0 for none) in return. 0 stands for no selection. Each of the three
// returns true when the items moved, so the window knows to refresh.
bool equipitem(int place, int partynum);
// "해제": the party's item goes to the lowest empty storage place.
bool unequipitem(int partynum);
// "버리다": the item of the place is gone.
bool discarditem(int place);
