#include "shell/newgame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "parties/strength.h"
#include "platform/errors.h"
#include "platform/random.h"
#include "platform/scripted_dialogs.h"
#include "saves/savefile.h"
#include "script/scenariorunner.h"
#include "shell/turncycle.h"
#include "sim/smallworld.h"
#include "world/loaders.h"
#include "world/world.h"

namespace fs = std::filesystem;

namespace {

class NewGame : public ::testing::Test {
protected:
    void SetUp() override
    {
        setclock(1000);
        clearworld();
    }
    void TearDown() override
    {
        onenablecommands = nullptr;
        setgameclock({});
        clearworld();
    }

    static void setclock(std::uint32_t ms)
    {
        setgameclock([ms] { return ms; });
    }

    // The world creation steps as the progress window and the command
    // window see them; a step after a story window was shown says so.
    Progress recordsteps()
    {
        onenablecommands = [this] { steps.push_back("enable"); };
        return [this](int value) {
            steps.push_back(std::to_string(value) + (port.calls.empty() ? "" : " after a window"));
        };
    }

    // What stood when the world was reported complete.
    struct AtComplete {
        int cityleft = -1;     // city 2's rectangle
        bool parties = false;  // the party objects exist
        bool dungeons = false; // the dungeon lists, the last ones, were read
        int mainchrnum = 0;
        int members = 0;
        int jobs = -1;   // trading post jobs of city 1
        int nation = -1; // city 3's nation
    };
    Complete recordcomplete()
    {
        return [this] {
            steps.push_back(std::string("complete") + (port.calls.empty() ? "" : " after a window"));
            atcomplete.cityleft = citylocs[2].left;
            atcomplete.parties = parties[1000] != nullptr;
            atcomplete.dungeons = dungeonlist[3][1].file == "None"; // empty, not cleared ("")
            atcomplete.mainchrnum = mainchrnum;
            atcomplete.members = membercount();
            atcomplete.jobs = SmallWorld::jobsin(1);
            atcomplete.nation = citynat[3];
        };
    }

    // Sets the clock to a reading whose first reseed draws `want` from R(n),
    // with the reseeds started afresh.
    static void clockdrawing(int n, int want)
    {
        for (std::uint32_t ms = 0; ms < 100000; ++ms) {
            setclock(ms);
            randomize();
            if (Random(n) == want) {
                setclock(ms);
                return;
            }
        }
        FAIL() << "no clock reading draws " << want << " from R(" << n << ")";
    }

    // Adventurers of the guild: the non-zero places of the member list.
    static int membercount()
    {
        int count = 0;
        for (int place = 1; place <= maxadvs; ++place)
            if (guildmembers[1][place] != 0)
                ++count;
        return count;
    }

    // The NPCs that makenpcs made: a run of filled slots from slot 1.
    static int npcprefix()
    {
        int k = 0;
        while (k < maxadvs && !adv(k + 1).isempty() && adv(k + 1).inguild == 0)
            ++k;
        return k;
    }

    void expectmainchrinlastslot(int city)
    {
        EXPECT_EQ(mainchrnum, 1000);
        EXPECT_EQ(advs[1000].get(), mainchr.get());
        EXPECT_EQ(guildmembers[1][1000], 1000);
        EXPECT_EQ(mainchr->inguild, 1);
        EXPECT_EQ(mainchr->city, city);
    }

