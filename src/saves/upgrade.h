#pragma once
// Bringing a loaded game of older content up to the data folder's. A save
// keeps the lists that a new game copies from the data folder (the visit
// places, search spots, dungeons, wars and quests), so content added since
// would never reach it, and a story that now waits for state the old story
// never set would stop. After a slot is read and before play goes on, the
// load adds what the data folder's lists hold and the save lacks, then runs
// the steps from the save's content version to the data folder's; each
// step derives story state from what the save shows and never undoes what
// the player did.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "world/world.h"

// The lists a new game of a character starts with, as the data folder holds
// them: the common visit list and the character's own, the search spots,
// dungeons, wars and quests with their open flags.
struct StartLists {
    PlaceTable<namefile> places;
    CityTable<int> placecount;
    PlaceTable<namefile> spots;
    PlaceTable<bool> spotopen;
    PlaceTable<namefile> dungeons;
    PlaceTable<bool> dungeonopen;
    Table<namefile, maxwars> wars;
    Table<bool, maxwars> waropen;
    Table<namefile, maxquests> quests;
    Table<bool, maxquests> questopen;
};

// Reads the start lists of character chr (chrnum; random play has only the
// common visit list) from the data folder; the running world is left as it
// was, also when a file does not read. (On the heap: the lists are large.)
std::unique_ptr<StartLists> startlists(int chr);

// What addnewentries added: (city, entry) for places, spots and dungeons,
// entry numbers for wars and quests.
struct Additions {
    std::vector<std::pair<int, int>> places, spots, dungeons;
    std::vector<int> wars, quests;
    bool addedquest(int k) const;
    bool empty() const;
};

// Adds to the running world every entry of the lists that it lacks: a
// spot, dungeon, war or quest where its slot is empty, as a new game has it
// (open or not; a dungeon not yet entered, a quest without a timer); a
// visit place of a city whose list holds no place with its file, behind
// the places the city has. Entries the world has are never changed.
Additions addnewentries(const StartLists& data);

// One step: what a game of content version to - 1 needs to play the
// story of version to, derived from the world as loaded and from what the
// list merge added.
struct UpgradeStep {
    int to;
    const char* name;
    void (*run)(const Additions& added);
};
// Every step, in order; step k brings version k - 1 to k.
const std::vector<UpgradeStep>& upgradesteps();

// Content version 1: the last story quest (quest 9, the old kings' tomb)
// came with it. A game that had no such quest and stands before the truce
// gets it posted by chapter 4 once the envoy has fallen (its posted mark,
// switch 68, is cleared); a game whose truce (switch 80) or epilogue is
// already behind it keeps its ending: the quest counts as done (switch 68
// on, var 204 at 1), so it is not posted after the war is over.
void lastquestfornewcontent(const Additions& added);

// Content version 2: the poorhouse gifts and the hall's annex (new visit
// places, which the list merge adds), quest variants that the story swaps in
// by itself, and pub and date scenes that key on switches of their own. An
// older game has none of those switches on, which is where a game of the
// new content stands before it meets them: nothing to derive.
void poorhouseandannex(const Additions& added);

// Brings the running world from content version from up to to: the list
// merge, then the steps from + 1 .. to. Returns what the player is told,
// empty when nothing was to do (from is to).
std::string upgradeworld(int from, int to);
