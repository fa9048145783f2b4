#include "world/world.h"

#include <type_traits>

#include "platform/dialogs.h"
#include "platform/random.h"
#include "world/story.h"

void throwindex(int index, int size)
{
    throw EInOutError("Index " + std::to_string(index) + " is outside the table bounds 1.." + std::to_string(size));
}

int year, month, week, turn;
bool gameover = false;
int gold;
Table<int, 3> fame;
int guildnat;
int curcity;
std::int16_t chrnum;
std::shared_ptr<TAdven> mainchr;
int mainchrnum;
CityTable<bool> branches;
Table<int, 100> items;

int citycount;
CityTable<std::string> citynames;
CityTable<cityrect> citylocs;
CityTable<int> citynat;
CityTable<std::string> movefiles;
CityTable<bool> gocities;
PlaceTable<namefile> golist;
CityTable<int> gocount;

Table<std::shared_ptr<TAdven>, maxadvs> advs;
Table<Table<int, maxadvs>, 100> guildmembers;
std::shared_ptr<TAdven> infoadv;
Table<std::shared_ptr<TParty>, maxparties> parties;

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

Table<std::string, 100> scenarios;
Table<bool, maxswitches> switches;
Table<int, maxswitches> vars;

// Every world table, once: the snapshot copies them all.
#define BRIM_WORLD_TABLES(X)                                                                                    \
    X(year) X(month) X(week) X(turn) X(gameover) X(gold) X(fame) X(guildnat) X(curcity) X(chrnum) X(mainchr)     \
    X(mainchrnum) X(branches) X(items) X(citycount) X(citynames) X(citylocs) X(citynat) X(movefiles) X(gocities) \
    X(golist) X(gocount) X(advs) X(guildmembers) X(infoadv) X(parties) X(searchlist) X(searchbool)              \
    X(dungeonlist) X(dungeonbool) X(dungeondepth) X(warlist) X(warbool) X(questlist) X(questbool)              \
    X(questtimer) X(carrynames) X(carryjobs) X(scenarios) X(switches) X(vars)

#define BRIM_SNAPSHOT_FIELD(name) std::remove_reference_t<decltype(::name)> name;
struct WorldSnapshot {
    BRIM_WORLD_TABLES(BRIM_SNAPSHOT_FIELD)
};
#undef BRIM_SNAPSHOT_FIELD

std::shared_ptr<WorldSnapshot> snapshotworld()
{
    auto snapshot = std::make_shared<WorldSnapshot>();
#define BRIM_TAKE(name) snapshot->name = ::name;
    BRIM_WORLD_TABLES(BRIM_TAKE)
#undef BRIM_TAKE
    return snapshot;
}

void restoreworld(const WorldSnapshot& snapshot)
{
#define BRIM_GIVE(name) ::name = snapshot.name;
    BRIM_WORLD_TABLES(BRIM_GIVE)
#undef BRIM_GIVE
}

namespace {
template <class T, int N, int M>
void fillrows(Table<Table<T, M>, N>& table, const T& value)
{
    for (auto& row : table)
        row.fill(value);
}

// Every table back to zero, false and empty; namefile slots to "None".
void cleartables(const namefile& emptyname)
{
    year = month = week = turn = 0;
    gameover = false;
    gold = 0;
    fame.fill(0);
    guildnat = 0;
    curcity = 0;
    chrnum = 0;
    mainchr.reset();
    mainchrnum = 0;
    branches.fill(false);
    items.fill(0);

    citycount = 0;
    citynames.fill("");
    citylocs.fill({});
    citynat.fill(0);
    movefiles.fill("");
    gocities.fill(false);
    fillrows(golist, emptyname);
    gocount.fill(0);

    advs.fill(nullptr);
    fillrows(guildmembers, 0);
    infoadv.reset();
    parties.fill(nullptr);

    fillrows(searchlist, emptyname);
    fillrows(searchbool, false);
    fillrows(dungeonlist, emptyname);
    fillrows(dungeonbool, false);
    fillrows(dungeondepth, 0);
    warlist.fill(emptyname);
    warbool.fill(false);
    questlist.fill(emptyname);
    questbool.fill(false);
    questtimer.fill(0);
    fillrows(carrynames, std::string());
    fillrows(carryjobs, carryjob{});

    scenarios.fill("");
    switches.fill(false);
    vars.fill(0);
}
} // namespace

void clearworld() { cleartables(namefile{"", ""}); }

void initworld()
{
    cleartables(namefile{});
    year = 200;
    month = 4;
    week = 1;
    turn = 1;
    guildnat = 1;
    fillrows(carrynames, std::string("None"));
    for (auto& slot : advs)
        slot = std::make_shared<TAdven>();
    for (auto& slot : parties)
        slot = std::make_shared<TParty>();
    scenarios[1] = firstscenario;
}

TAdven& adv(int number)
{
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
    int result = maxadvs;
    for (int n = 1; n <= maxadvs; ++n)
        if (adv(n).isempty())
            result = n;
    return result;
}

int findfreemember()
{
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

int randomreward(int rewardclass)
{
    static const int limits[] = {200, 300, 500, 800, 1000, 3000, 5000, 8000, 12000, 15000};
    if (rewardclass < 1 || rewardclass > 10)
        return 0;
    return Random(limits[rewardclass - 1]) + 1;
}

int statsum(const TAdven& a)
{
    int sum = 0;
    for (auto s : a.stats)
        sum += s;
    return sum;
}
