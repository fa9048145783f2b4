#include "parties/strength.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>

#include "platform/catalog.h"
#include "platform/datapath.h"
#include "platform/dialogs.h"
#include "platform/random.h"
#include "platform/textfile.h"
#include "world/story.h"
#include "world/world.h"

std::function<void()> onmainchrdeath;

namespace {

constexpr int places = 9;
constexpr int maxgroups = 1000; // monster groups in one file
enum { strength, intelligence, wisdom, dexterity, charisma, health };

// Every entry holds one value per formation row: front, middle, rear.
using rowvalues = std::array<int, 3>;

// By job 1..4; the same table serves attack and defence.
const std::array<rowvalues, 5> posbonus = {{
    {0, 0, 0}, {10, 8, 6}, // warrior
    {-10, 20, 20},         // mage
    {8, 7, 5},             // priest
    {-2, 8, 12},           // thief
}};

// By weapon family 1..5 and kind 1..4 (code = 100 * family + 10 * kind).
const std::array<std::array<rowvalues, 5>, 6> weaponpower = {{
    {},
    {{{}, {10, 5, 2}, {9, 6, 4}, {8, 7, 4}, {5, 4, 4}}},
    {{{}, {9, 7, 3}, {7, 6, 4}, {4, 2, 2}, {7, 4, 2}}},
    {{{}, {10, 7, 1}, {8, 6, 4}, {6, 4, 3}, {0, 0, 0}}},
    {{{}, {6, 7, 8}, {7, 8, 6}, {0, 0, 0}, {0, 0, 0}}},
    {{{}, {6, 6, 6}, {6, 5, 4}, {0, 0, 0}, {0, 0, 0}}},
}};

constexpr int nocharismalimit = 9; // no party has more members than this

// The formation row (0 front, 1 middle, 2 rear) of the member in a place;
// a member standing on no cell counts as rear.
int rowof(const TParty& party, int place)
{
    int cell = party.cellof(place);
    return cell < 1 ? 2 : (cell - 1) / 3;
}

int posbonusof(int job, int row) { return job >= 1 && job <= 4 ? posbonus[job][row] : 0; }

int weaponpowerof(int code, int row)
{
    if (code <= 0)
        return 0;
    int family = code / 100;
    int kind = code / 10 % 10;
    if (family < 1 || family > 5 || kind < 1 || kind > 4)
        return 0;
    return weaponpower[family][kind][row];
}

int armordef(int code)
{
    switch (code) {
    case 10: return 6;
    case 20: return 4;
    case 30: return 2;
    default: return 0;
    }
}

int stat(const TAdven& a, int which) { return a.stats[which]; }

// Sums f(adventurer, place) over the occupied member places.
template <class F>
int summembers(const TParty& party, F f)
{
    int total = 0;
    for (int p = 1; p <= places; ++p)
        if (party.members[p] != 0)
            total += f(adv(party.members[p]), p);
    return total;
}

int jobattack(const TAdven& a)
{
    switch (a.job) {
    case 1: return stat(a, strength) + stat(a, health);
    case 2: return stat(a, intelligence) + stat(a, wisdom);
    case 3: return stat(a, strength) + stat(a, wisdom);
    case 4: return stat(a, wisdom) + stat(a, dexterity);
    default: return 0;
    }
}

// A leader with less charisma than the party has members cannot make the
// most of them. The leader may have left the party; a party without a
// leader number is not limited.
int charismalimit(const TParty& party, int total)
{
    int c = Table<int, maxadvs>::inrange(party.leader) ? stat(adv(party.leader), charisma) : nocharismalimit;
    int m = party.membercount();
    return m > c ? total / m * c : total;
}

// The first group past the end of the file reads as an empty name and zeros.
void readgroupfields(TextFile& f, TMonster& group)
{
    group.name = content(readline(f));
    group.attack = readnumberline(f);
    group.defense = readnumberline(f);
    group.fame = readnumberline(f);
}

// Kills one random member and returns its adventurer number (0 when nobody died).
int killvictim(TParty& party)
{
    // Once the game is over nobody else dies and the ending is not shown again.
    if (!party.inuse || gameover)
        return 0;
    // The draw comes first: a party without members still uses up its die.
    int m = party.membercount();
    int r = Random(m) + 1;
    if (m == 0)
        return 0;
    int place = 0;
    for (int p = 1, seen = 0; p <= places && place == 0; ++p)
        if (party.members[p] != 0 && ++seen == r)
            place = p;
    int victim = party.members[place];
    bool wasleader = victim == party.leader;
    int cell = party.cellof(place);
    if (cell > 0)
        party.formation[cell] = 0;

    if (victim == mainchrnum) {
        gameover = true;
        showending(deathending);
        adv(mainchrnum).onadven = 0;
        if (onmainchrdeath)
            onmainchrdeath();
        return victim;
    }

    TAdven& dead = adv(victim);
    dialogs().message(fill(tx("%1이(가) 모험 도중 사망했습니다."), {dead.name}));
    retireadv(dead);
    party.members[place] = 0;

    if (party.membercount() == 0) {
        party.onadven = false;
        dialogs().message(fill(tx("파티 %1이(가) 전멸했습니다."), {party.name}));
        party.disband();
    } else if (wasleader) {
        for (int p = places; p >= 1; --p)
            if (party.members[p] != 0)
                party.leader = party.members[p];
    }
    return victim;
}

} // namespace

