#pragma once
// Expeditions: the orders of the adventure order window, the trade job the
// trading post hands over, and the expedition step of every turn end.
#include <string>
#include <vector>

class TParty;

// The kinds of the order window, in the order of its kind list.
enum AdventureKind { questkind = 0, searchkind = 1, warkind = 2, dungeonkind = 3 };
constexpr int adventurekinds = 4;
// Only the first hundred quests are ever offered.
constexpr int offeredquests = 100;

// The order window's state: the party and the city it was opened for.
extern int advparty;
extern int advcity;
void prepareadv(int party, int city);

struct AdventureTarget {
    int k;            // quest, spot, war or dungeon number
    std::string name;
};
// The targets a kind offers: open quests 1..100, open spots and dungeons of
// the city, open wars anywhere.
std::vector<AdventureTarget> adventuretargets(int kind, int city);
// What the number beside the kind means: "턴", "깊이" or nothing; and
// whether the number can be changed.
std::string adventurelabel(int kind);
bool adventurenumberused(int kind);

// "시작": gives the order for target k of the kind (kind -1 or k 0: nothing
// chosen, nothing happens) to advparty in advcity.
void giveorder(int kind, int k, int number);

// Expedition starts; each sends the party and its members away.
void startquest(TParty& party, int quest);
void startsearch(TParty& party, const std::string& file, int turns);
void startwar(TParty& party, const std::string& file);
void starttrade(TParty& party, const std::string& name, int fee, int danger, int difficulty, int duration);

// The expedition step of a party that is away, by the kind of its expedition.
void advstep(TParty& party);
void queststep(TParty& party);
void searchstep(TParty& party);
void warstep(TParty& party);
void tradestep(TParty& party);
