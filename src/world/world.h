#pragma once
// The world: fixed global tables that live for the whole run. Every index
// counts from 1. Strings are CP949.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "adventurers/adven.h"
#include "parties/partyunit.h"
#include "world/table.h"

constexpr int maxcities = 100;
constexpr int maxplaces = 100; // places, search spots, dungeons of one city
constexpr int maxadvs = 1000;
constexpr int maxparties = 1000;
constexpr int maxwars = 100;
constexpr int maxquests = 500;
constexpr int maxjobs = 20; // trading post jobs of one city
constexpr int maxswitches = 1000;

struct namefile {
    std::string name = "None";
    std::string file = "None";
    bool isempty() const { return name == "None" && file == "None"; }
};

// A city's rectangle on the map picture; a point is inside only strictly.
struct cityrect {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
    bool contains(int x, int y) const { return left < x && x < right && top < y && y < bottom; }
};

struct carryjob {
    int fee = 0;
    int danger = 0;
    int difficulty = 0;
    int duration = 0;
};

template <class T>
using CityTable = Table<T, maxcities>;
template <class T>
using PlaceTable = Table<Table<T, maxplaces>, maxcities>;

// The calendar: five turns a week, four weeks a month, twelve months a year.
constexpr int turnsperweek = 5;
constexpr int weekspermonth = 4;
constexpr int monthsperyear = 12;
constexpr int turnsperyear = turnsperweek * weekspermonth * monthsperyear;

// The world: every table of one game, in one value. The program owns one
// (gameworld); a snapshot is a copy, and a new game or a load starts from a
// fresh one, so nothing of an earlier game can carry over. A fresh World is
// the state at program start: numbers 0, flags false, strings empty, "None"
// in every name slot, object slots empty.
// The character number of random play, which has no start files of its own
// (its date and pub event files are "dateevn200.evn" and "pubevent200.evn").
constexpr int randomplaychr = 200;

struct World {
    // Calendar and guild
    int year = 0, month = 0, week = 0, turn = 0;
    int gold = 0;
    Table<int, 3> fame; // 1 adventure, 2 politics, 3 covert
    int guildnat = 0;
    int curcity = 0;
    std::int16_t chrnum = 0;
    std::shared_ptr<TAdven> mainchr;
    int mainchrnum = 0;
    CityTable<bool> branches;
    Table<int, 100> items;

    // Cities
    int citycount = 0;
    CityTable<std::string> citynames;
    CityTable<cityrect> citylocs;
    CityTable<int> citynat;
    CityTable<std::string> movefiles;
    CityTable<bool> gocities;
    PlaceTable<namefile> golist;
    CityTable<int> gocount;

    // Adventurers and parties
    Table<std::shared_ptr<TAdven>, maxadvs> advs;
    Table<Table<int, maxadvs>, 100> guildmembers; // row 1 is the guild
    std::shared_ptr<TAdven> infoadv;
    Table<std::shared_ptr<TParty>, maxparties> parties;

    // Expedition targets
    PlaceTable<namefile> searchlist;
    PlaceTable<bool> searchbool;
    PlaceTable<namefile> dungeonlist;
    PlaceTable<bool> dungeonbool;
    PlaceTable<int> dungeondepth;
    Table<namefile, maxwars> warlist;
    Table<bool, maxwars> warbool;
    Table<namefile, maxquests> questlist;
    Table<bool, maxquests> questbool;
    Table<int, maxquests> questtimer;
    CityTable<Table<std::string, maxjobs>> carrynames;
    CityTable<Table<carryjob, maxjobs>> carryjobs;

    // The main character has died: the game is over and the world plays no more.
    bool gameover = false;

    // Story state
    Table<std::string, 100> scenarios;
    Table<bool, maxswitches> switches;
    Table<int, maxswitches> vars;
};

// The program's world.
extern World gameworld;

// The tables under their own names: each is the field of gameworld of that
// name, so the rules read and write them as plain tables.
extern int &year, &month, &week, &turn;
extern int& gold;
extern Table<int, 3>& fame;
extern int& guildnat;
extern int& curcity;
extern std::int16_t& chrnum;
extern std::shared_ptr<TAdven>& mainchr;
extern int& mainchrnum;
extern CityTable<bool>& branches;
extern Table<int, 100>& items;
extern int& citycount;
extern CityTable<std::string>& citynames;
extern CityTable<cityrect>& citylocs;
extern CityTable<int>& citynat;
extern CityTable<std::string>& movefiles;
extern CityTable<bool>& gocities;
extern PlaceTable<namefile>& golist;
extern CityTable<int>& gocount;
extern Table<std::shared_ptr<TAdven>, maxadvs>& advs;
extern Table<Table<int, maxadvs>, 100>& guildmembers;
extern std::shared_ptr<TAdven>& infoadv;
extern Table<std::shared_ptr<TParty>, maxparties>& parties;
extern PlaceTable<namefile>& searchlist;
extern PlaceTable<bool>& searchbool;
extern PlaceTable<namefile>& dungeonlist;
extern PlaceTable<bool>& dungeonbool;
extern PlaceTable<int>& dungeondepth;
extern Table<namefile, maxwars>& warlist;
extern Table<bool, maxwars>& warbool;
extern Table<namefile, maxquests>& questlist;
extern Table<bool, maxquests>& questbool;
extern Table<int, maxquests>& questtimer;
extern CityTable<Table<std::string, maxjobs>>& carrynames;
extern CityTable<Table<carryjob, maxjobs>>& carryjobs;
extern bool& gameover;
extern Table<std::string, 100>& scenarios;
extern Table<bool, maxswitches>& switches;
extern Table<int, maxswitches>& vars;

// Replaces the world by a fresh one.
void freshworldvalue();
// A fresh world whose name slots are empty strings instead of "None" (the
// headless player and the tests start from it).
void clearworld();
// A fresh world set as a new world starts before any file is read: the
// calendar, 1000 fresh adventurers and parties, "None" in every name slot
// and every trade job name, the first scenario. Loading fills the rest.
void initworld();

// A copy of the world, for an operation that must leave it as it was when it
// fails part way (a load builds a new world). The adventurer and party
// objects are shared, not copied: such an operation replaces them with new
// objects instead of changing them.
using WorldSnapshot = World;
std::shared_ptr<WorldSnapshot> snapshotworld();
void restoreworld(const WorldSnapshot& snapshot);

// The adventurer and party in a slot (EInOutError outside 1..1000; a fresh
// object is made if the slot is still empty).
TAdven& adv(int number);
TParty& party(int number);

// Helpers over the tables.
int findfreeadv();
int findfreemember();
void retireadv(TAdven& a);
int countbranches();
// The guild's members: the living adventurers its member list names, each
// once.
int countmembers();
// The lines a pick list offers and the number behind each.
struct PickOffer {
    std::vector<std::string> lines;
    std::vector<int> numbers;
};
// The adventurers of a city, guild members or not, optionally only those in
// no party, as the pick list offers them.
PickOffer pickadvoffer(int city, int inguild, int freeonly);
int pickadv(int city, int inguild, int freeonly);
// The parties of a city that are neither travelling nor away.
PickOffer pickpartyoffer(int city);
int pickparty(int city);
int randomreward(int rewardclass);
// The most randomreward can give for the class (0 outside 1..10).
int rewardlimit(int rewardclass);
int statsum(const TAdven& a);
