/*
 * Holds the one game world and the rules that work directly on its tables. The plain global names
 * are references into gameworld, so a fresh build or a restored snapshot changes what they show
 * without rebinding them. An adventurer or party slot may be null until adv or party fills it; the
 * pick lists and the member count test for null and create nothing. A pick list keeps its lines
 * and its slot numbers in step, which is how a chosen line leads back to a slot.
 */
#include "world/world.h"

#include <memory>
#include <set>

#include "platform/dialogs.h"
#include "platform/random.h"
#include "world/story.h"

void throwindex(int index, int size)
{
    throw EInOutError("Index " + std::to_string(index) + " is outside the table bounds 1.." + std::to_string(size));
}

World gameworld;

int &year = gameworld.year, &month = gameworld.month, &week = gameworld.week, &turn = gameworld.turn;
int& gold = gameworld.gold;
Table<int, 3>& fame = gameworld.fame;
int& guildnat = gameworld.guildnat;
int& curcity = gameworld.curcity;
std::int16_t& chrnum = gameworld.chrnum;
std::shared_ptr<TAdven>& mainchr = gameworld.mainchr;
int& mainchrnum = gameworld.mainchrnum;
CityTable<bool>& branches = gameworld.branches;
Table<int, 100>& items = gameworld.items;
int& citycount = gameworld.citycount;
CityTable<std::string>& citynames = gameworld.citynames;
CityTable<cityrect>& citylocs = gameworld.citylocs;
CityTable<int>& citynat = gameworld.citynat;
CityTable<std::string>& movefiles = gameworld.movefiles;
CityTable<bool>& gocities = gameworld.gocities;
PlaceTable<namefile>& golist = gameworld.golist;
CityTable<int>& gocount = gameworld.gocount;
Table<std::shared_ptr<TAdven>, maxadvs>& advs = gameworld.advs;
Table<Table<int, maxadvs>, 100>& guildmembers = gameworld.guildmembers;
std::shared_ptr<TAdven>& infoadv = gameworld.infoadv;
Table<std::shared_ptr<TParty>, maxparties>& parties = gameworld.parties;
PlaceTable<namefile>& searchlist = gameworld.searchlist;
PlaceTable<bool>& searchbool = gameworld.searchbool;
PlaceTable<namefile>& dungeonlist = gameworld.dungeonlist;
PlaceTable<bool>& dungeonbool = gameworld.dungeonbool;
PlaceTable<int>& dungeondepth = gameworld.dungeondepth;
Table<namefile, maxwars>& warlist = gameworld.warlist;
Table<bool, maxwars>& warbool = gameworld.warbool;
Table<namefile, maxquests>& questlist = gameworld.questlist;
Table<bool, maxquests>& questbool = gameworld.questbool;
Table<int, maxquests>& questtimer = gameworld.questtimer;
CityTable<Table<std::string, maxjobs>>& carrynames = gameworld.carrynames;
CityTable<Table<carryjob, maxjobs>>& carryjobs = gameworld.carryjobs;
bool& gameover = gameworld.gameover;
Table<std::string, 100>& scenarios = gameworld.scenarios;
Table<bool, maxswitches>& switches = gameworld.switches;
Table<int, maxswitches>& vars = gameworld.vars;

std::shared_ptr<WorldSnapshot> snapshotworld() { return std::make_shared<WorldSnapshot>(gameworld); }

// Assignment writes into the existing object, so the global references keep their targets, and the
// snapshot stays whole and can be restored again.
void restoreworld(const WorldSnapshot& snapshot) { gameworld = snapshot; }

namespace {
template <class T, int N, int M>
void fillrows(Table<Table<T, M>, N>& table, const T& value)
{
    for (auto& row : table)
        row.fill(value);
}
} // namespace

void freshworldvalue()
{
    // Built in place: a world is megabytes, and one built aside and moved
    // in costs a pass over every table more (a load builds one each time).
    // The names of the tables refer to the new one as they did to the old.
    std::destroy_at(&gameworld);
    // The old world is already destroyed here, so a constructor that threw would leave the
    // references naming a dead object. The noexcept lambda ends the program in that case instead.
    []() noexcept { std::construct_at(&gameworld); }();
}

void clearworld()
{
    freshworldvalue();
    // Two empty strings do not make an entry isempty(), which looks for "None" in both fields.
    const namefile empty{"", ""};
    fillrows(golist, empty);
    fillrows(searchlist, empty);
    fillrows(dungeonlist, empty);
    warlist.fill(empty);
    questlist.fill(empty);
}

void initworld()
{
    freshworldvalue();
    year = 200;
    month = 4;
    week = 1;
    turn = 1;
    guildnat = 1;
    fillrows(carrynames, std::string("None"));
    // Each slot needs an object of its own: filling the table with one pointer would make all the
    // slots share a single adventurer.
    for (auto& slot : advs)
        slot = std::make_shared<TAdven>();
    for (auto& slot : parties)
        slot = std::make_shared<TParty>();
    scenarios[1] = firstscenario;
}

