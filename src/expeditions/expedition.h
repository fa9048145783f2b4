#pragma once
// Expeditions: the orders of the adventure order window, the trade job the
// trading post hands over, and the expedition step of every turn end.
#include <string>
#include <vector>

#include "world/verdict.h"

class TParty;

// The kinds of the order window, in the order of its kind list.
enum AdventureKind { questkind = 0, searchkind = 1, warkind = 2, dungeonkind = 3 };
constexpr int adventurekinds = 4;
// Only the first hundred quests are ever offered.
constexpr int offeredquests = 100;

struct AdventureTarget {
    int k; // quest, spot, war or dungeon number
    std::string name;
};
// The targets a kind offers: open quests 1..100, open spots and dungeons of
// the city, open wars anywhere.
std::vector<AdventureTarget> adventuretargets(int kind, int city);
// What the number beside the kind means: "턴", "깊이" or nothing; and
// whether the number can be changed.
std::string adventurelabel(int kind);
bool adventurenumberused(int kind);

// Whether the order window, opened for the party in the city, may give the
// order for target k of the kind with the number beside it: the number within
// the box's 0..100, the party standing in the city (not travelling, not
// away), and the target one that the window offers there.
Verdict orderverdict(int party, int city, int kind, int k, int number);
// "시작": gives the order when its verdict allows it; otherwise nothing
// changes. Returns the verdict.
Verdict giveorder(int party, int city, int kind, int k, int number);

// Expedition starts; each sends the party and its members away.
void startquest(TParty& party, int quest);
void startsearch(TParty& party, const std::string& file, int turns);
// What a search costs the guild at each of its turns: 10 GP a member. The
// order's notice says it, and each turn's payment is a notice of its own;
// a guild that cannot pay calls the party home.
int searchupkeep(const TParty& party);
void startwar(TParty& party, const std::string& file);
void starttrade(TParty& party, const std::string& name, int fee, int danger, int difficulty, int duration);

// The expedition step of a party that is away, by the kind of its expedition.
void advstep(TParty& party);
void queststep(TParty& party);
void searchstep(TParty& party);
void warstep(TParty& party);
void tradestep(TParty& party);