int pip(const TParty& party)
{
    return summembers(party, [](const TAdven& a, int) {
        int sum = 0;
        for (int s : a.stats)
            sum += s;
        return sum;
    });
}

int spip(const TParty& party)
{
    return summembers(party, [](const TAdven& a, int) { return 2 * stat(a, intelligence) + (a.job == 4 ? 5 : 0); });
}

int tpip(const TParty& party)
{
    return summembers(party, [](const TAdven& a, int) { return stat(a, strength) + stat(a, wisdom); });
}

int pap(const TParty& party)
{
    int total = summembers(party, [&](const TAdven& a, int place) {
        int row = rowof(party, place);
        int weapon = std::max(weaponpowerof(a.wp1, row), weaponpowerof(a.wp2, row));
        int book = a.job == 2 && party.item == 3 ? 10 : 0;
        return 50 + posbonusof(a.job, row) + jobattack(a) + weapon + book;
    });
    total = charismalimit(party, total);
    switch (party.item) {
    case 5: return total + 100;
    case 6: return total + 150;
    case 8: return total + 120;
    default: return total;
    }
}

int pdp(const TParty& party)
{
    int total = summembers(party, [&](const TAdven& a, int place) {
        int row = rowof(party, place);
        return 50 + stat(a, dexterity) + stat(a, health) + posbonusof(a.job, row) + armordef(a.armor)
            + (a.helmet >= 10 ? 2 : 0) + (party.item == 2 ? 3 : 0);
    });
    total = charismalimit(party, total);
    switch (party.item) {
    case 4: return total / 5 * 6;
    case 7: return total + 20;
    default: return total;
    }
}

int readgroupcount(TextFile& f)
{
    int countline = f.line();
    int n = readnumber(f);
    // A count no file could hold would read millions of missing groups.
    if (n < 0 || n > maxgroups)
        throwinout(
            "Group count " + std::to_string(n) + " is outside 0.." + std::to_string(maxgroups), f.name(), countline);
    nextline(f);
    return n;
}

void readgroup(TextFile& f, TMonster& group) { readgroupfields(f, group); }

void TMonster::loadmonster(const std::string& file)
{
    auto path = existingdatafile(file);
    if (!path) {
        *this = TMonster();
        return;
    }
    TextFile f(*path);
    int n = readgroupcount(f);
    int k = Random(n) + 1;
    for (int i = 1; i <= k; ++i)
        readgroup(f, *this);
}

int addcapped(int total, int amount)
{
    std::int64_t sum = std::int64_t{total} + amount;
    return static_cast<int>(
        std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

bool monsterstrikes(TParty& party, const TMonster& monster)
{
    int r1 = Random(100) + 1;
    int r2 = Random(100) + 1;
    // Sums in 64 bits: a group's values come from files and scripts and may
    // lie anywhere in the 32-bit range.
    std::int64_t defence = std::int64_t{pdp(party)} + r1;
    std::int64_t attack = std::int64_t{monster.attack} + r2;
    if (defence >= attack)
        return true;
    std::int64_t losses = (attack - defence) / 100;
    for (std::int64_t i = 0; i < losses; ++i) {
        // Once the main character is dead the game is over: nobody else dies.
        int victim = killvictim(party);
        if (victim != 0 && victim == mainchrnum)
            return false;
        if (party.membercount() == 0)
            return false;
    }
    return true;
}

bool partystrikes(TParty& party, const TMonster& monster)
{
    int r3 = Random(100) + 1;
    int r4 = Random(100) + 1;
    return std::int64_t{pap(party)} + r3 >= std::int64_t{monster.defense} + r4;
}

bool undecidable(const TParty& party, const TMonster& monster)
{
    return monster.attack <= pdp(party) && monster.defense >= std::int64_t{pap(party)} + 100;
}

bool fight(TParty& party, const TMonster& monster)
{
    for (;;) {
        // A group that can neither cost the party a member nor be beaten
        // would fight for ever: the party withdraws unharmed.
        if (undecidable(party, monster))
            break;
        if (!monsterstrikes(party, monster))
            return false;
        if (partystrikes(party, monster)) {
            dialogs().message(fill(tx("파티 %1이 모험 도중 %2(들)을 격퇴했다는 소문입니다."), {party.name, monster.name}));
            fame[1] = addcapped(fame[1], monster.fame);
            return true;
        }
    }
    dialogs().message(fill(tx("파티 %1은(는) %2(들)을 이기지 못하고 물러났습니다."), {party.name, monster.name}));
    return true;
}

bool fight(TParty& party, const std::string& name, int attack, int defense, int fame)
{
    TMonster monster;
    monster.name = name;
    monster.attack = attack;
    monster.defense = defense;
    monster.fame = fame;
    return fight(party, monster);
}

void killone(TParty& party) { killvictim(party); }
