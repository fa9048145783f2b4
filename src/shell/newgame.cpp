#include "shell/newgame.h"

#include <string>

#include "adventurers/makerandom.h"
#include "platform/catalog.h"
#include "platform/datapath.h"
#include "platform/random.h"
#include "platform/textfile.h"
#include "saves/gamestart.h"
#include "script/scenariorunner.h"
#include "script/tradeloader.h"
#include "world/loaders.h"
#include "world/story.h"
#include "world/world.h"

namespace {

constexpr int npcgenerations = 10;
constexpr int recruitgenerations = 20;
constexpr int randomrecruits = 15;

void report(const Progress& progress, int value)
{
    if (progress)
        progress(value);
}

void reportcomplete(const Complete& complete)
{
    if (complete)
        complete();
}

// Lets the command window enable its guild and contact buttons.
void enablecommands()
{
    if (onenablecommands)
        onenablecommands();
}

// Generates into one record several times; only the last result stays.
void generate(TAdven& a, int times)
{
    for (int i = 0; i < times; ++i)
        makerandom(a);
}

void freshadventurers()
{
    for (auto& slot : advs)
        slot = std::make_shared<TAdven>();
}

void freshparties()
{
    for (auto& slot : parties)
        slot = std::make_shared<TParty>();
}

void clearmembers()
{
    for (auto& row : guildmembers)
        row.fill(0);
}

void startcalendar()
{
    year = 200;
    month = 4;
    week = 1;
    turn = 1;
}

// The story and guild state a new world starts with. Quest timers and the
// later scenario entries are cleared too, so a second game in the same run
// does not inherit the first one's story.
void startstory()
{
    scenarios.fill("");
    scenarios[1] = firstscenario;
    questtimer.fill(0);
    vars.fill(0);
    fame.fill(0);
    guildnat = 1;
    for (auto& row : carrynames)
        row.fill("None");
    for (auto& row : carryjobs)
        row.fill(carryjob{});
}

// The expedition targets and routes, read after the adventurers exist.
void loadworldfiles()
{
    loadcitylocs();
    freshparties();
    loadmovefiles();
    loadsearch();
    loadwars();
    loadquests();
    loaddungeons();
}

} // namespace

void beginnewgame()
{
    freshworldvalue();
    freshgamestate();
}

void makenpcs()
{
    int s = 1;
    for (int c = 1; c <= citycount; ++c) {
        randomize();
        int n = Random(20) + 1;
        for (int i = 0; i < n; ++i) {
            if (s == maxadvs)
                continue;
            TAdven& a = adv(s);
            if (a.isempty()) {
                generate(a, npcgenerations);
                a.city = c;
            }
            ++s;
        }
    }
}

void placemainchr()
{
    int a = findfreeadv();
    int p = findfreemember();
    advs[a] = mainchr;
    mainchr->inguild = 1;
    guildmembers[1][p] = a;
    mainchr->city = curcity;
    mainchrnum = a;
}

void createchosen(int chr, const Progress& progress, const Complete& complete)
{
    freshgamestate();
    report(progress, 0);
    // The city list comes first: the start city must be one of its cities.
    loadcitylist();
    {
        // Lines 1..3 are whole lines holding numbers.
        TextFile stat(datapath("data\\chrstat" + std::to_string(chr) + ".txt"));
        gold = readintline(stat);
        int cityline = stat.line();
        int city = readintline(stat);
        checkcity("Start city", city, stat, cityline);
        curcity = city;
        chrnum = static_cast<std::int16_t>(readintline(stat));
        auto hero = std::make_shared<TAdven>();
        hero->readfile(datafile(readline(stat)));
        hero->name = content(hero->name);
        hero->fname = content(hero->fname);
        mainchr = hero;

        report(progress, 10);
        loadgolist("common\\commongo.txt");
        loadgocities("common\\commoncity.txt");
        loadgolist(readline(stat));
        loadgocities(readline(stat));
    }

    report(progress, 20);
    branches.fill(false);
    enablecommands();
    freshadventurers();

    report(progress, 40);
    makenpcs();

    report(progress, 80);
    clearmembers();

    report(progress, 90);
    startcalendar();

    report(progress, 100);
    switches.fill(false);
    items.fill(0);
    placemainchr();

    loadworldfiles();
    startstory();
    reportcomplete(complete);

    loadtrade();
    loadcitynat("common\\citynat.txt");

    for (const auto& prologue : prologuefiles(chrnum))
        showprologue(prologue);
}

void createrandom(const Progress& progress, const Complete& complete)
{
    freshgamestate();
    report(progress, 0);
    gold = 1000;
    curcity = 1;
    chrnum = randomplaychr;
    auto hero = std::make_shared<TAdven>();
    makerandom(*hero);
    mainchr = hero;

    report(progress, 10);
    gocount.fill(0);
    loadgolist("common\\commongo.txt");
    loadgocities("common\\commoncity.txt");

    report(progress, 20);
    freshadventurers();

    report(progress, 40);
    makenpcs();

    report(progress, 100);
    branches.fill(false);
    branches[curcity] = true;
    enablecommands();
    clearmembers();
    startcalendar();
    switches.fill(false);
    items.fill(0);
    placemainchr();

    loadworldfiles();
    startstory();
    reportcomplete(complete);

    loadtrade();
    loadcitynat("common\\citynat.txt");

    // The recruits take the highest free slots and places, just below the
    // main character's.
    for (int i = 0; i < randomrecruits; ++i) {
        int a = findfreeadv();
        int p = findfreemember();
        TAdven& recruit = adv(a);
        generate(recruit, recruitgenerations);
        recruit.city = curcity;
        recruit.inguild = 1;
        guildmembers[1][p] = a;
    }

    showprologue(randomprologue);
}
