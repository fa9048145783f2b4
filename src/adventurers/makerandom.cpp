#include "adventurers/makerandom.h"

#include "platform/catalog.h"
#include "platform/datapath.h"
#include "platform/random.h"
#include "platform/textfile.h"

namespace {

using Modifiers = std::array<int, 6>; // str, int, wis, dex, cha, hlt

const Modifiers racemods[5] = {
    {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}, // human
    {-1, 2, 2, 1, 1, 0},                    // elf
    {2, 0, 0, 0, -1, 2},                    // dwarf
    {0, 1, 0, 2, 0, -1},                    // halfling
};

const Modifiers jobmods[5] = {
    {0, 0, 0, 0, 0, 0}, {1, -1, -1, 0, 0, 1}, // warrior
    {-1, 1, 1, 0, 0, -1},                     // mage
    {0, 0, 1, -1, 0, 0},                      // cleric
    {0, 0, -1, 1, 0, 0},                      // thief
};

constexpr int warrior = 1, mage = 2, cleric = 3, thief = 4;

// Reseeds from the clock, then draws: every draw of the generator but one
// starts this way, so draws in one clock tick repeat one another.
int freshdraw(int n)
{
    randomize();
    return Random(n);
}

// Opens a name list (count, then one name per line) and returns the name
// picked by pick(count). Lines past the end of the file read as "".
template <class Pick>
std::string picknamefrom(const std::string& listname, Pick pick)
{
    TextFile f(datapath(listname));
    int count = readnumberline(f);
    int k = pick(count) + 1;
    // A count larger than the list reads "" without walking on past the end.
    std::string name;
    for (int i = 0; i < k; ++i) {
        if (endoffile(f))
            return "";
        name = content(readline(f));
    }
    return name;
}

int pickrace()
{
    int r = freshdraw(100) + 1;
    if (r == 1)
        return 2;
    if (r <= 4)
        return 3;
    if (r <= 6)
        return 4;
    return 1;
}

// Each row gives the upper bounds of warrior, mage and cleric; the rest is thief.
struct JobRow {
    int warrior, mage, cleric;
};

int pickjob(int race, GenerationRules rules)
{
    static const JobRow rows[5] = {
        {0, 0, 0}, {70, 75, 95}, // human
        {10, 85, 90},            // elf
        {80, 80, 95},            // dwarf: never a mage
        {40, 40, 45},            // halfling: never a mage
    };
    static const JobRow editorelf = {20, 85, 90};
    JobRow row = rows[race >= 1 && race <= 4 ? race : 1];
    if (rules == GenerationRules::editor && race == 2)
        row = editorelf;
    int x = freshdraw(100);
    if (x < row.warrior)
        return warrior;
    if (x < row.mage)
        return mage;
    if (x < row.cleric)
        return cleric;
    return thief;
}

// Magic type and age of a mage; the first age test reuses the magic type draw.
void pickmagic(TAdven& adv)
{
    int r = freshdraw(100) + 1;
    if (r <= 85)
        adv.mtype = 1;
    else if (r <= 90)
        adv.mtype = 2;
    else if (r <= 95)
        adv.mtype = 3;
    else
        adv.mtype = 4;
    adv.age = 15;
    while (r > 41) {
        r = freshdraw(100) + 1;
        ++adv.age;
    }
}

int pickarmor(int job)
{
    int x = freshdraw(100);
    switch (job) {
    case warrior:
    case cleric: return x < 40 ? 10 : x < 85 ? 20 : x < 95 ? 30 : 40;
    case thief: return x < 85 ? 30 : 40;
    default: return 40;
    }
}

int pickhelmet(int job)
{
    int x = freshdraw(100);
    if (job == warrior || job == cleric)
        return x < 95 ? 10 : 0;
    return 0;
}

int pickfamily(int job, int x)
{
    switch (job) {
    case warrior: return x < 75 ? 1 : x < 80 ? 2 : x < 90 ? 3 : x < 95 ? 4 : 5;
    case mage: return x < 30 ? 1 : x < 90 ? 2 : 5;
    case cleric: return 2;
    case thief: return x < 85 ? 1 : x < 90 ? 4 : 5;
    default: return 0;
    }
}

int pickinfamily(int job, int family, int y)
{
    switch (family) {
    case 1:
        if (job == warrior)
            return y < 10 ? 110 : y < 25 ? 120 : y < 95 ? 130 : 140;
        if (job == thief)
            return y < 85 ? 130 : 140;
        return 140;
    case 2:
        if (job == warrior)
            return y < 75 ? 210 : y < 80 ? 220 : y < 85 ? 230 : 240;
        if (job == cleric)
            return y < 5 ? 210 : y < 15 ? 220 : y < 30 ? 230 : 240;
        return 230;
    case 3: return y < 90 ? 310 : y < 95 ? 320 : 330;
    case 4:
        if (job == thief)
            return y < 30 ? 410 : 420;
        return y < 90 ? 410 : 420;
    case 5:
        if (job == warrior)
            return y < 10 ? 510 : 520;
        if (job == mage)
            return y < 90 ? 510 : 520;
        return y < 95 ? 510 : 520;
    default: return 0;
    }
}

} // namespace

int randomweapon(int job)
{
    int x = freshdraw(100);
    int y = freshdraw(100);
    return pickinfamily(job, pickfamily(job, x), y);
}

void makerandom(TAdven& adv, GenerationRules rules)
{
    adv.name = "haha";
    adv.sex = static_cast<std::uint8_t>(freshdraw(2) + 1);

    adv.name = picknamefrom(
        adv.sex == 1 ? "data\\malename.txt" : "data\\fmlname.txt", [](int count) { return freshdraw(count); });
    // The family name reuses the seed of the given name's draw.
    adv.fname = picknamefrom("data\\fnames.txt", [](int count) { return Random(count); });

    adv.stats.fill(4);
    adv.race = pickrace();
    if (rules == GenerationRules::editor)
        adv.race = 2;
    adv.job = static_cast<std::uint8_t>(pickjob(adv.race, rules));
    if (adv.job == mage)
        pickmagic(adv);
    adv.armor = pickarmor(adv.job);
    adv.helmet = pickhelmet(adv.job);

    const Modifiers& rm = racemods[adv.race];
    const Modifiers& jm = jobmods[adv.job];
    for (size_t i = 0; i < adv.stats.size(); ++i) {
        int d = freshdraw(5);
        int value = 4 + rm[i] + jm[i] + d - 2;
        adv.stats[i] = static_cast<std::uint8_t>(value == 0 ? 1 : value);
    }

    adv.wp1 = randomweapon(adv.job);
    adv.wp2 = freshdraw(100) + 1 <= 20 ? randomweapon(adv.job) : 0;
    adv.reserved = 0;

    int x = freshdraw(100);
    adv.align = static_cast<std::uint8_t>(x < 10 ? 1 : x < 90 ? 2 : 3);

    adv.inguild = 0;
    adv.city = 0;
    adv.fixed = 0;
}