TAdven& adv(int number)
{
    // The index check raises before anything is created, and slot is a reference, so a new object
    // lands in the table itself.
    auto& slot = advs[number];
    if (!slot)
        slot = std::make_shared<TAdven>();
    return *slot;
}

TParty& party(int number)
{
    auto& slot = parties[number];
    if (!slot)
        slot = std::make_shared<TParty>();
    return *slot;
}

int findfreeadv()
{
    // The scan runs upward and keeps the last match, so the highest free slot wins: with 3 and 998
    // free the answer is 998. A table with no free slot also gives maxadvs. Going through adv
    // fills the null slots on the way.
    int result = maxadvs;
    for (int n = 1; n <= maxadvs; ++n)
        if (adv(n).isempty())
            result = n;
    return result;
}

int findfreemember()
{
    // The same upward scan over row 1, where 0 marks a free place.
    int result = maxadvs;
    for (int place = 1; place <= maxadvs; ++place)
        if (guildmembers[1][place] == 0)
            result = place;
    return result;
}

void retireadv(TAdven& a)
{
    a.name = "None";
    a.city = 0;
}

int countmembers()
{
    // A member who died leaves his entry behind (his slot is only renamed
    // "None"), and a new adventurer may later take that slot and an entry of
    // his own: count each living adventurer the list names, once.
    std::set<int> members;
    // The range test must come first: a free place holds 0, and indexing advs with it would raise.
    for (int place : guildmembers[1])
        if (Table<int, maxadvs>::inrange(place) && advs[place] && !advs[place]->isempty())
            members.insert(place);
    return static_cast<int>(members.size());
}

int countbranches()
{
    int count = 0;
    for (int city = 1; city <= citycount && city <= maxcities; ++city)
        if (branches[city])
            ++count;
    return count;
}

namespace {
bool inanyparty(int number)
{
    for (int p = 1; p <= maxparties; ++p) {
        const auto& slot = parties[p];
        if (slot && slot->ismember(number))
            return true;
    }
    return false;
}

// Shows the pick list and maps the chosen line back to its number.
int pickfrom(const std::vector<std::string>& lines, const std::vector<int>& numbers)
{
    int line = dialogs().pick(lines);
    // A line outside the list gives -1, which can't be mistaken for a slot, as slots count from 1.
    if (line < 0 || line >= static_cast<int>(numbers.size()))
        return -1;
    return numbers[line];
}
} // namespace

PickOffer pickadvoffer(int city, int inguild, int freeonly)
{
    PickOffer offer;
    for (int n = 1; n <= maxadvs; ++n) {
        const auto& slot = advs[n];
        if (!slot || slot->city != city || slot->inguild != inguild)
            continue;
        // Only the value 1 turns this filter on. It comes after the cheap tests because it walks
        // the whole party table.
        if (freeonly == 1 && inanyparty(n))
            continue;
        offer.lines.push_back(n == mainchrnum ? slot->name + "(*)" : slot->name);
        offer.numbers.push_back(n);
    }
    return offer;
}

int pickadv(int city, int inguild, int freeonly)
{
    PickOffer offer = pickadvoffer(city, inguild, freeonly);
    return pickfrom(offer.lines, offer.numbers);
}

PickOffer pickpartyoffer(int city)
{
    PickOffer offer;
    for (int n = 1; n <= maxparties; ++n) {
        const auto& slot = parties[n];
        if (!slot || slot->city != city || slot->moving || slot->onadven)
            continue;
        offer.lines.push_back(slot->name);
        offer.numbers.push_back(n);
    }
    return offer;
}

int pickparty(int city)
{
    PickOffer offer = pickpartyoffer(city);
    return pickfrom(offer.lines, offer.numbers);
}

int rewardlimit(int rewardclass)
{
    static const int limits[] = {200, 300, 500, 800, 1000, 3000, 5000, 8000, 12000, 15000};
    // Classes count from 1 and the array from 0: class 3 reads limits[2], which is 500.
    return rewardclass < 1 || rewardclass > 10 ? 0 : limits[rewardclass - 1];
}

int randomreward(int rewardclass)
{
    // An unknown class must give 0, which the + 1 below would not keep.
    if (rewardclass < 1 || rewardclass > 10)
        return 0;
    // Random(n) gives 0..n-1, so class 3 yields 1..500 and a valid class never pays 0.
    return Random(rewardlimit(rewardclass)) + 1;
}

int statsum(const TAdven& a)
{
    int sum = 0;
    for (auto s : a.stats)
        sum += s;
    return sum;
}