    TempRoot root;
    SmallWorld world{root};
    ScriptedDialogs port;
    DialogScope scope{port};
    std::vector<std::string> steps;
    AtComplete atcomplete;
};

TEST_F(NewGame, MakeNpcsFillsOneToTwentySlotsPerCityFromSlotOne)
{
    for (std::uint32_t clock : {1u, 5000u, 123456u, 86399999u}) {
        SCOPED_TRACE("clock " + std::to_string(clock));
        setclock(clock);
        initworld();
        loadcitylist();
        makenpcs();

        int k = npcprefix();
        EXPECT_GE(k, 3);
        EXPECT_LE(k, 60);
        for (int n = k + 1; n <= maxadvs; ++n)
            ASSERT_TRUE(adv(n).isempty()) << "slot " << n;
        std::vector<int> percity(4, 0);
        int lastcity = 1;
        for (int n = 1; n <= k; ++n) {
            int c = adv(n).city;
            ASSERT_GE(c, lastcity) << "slot " << n;
            ASSERT_LE(c, 3) << "slot " << n;
            lastcity = c;
            ++percity[c];
        }
        for (int c = 1; c <= 3; ++c) {
            EXPECT_GE(percity[c], 1) << "city " << c;
            EXPECT_LE(percity[c], 20) << "city " << c;
        }

        mainchr = std::make_shared<TAdven>();
        mainchr->name = "Hero";
        curcity = 2;
        placemainchr();
        expectmainchrinlastslot(2);
    }
}

TEST_F(NewGame, MakeNpcsMakesAsManyAdventurersAsTheDrawPlusOne)
{
    // One city: the draw R(20) after the reseed is 0 for one adventurer and
    // 19 for twenty, the two ends of the range.
    struct Case {
        int draw;
        int made;
    };
    for (const Case& c : {Case{0, 1}, Case{19, 20}}) {
        SCOPED_TRACE("draw " + std::to_string(c.draw));
        initworld();
        citycount = 1;
        clockdrawing(20, c.draw);
        makenpcs();

        int filled = 0;
        for (int n = 1; n <= maxadvs; ++n)
            filled += !adv(n).isempty();
        EXPECT_EQ(filled, c.made);
        EXPECT_EQ(npcprefix(), c.made);
        for (int n = 1; n <= c.made; ++n)
            EXPECT_EQ(adv(n).city, 1) << "slot " << n;
    }
}

TEST_F(NewGame, MakeNpcsPassesTakenSlotsAndNeverFillsTheLastSlot)
{
    setclock(4242);
    initworld();
    citycount = 100;
    for (int n = 1; n <= 998; ++n)
        adv(n).name = "Old";
    makenpcs();

    ASSERT_FALSE(adv(999).isempty()) << "the draws of this clock did not reach the last slots";
    EXPECT_TRUE(adv(1000).isempty());
    for (int n = 1; n <= 998; ++n) {
        ASSERT_EQ(adv(n).name, "Old") << "slot " << n;
        ASSERT_EQ(adv(n).city, 0) << "slot " << n;
    }

    mainchr = std::make_shared<TAdven>();
    curcity = 1;
    placemainchr();
    expectmainchrinlastslot(1);
}

TEST_F(NewGame, CreateChosenBuildsTheWorldStepByStep)
{
    loadcitylist(); // the map window does this when it is shown
    gocount.fill(0);
    createchosen(0, recordsteps(), recordcomplete());

    EXPECT_EQ(steps, (std::vector<std::string>{"0", "10", "20", "enable", "40", "80", "90", "100", "complete"}));
    // Complete means every table read, the main character placed, and
    // neither the trade jobs nor the nations loaded yet.
    EXPECT_EQ(atcomplete.cityleft, 60);
    EXPECT_TRUE(atcomplete.parties);
    EXPECT_TRUE(atcomplete.dungeons);
    EXPECT_EQ(atcomplete.mainchrnum, 1000);
    EXPECT_EQ(atcomplete.members, 1);
    EXPECT_EQ(atcomplete.jobs, 0);
    EXPECT_EQ(atcomplete.nation, 0);

    EXPECT_EQ(gold, 2000);
    EXPECT_EQ(curcity, 2);
    EXPECT_EQ(chrnum, 0);
    EXPECT_EQ(mainchr->name, "Alfric");
    expectmainchrinlastslot(2);
    EXPECT_EQ(membercount(), 1);
    int npcs = npcprefix();
    EXPECT_GE(npcs, 3);
    EXPECT_LE(npcs, 60);
    for (int c = 1; c <= maxcities; ++c)
        EXPECT_FALSE(branches[c]) << "city " << c;

    EXPECT_EQ(year, 200);
    EXPECT_EQ(month, 4);
    EXPECT_EQ(week, 1);
    EXPECT_EQ(turn, 1);
    EXPECT_EQ(scenarios[1], "scenario\\scenario1.scn");
    EXPECT_EQ(guildnat, 1);

    // The common places and flags, then the character's.
    EXPECT_EQ(gocount[1], 1);
    EXPECT_EQ(golist[1][1].name, "Inn");
    EXPECT_EQ(gocount[2], 1);
    EXPECT_EQ(golist[2][1].file, "go\\tower.evn");
    EXPECT_FALSE(gocities[1]);
    EXPECT_TRUE(gocities[2]);

    EXPECT_EQ(citylocs[2].left, 60);
    EXPECT_EQ(citynat[3], 2);
    ASSERT_TRUE(parties[1000]);
    EXPECT_FALSE(parties[1000]->inuse);
    // The jobs are emptied before the trade files fill them.
    EXPECT_EQ(carrynames[1][1], SmallWorld::tradejob);
    EXPECT_EQ(SmallWorld::jobsin(1), 1);

    auto prologues = port.of("announce");
    ASSERT_EQ(prologues.size(), 4u);
    for (int part = 1; part <= 4; ++part) {
        EXPECT_EQ(prologues[part - 1].caption, "프롤로그");
        EXPECT_EQ(prologues[part - 1].number, -350);
        EXPECT_EQ(prologues[part - 1].lines, std::vector<std::string>{"Prologue part " + std::to_string(part)});
    }
}

TEST_F(NewGame, TheCharacterNumberComesFromTheStatFileAndOnlyNumberZeroSeesThePrologue)
{
    // The playable character's file number picks its files; line 3 of its
    // stat file gives the number that the scripts and the prologue go by.
    struct Case {
        int file;
        const char* line3;
        int chrnum;
        size_t prologues;
    };
    const Case cases[] = {{1, "1", 1, 0}, {1, "0", 0, 4}, {0, "7", 7, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE("character " + std::to_string(c.file) + ", line 3 " + c.line3);
        clearworld();
        port.calls.clear();
        loadcitylist();
        std::string num = std::to_string(c.file);
        std::string money = c.file == 1 ? "2500" : "2000";
        std::string city = c.file == 1 ? "3" : "2";
        root.write("data/chrstat" + num + ".txt",
            crlf({money, city, c.line3, "chr\\hero" + num + ".adv", "chr\\golist.txt", "chr\\gocity.txt"}));
        createchosen(c.file);

        EXPECT_EQ(chrnum, c.chrnum);
        EXPECT_EQ(gold, std::stoi(money));
        EXPECT_EQ(mainchr->name, c.file == 1 ? "Sera" : "Alfric");
        expectmainchrinlastslot(std::stoi(city));
        std::vector<std::vector<std::string>> shown, expected;
        for (const auto& call : port.of("announce"))
            shown.push_back(call.lines);
        for (size_t part = 1; part <= c.prologues; ++part)
            expected.push_back({"Prologue part " + std::to_string(part)});
        EXPECT_EQ(shown, expected);
    }
}

TEST_F(NewGame, CreateRandomPutsFifteenRecruitsBelowTheMainCharacter)
{
    loadcitylist();
    createrandom(recordsteps(), recordcomplete());

    EXPECT_EQ(steps, (std::vector<std::string>{"0", "10", "20", "40", "100", "enable", "complete"}));
    // The recruits, the trade jobs and the nations come after completion.
    EXPECT_EQ(atcomplete.cityleft, 60);
    EXPECT_TRUE(atcomplete.parties);
    EXPECT_TRUE(atcomplete.dungeons);
    EXPECT_EQ(atcomplete.mainchrnum, 1000);
    EXPECT_EQ(atcomplete.members, 1);
    EXPECT_EQ(atcomplete.jobs, 0);
    EXPECT_EQ(atcomplete.nation, 0);
    EXPECT_EQ(gold, 1000);
    EXPECT_EQ(curcity, 1);
    EXPECT_EQ(chrnum, 200);
    EXPECT_FALSE(mainchr->isempty());
    expectmainchrinlastslot(1);
    for (int c = 1; c <= maxcities; ++c)
        EXPECT_EQ(branches[c], c == 1) << "city " << c;

    for (int n = 985; n <= 999; ++n) {
        EXPECT_FALSE(adv(n).isempty()) << "slot " << n;
        EXPECT_EQ(adv(n).inguild, 1) << "slot " << n;
        EXPECT_EQ(adv(n).city, 1) << "slot " << n;
        EXPECT_EQ(guildmembers[1][n], n) << "place " << n;
    }
    EXPECT_EQ(membercount(), 16);
    int npcs = npcprefix();
    EXPECT_GE(npcs, 3);
    EXPECT_LE(npcs, 60);
    for (int n = npcs + 1; n < 985; ++n)
        ASSERT_TRUE(adv(n).isempty()) << "slot " << n;

    EXPECT_EQ(gocount[1], 1); // the common places only
    EXPECT_EQ(gocount[2], 0);
    EXPECT_EQ(SmallWorld::jobsin(1), 1);

    auto prologue = port.of("announce");
    ASSERT_EQ(prologue.size(), 1u);
    EXPECT_EQ(prologue[0].lines, std::vector<std::string>{"A guild begins"});
}

TEST_F(NewGame, ASecondWorldDoesNotInheritTheFirstOnesStory)
{
    loadcitylist();
    createrandom();
    questtimer[7] = 5;
    scenarios[1] = "scenario\\chapter3.scn";
    scenarios[3] = "scenario\\side.scn";
    vars[9] = 4;
    switches[2] = true;
    fame[2] = 300;
    items[1] = 5;
    branches[3] = true;
    carrynames[2][4] = "Old job";

    createrandom();
    EXPECT_EQ(questtimer[7], 0);
    EXPECT_EQ(scenarios[1], "scenario\\scenario1.scn");
    EXPECT_EQ(scenarios[3], "");
    EXPECT_EQ(vars[9], 0);
    EXPECT_FALSE(switches[2]);
    EXPECT_EQ(fame[2], 0);
    EXPECT_EQ(items[1], 0);
    EXPECT_FALSE(branches[3]);
    EXPECT_EQ(carrynames[2][4], "None");
    EXPECT_EQ(gocount[1], 1);
    EXPECT_EQ(membercount(), 16);
}

// The main character's death ends a game; the next game of the same run,
// however it begins (a chosen character or random play, through the new game
// window's steps or the creation alone, after a load that failed, or by a
// load), plays as the first did: its story, quest timers and journeys all
// run at the turn end.
TEST_F(NewGame, ANewGameAfterTheMainCharacterDiedPlaysOn)
{
    root.write("data/common/death.txt", crlf({"&start", "The end", "&end"}));
    root.write("data/scenario/scenario1.scn", crlf({"[START]", "-optend-", ":dlg", "Chapter one", "[END]"}));
    loadcitylist();
    createrandom();
    savegame(1);
    fs::create_directories(slotfolder(2));
    root.write("data/save/save2/mainsave.sav", crlf({"Broken", "200"}));
    enum class Begin { chosen, random, window, failedload, load };
    for (Begin begin : {Begin::chosen, Begin::random, Begin::window, Begin::failedload, Begin::load}) {
        SCOPED_TRACE(static_cast<int>(begin));
        createrandom();
        TParty& doomed = party(1);
        doomed.inuse = true;
        doomed.name = "Doomed";
        doomed.addmember(mainchrnum);
        killone(doomed);
        ASSERT_TRUE(gameover);

        port.calls.clear();
        switch (begin) {
        case Begin::chosen:
            gocount.fill(0);
            createchosen(0);
            break;
        case Begin::random: createrandom(); break;
        case Begin::window:
            beginnewgame();
            loadcitylist();
            createchosen(1);
            break;
        case Begin::failedload:
            EXPECT_THROW(loadgame(2), EInOutError);
            createrandom();
            break;
        case Begin::load: loadgame(1); break;
        }
        EXPECT_FALSE(gameover);
        questbool[4] = true;
        questtimer[4] = 3;
        TParty& walkers = party(2);
        walkers.inuse = true;
        walkers.name = "Walkers";
        walkers.city = curcity;
        walkers.addmember(1);
        walkers.startmove(1, 3);
        port.calls.clear();

        endturn();
        EXPECT_EQ(port.texts("message"),
            (std::vector<std::string>{"Chapter one", "Walkers이(가) Cedar으로의 이동을 완료하였습니다."}));
        EXPECT_EQ(questtimer[4], 2);
        EXPECT_EQ(walkers.city, 3);
        EXPECT_EQ(port.of("refreshstatus").size(), 1u);
    }
}

TEST_F(NewGame, ABrokenCharacterFileStopsTheCreation)
{
    loadcitylist();
    root.write("data/chrstat0.txt", crlf({"lots", "2", "0"}));
    EXPECT_THROW(createchosen(0), EConvertError);

    root.write("data/chrstat0.txt", crlf({"2000", "2", "0", "chr\\missing.adv", "chr\\golist.txt", "chr\\gocity.txt"}));
    EXPECT_THROW(createchosen(0), EInOutError);

    EXPECT_THROW(createchosen(5), EInOutError);
    EXPECT_TRUE(port.calls.empty());
}

// Mistakes that would surface turns later as a file name without a line
// (an empty route file name, a city with no route file) stop the creation
// with an error that names the file and line holding them.
TEST_F(NewGame, ContentMistakesStopTheCreationAtTheirFileAndLine)
{
    struct Case {
        const char* what;
        std::string file;
        std::string bytes;
        std::string says;
        std::string where;
    };
    const Case cases[] = {
        {"a start city beyond the city list", "data/chrstat0.txt",
            crlf({"2000", "99", "0", "chr\\hero0.adv", "chr\\golist.txt", "chr\\gocity.txt"}),
            "Start city 99 is not a city (1..3)", "chrstat0.txt, line 2)"},
        {"a city count above the names", "data/city.txt", crlf({"4", "Alder", "Birch", "Cedar"}),
            "The file ends before the route file of city 4 (city.txt counts 4 cities)", "movefile.txt, line 4)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempRoot caseroot;
        SmallWorld caseworld{caseroot};
        caseroot.write(c.file, c.bytes);
        loadcitylist(); // the map window does this when it is shown
        try {
            createchosen(0);
            ADD_FAILURE() << "no error";
        } catch (const EInOutError& e) {
            EXPECT_EQ(e.reason, c.says);
            std::string message = e.what();
            EXPECT_EQ(message.substr(message.size() - std::min(message.size(), c.where.size())), c.where);
        }
    }
}

} // namespace
