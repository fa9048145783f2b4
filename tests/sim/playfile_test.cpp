#include "sim/playfile.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "expeditions/expedition.h"
#include "parties/partysetup.h"
#include "parties/partyunit.h"
#include "platform/cp949.h"
#include "platform/scripted_dialogs.h"
#include "sim/simulator.h"
#include "sim/smallworld.h"
#include "testutil.h"
#include "world/world.h"

namespace {

struct PlayRun {
    int code = 0;
    std::string out;
    std::vector<std::string> lines;

    bool has(const std::string& line) const
    {
        for (const auto& l : lines)
            if (l == line)
                return true;
        return false;
    }
    std::vector<std::string> starting(const std::string& prefix) const
    {
        std::vector<std::string> found;
        for (const auto& l : lines)
            if (l.rfind(prefix, 0) == 0)
                found.push_back(l);
        return found;
    }
};

// Random play in the small world: the main character is adventurer 1000 and
// the fifteen recruits are 999 down to 985, all in Alder (city 1), which has
// the guild's branch. Alder has two roads to Birch and one to Cedar (another
// nation).
class PlayFile : public ::testing::Test {
protected:
    TempRoot root;
    SmallWorld world{root};

    void SetUp() override
    {
        world.write("move/alder.txt",
            {"From Alder", "2", "3", "[END]", "0", "[START]", "King's road", "3", "10", "paved", "2", "0", "[START]",
                "Ferry", "1", "400", "fast", "2", "0", "[START]", "Border road", "2", "1", "rough", "3", "0"});
        world.write("move/birch.txt",
            {"From Birch", "1", "[END]", "0", "[START]", "King's road", "3", "10", "paved", "1", "0"});
    }
    void TearDown() override { clearworld(); }

    // Plays the actions and leaves the world as the play left it, for a test
    // that asks the rules about it afterwards.
    PlayRun playandkeep(const std::string& actions)
    {
        keep_ = true;
        PlayRun run = play(actions);
        keep_ = false;
        return run;
    }

    PlayRun play(const std::string& actions, int turns = 0, int seed = 3)
    {
        root.write("actions.txt", actions);
        std::ostringstream out, err;
        PlayRun run;
        run.code = runsim({"--random", "--seed", std::to_string(seed), "--data", (root.path() / "data").string(),
                              "--play", (root.path() / "actions.txt").string(), "--turns", std::to_string(turns)},
            out, err);
        run.out = out.str() + err.str();
        std::istringstream lines(out.str());
        for (std::string line; std::getline(lines, line);)
            run.lines.push_back(line);
        if (!keep_)
            clearworld();
        return run;
    }

private:
    bool keep_ = false;
};

TEST_F(PlayFile, FormsAPartyAndTravelsWithTheMainCharacter)
{
    PlayRun run = play("# a party of three goes to Birch\n"
                       "\n"
                       "party \"Iron Wolves\" 1000 999 998\n"
                       "cell \"Iron Wolves\" 998 5\n"
                       "leader 1 999\n"
                       "move \"Iron Wolves\" 2\n"
                       "end 2\n",
        1);
    ASSERT_EQ(run.code, 0) << run.out;
    EXPECT_TRUE(run.starting("200-4-1-1 REFUSED").empty()) << run.out;
    EXPECT_TRUE(run.has("200-4-1-1 DO party \"Iron Wolves\" 1000 999 998")) << run.out;
    EXPECT_TRUE(run.has("200-4-1-1 MSG " + cp949toutf8("이동에는 3턴이 걸립니다."))) << run.out;
    // The main character is away: one "end" press runs until the arrival.
    EXPECT_TRUE(run.has("200-4-1-4 MSG Iron Wolves" + cp949toutf8("이(가) Birch으로의 이동을 완료하였습니다.")))
        << run.out;
    EXPECT_TRUE(run.has("STATE gold 970")) << run.out; // 3 members x 10 GP
    EXPECT_TRUE(run.has("STATE city 2 Birch")) << run.out;
    EXPECT_TRUE(run.has("STATE party 1 city=2 leader=999 state=idle item=0 members=1000,999,998 name=Iron Wolves"))
        << run.out;
    auto guild = run.starting("STATE guild ");
    ASSERT_EQ(guild.size(), 1u);
    EXPECT_EQ(guild[0].rfind("STATE guild 985 986 ", 0), 0u) << guild[0];
}

TEST_F(PlayFile, RefusesWhatTheWindowsWouldNotAllowAndGoesOn)
{
    PlayRun run = play("party Wolves 999 998\n"
                       "party Bears 998\n"               // already in a party
                       "add Wolves 7\n"                  // not a guild member here
                       "move Wolves 3\n"                 // another nation: the game says no
                       "move Wolves 1\n"                 // not a destination
                       "move Wolves 2 3\n"               // only two roads lead to Birch
                       "move Wolves 2 2\n"               // the ferry: 2 x 400 of 1000 GP
                       "remove Wolves 998\n"             // travelling now
                       "rename Wolves \"Grey Wolves\"\n" // renaming is allowed while travelling
                       "fly Wolves\n"
                       "party \"unclosed 999\n"
                       "disband Nobody\n");
    EXPECT_EQ(run.code, 3) << run.out;
    const std::vector<std::string> refused = run.starting("200-4-1-1 REFUSED");
    const std::vector<std::string> expected{
        "200-4-1-1 REFUSED party Bears 998: adventurer 998 is not offered: not a guild member in the current city, "
        "or already in a party",
        "200-4-1-1 REFUSED add Wolves 7: adventurer 7 is not offered: not a guild member in the current city, or "
        "already in a party",
        "200-4-1-1 REFUSED move Wolves 3: the journey was not allowed",
        "200-4-1-1 REFUSED move Wolves 1: city 1 is not a destination from the party's city",
        "200-4-1-1 REFUSED move Wolves 2 3: there is no route line 3 to city 2 (2 offered)",
        "200-4-1-1 REFUSED remove Wolves 998: the party is travelling or away, so its members cannot be changed",
        "200-4-1-1 REFUSED fly Wolves: unknown action fly",
        "200-4-1-1 REFUSED party \"unclosed 999: a quoted name is not closed",
        "200-4-1-1 REFUSED disband Nobody: no party in use is named Nobody",
    };
    EXPECT_EQ(refused, expected) << run.out;
    EXPECT_TRUE(run.has("200-4-1-1 MSG " + cp949toutf8("적국으로의 이동은 불가능합니다."))) << run.out;
    EXPECT_TRUE(run.has("STATE gold 200")) << run.out;
    EXPECT_TRUE(run.has("STATE party 1 city=1 leader=999 state=travel item=0 members=999,998 name=Grey Wolves"))
        << run.out;
}

// A refused action leaves the world as it was: each argument (typed text the
// game's code page cannot hold, a word that is no number, an adventurer the
// pick list does not offer) is checked before anything changes.
TEST_F(PlayFile, ARefusedActionChangesNothing)
{
    const std::string before = "party Wolves 999 998\n";
    const std::string badtext = "the game's code page";
    struct Case {
        const char* action;
        const char* why;
    };
    const Case cases[] = {
        {"party \"\xF0\x9F\x98\x80 Bears\" 997", badtext.c_str()},
        {"party Bears 997 \xF0\x9F\x98\x80", "ADV must be a number"},
        {"party Bears 997 996 7", "adventurer 7 is not offered"},
        {"party Bears 997 996 996", "adventurer 996 is named twice"},
        {"rename Wolves \"\xF0\x9F\x98\x80 Wolves\"", badtext.c_str()},
        {"rename \"\xF0\x9F\x98\x80\" Bears", badtext.c_str()},
        {"add Wolves 997x", "ADV must be a number"},
        {"cell Wolves 998 10", "CELL must be 1..9"},
        {"contact \"\xF0\x9F\x98\x80 Margo\"", badtext.c_str()},
        {"visit \"\xF0\x9F\x98\x80 Inn\"", badtext.c_str()},
        {"move Wolves 2 first", "ROUTE must be a number"},
        {"trade 1 \"\xF0\x9F\x98\x80\"", badtext.c_str()},
    };
    const std::vector<std::string> world = play(before).starting("STATE ");
    ASSERT_GT(world.size(), 10u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        PlayRun run = play(before + c.action + "\n");
        EXPECT_EQ(run.code, 3) << run.out;
        auto refused = run.starting("200-4-1-1 REFUSED " + std::string(c.action) + ": ");
        ASSERT_EQ(refused.size(), 1u) << run.out;
        EXPECT_NE(refused[0].find(c.why), std::string::npos) << refused[0];
        EXPECT_EQ(run.starting("STATE "), world);
    }
}

TEST_F(PlayFile, PartyActionsNeedTheBranchOfTheCurrentCity)
{
    PlayRun run = play("party Wolves 999\n"
                       "move Wolves 2\n"
                       "end 3\n"
                       "party Bears 998\n"); // the main character stayed in Alder: fine
    EXPECT_EQ(run.code, 0) << run.out;
    EXPECT_TRUE(run.has("STATE party 2 city=1 leader=998 state=idle item=0 members=998 name=Bears")) << run.out;

    run = play("party Wolves 1000\n"
               "move Wolves 2\n"
               "end\n"
               "party Bears 999\n"); // now in Birch, which has no branch
    EXPECT_EQ(run.code, 3) << run.out;
    EXPECT_EQ(run.starting("200-4-1-4 REFUSED").size(), 1u) << run.out;
}

// Expeditions and equipment: from the first turn end on, quest 1 is open
// and deadly, and storage place 1 holds item 5.
TEST_F(PlayFile, ExpeditionsEquipmentAndTheEndOfTheGame)
{
    world.write("quests/questlist.txt", {"2", "Doom", "quests\\doom.scn", "Closed", "quests\\doom.scn"});
    world.write("quests/questbool.txt", {"[START]", "0"});
    world.write("quests/doom.scn", {"[START]", "-optend-", ":killone", "[END]"});
    world.write("common/death.txt", {"&start", "The end", "&end"});
    world.write("scenario/scenario1.scn",
        {"[START]", ":switch", "&off", "1", "-optend-", ":switch", "&on", "1", ":additem", "5", ":onquest", "1", "10",
            "[END]"});
    PlayRun run = play("end\n"
                       "party Wolves 999 998\n"
                       "equip Wolves 1\n"
                       "equip Wolves 2\n" // nothing stored there
                       "discard 1\n"      // empty now: the item went to the party
                       "unequip Wolves\n"
                       "discard 1\n"
                       "quest Wolves 2\n"       // closed
                       "search Wolves 1 3\n"    // no search spots in Alder
                       "dungeon Wolves 1 101\n" // the number box stops at 100
                       "party Hero 1000\n"
                       "quest Hero 1\n"
                       "equip Hero 1\n" // away: not listed
                       "end\n"
                       "end\n", // never pressed: the game is over
        5);
    EXPECT_EQ(run.code, 3) << run.out;
    const std::vector<std::string> expected{
        "200-4-1-2 REFUSED equip Wolves 2: storage place 2 holds no item",
        "200-4-1-2 REFUSED discard 1: storage place 1 holds no item",
        "200-4-1-2 REFUSED quest Wolves 2: the order window does not offer quest 2 in the party's city",
        "200-4-1-2 REFUSED search Wolves 1 3: the order window does not offer search 1 in the party's city",
        "200-4-1-2 REFUSED dungeon Wolves 1 101: the number box takes 0..100",
        "200-4-1-2 REFUSED equip Hero 1: the equipment window lists only idle parties of the current city",
    };
    EXPECT_EQ(run.starting("200-4-1-2 REFUSED"), expected) << run.out;
    EXPECT_TRUE(run.has("200-4-1-2 DO discard 1")) << run.out;
    EXPECT_TRUE(run.has("200-4-1-3 ANNOUNCE The end")) << run.out;
    EXPECT_TRUE(run.has("200-4-1-3 GAMEOVER")) << run.out;
    EXPECT_FALSE(run.has("200-4-1-3 DO end")) << run.out;
    EXPECT_TRUE(run.has("STATE date 200-4-1-3")) << run.out;
    EXPECT_TRUE(run.has("STATE items")) << run.out; // the item was thrown away
    EXPECT_TRUE(run.has("STATE party 1 city=1 leader=999 state=idle item=0 members=999,998 name=Wolves")) << run.out;
}

// The shipped story: Alfred's guard takes the first quest and comes home
// paid; then it rides to 모르칸 and explores the abandoned mine.
TEST(ShippedPlay, AQuestAndADungeonOfTheShippedWorld)
{
    TempRoot root;
    root.write("play.txt",
        "end\n"
        "party \"Royal Guard\" 1000 999 998 997 996\n"
        "quest \"Royal Guard\" 1\n"
        "end\n"
        "move \"Royal Guard\" 4\n"
        "end\n"
        "dungeon \"Royal Guard\" 1 2\n"
        "end\n");
    std::ostringstream out, err;
    int code = runsim(
        {"--chr", "0", "--seed", "4", "--data", BRIM_STAGED_DATA, "--play", (root.path() / "play.txt").string()}, out,
        err);
    clearworld();
    const std::string text = out.str();
    EXPECT_EQ(code, 0) << text << err.str();
    EXPECT_EQ(text.find(" ERROR "), std::string::npos) << text;
    EXPECT_EQ(text.find(" REFUSED "), std::string::npos) << text;
    EXPECT_NE(text.find(cp949toutf8("호위를 무사히 마쳤습니다")), std::string::npos) << text;
    EXPECT_NE(text.find(cp949toutf8("던전 탐험 동안에")), std::string::npos) << text;
    EXPECT_NE(text.find("\nSTATE dungeons 4-1=3\n"), std::string::npos) << text;
    EXPECT_NE(
        text.find("STATE party 1 city=4 leader=1000 state=idle item=0 members=1000,999,998,997,996"), std::string::npos)
        << text;
}

// The town: with fame from the story, an adventurer of the pub joins; the
// inn's event turns a switch on; a party carries Alder's grain job home.
TEST_F(PlayFile, RecruitsVisitsAndCarriesATradeJob)
{
    // ":famadd" adds a signed byte at a time: ten times 100.
    std::vector<std::string> story{"[START]", ":switch", "&off", "1", "-optend-", ":switch", "&on", "1"};
    for (int i = 0; i < 10; ++i)
        story.insert(story.end(), {":famadd", "1", "100"});
    story.push_back("[END]");
    world.write("scenario/scenario1.scn", story);
    world.write("pubevent200.evn", {"[START]", "-optend-", ":dlg", "The barkeep nods.", "[END]"});
    world.write("go/inn.evn", {"[START]", "-optend-", ":switch", "&on", "20", "[END]"});
    world.write("gossip/gossip.txt", {"1", ":start", "Wolves in the hills.", ":start"});
    const std::string before = "end\npub\ngossip\nfame\n";
    // Who sits in the pub at this paint: the refusal names them. The first
    // seed that seats a stranger (the recruits are 985..999) is used.
    std::string guest;
    int seed = 0;
    while (guest.empty() && ++seed <= 20) {
        PlayRun look = play(before + "talk 0\n", 0, seed);
        auto refusal = look.starting("200-4-1-2 REFUSED talk 0");
        ASSERT_EQ(refusal.size(), 1u) << look.out;
        const std::string shows = "which shows:";
        size_t at = refusal[0].find(shows);
        ASSERT_NE(at, std::string::npos);
        std::istringstream shown(refusal[0].substr(at + shows.size()));
        for (std::string n; shown >> n && guest.empty();)
            if (std::stoi(n) < 985)
                guest = n;
    }
    ASSERT_FALSE(guest.empty()) << "no stranger in the pub";

    PlayRun run = play(before + "gold\ntalk " + guest
            + "\njob\ndrink\ngold\njoin\njoin\nvisit Inn\n"
              "party Wolves 999\ntrade 1 Wolves\nend\n",
        0, seed);
    EXPECT_EQ(run.code, 3) << run.out; // the second "join": the button is disabled
    EXPECT_EQ(run.starting("200-4-1-2 REFUSED"),
        std::vector<std::string>{
            "200-4-1-2 REFUSED join: adventurer " + guest + " is a guild member: the button is disabled"});
    EXPECT_EQ(run.out.find(" ERROR "), std::string::npos) << run.out;
    EXPECT_TRUE(run.has("200-4-1-2 MSG The barkeep nods.")) << run.out;
    EXPECT_TRUE(run.has("200-4-1-2 MSG Wolves in the hills.\\n")) << run.out;
    EXPECT_TRUE(run.has("200-4-1-2 FAME 1000 0 0")) << run.out;
    // "gold" reads the purse: the drink cost one GP.
    auto golds = run.starting("200-4-1-2 GOLD ");
    ASSERT_EQ(golds.size(), 2u) << run.out;
    EXPECT_EQ(std::stoi(golds[0].substr(15)) - 1, std::stoi(golds[1].substr(15)));
    EXPECT_EQ(run.starting("200-4-1-2 SAY ").size(), 3u) << run.out; // greeting, job, drink
    EXPECT_TRUE(run.has("200-4-1-2 MSG " + cp949toutf8("조심해서 다녀오게"))) << run.out;
    EXPECT_TRUE(run.has("200-4-1-3 MSG "
        + cp949toutf8("파티 Wolves이(가) 수송 Grain run을 성공적으로 마치고 "
                      "귀환했습니다.")))
        << run.out;
    EXPECT_TRUE(run.has("STATE switches 1 20")) << run.out;
    auto guild = run.starting("STATE guild ");
    ASSERT_EQ(guild.size(), 1u);
    EXPECT_NE((guild[0] + " ").find(" " + guest + " "), std::string::npos) << guild[0];
    EXPECT_TRUE(run.has("STATE jobs 1")) << run.out; // the only job was taken
}

// What a save holds comes back with its load: the state printed right after
// the save equals the state after playing on and loading.
TEST_F(PlayFile, ALoadBringsBackTheSavedGame)
{
    world.write(
        "move/alder.txt", {"From Alder", "2", "[END]", "0", "[START]", "King's road", "3", "10", "paved", "2", "0"});
    const std::string before = "party Wolves 999 998\ncell Wolves 998 9\nend\nmove Wolves 2\nend\nsave 3\n";
    auto state = [](const PlayRun& run) {
        std::vector<std::string> lines = run.starting("STATE ");
        EXPECT_GT(lines.size(), 10u);
        return lines;
    };
    PlayRun saved = play(before);
    ASSERT_EQ(saved.code, 0) << saved.out;
    PlayRun loaded = play(before + "party Bears 997\nend 6\nslots\nload 3\n");
    ASSERT_EQ(loaded.code, 0) << loaded.out;
    auto slot = loaded.starting("200-4-2-4 SLOT 3 ");
    ASSERT_EQ(slot.size(), 1u) << loaded.out;
    const std::string date = ": 200" + cp949toutf8("년 4월 1주 3턴");
    EXPECT_EQ(slot[0].substr(slot[0].size() - date.size()), date);
    EXPECT_EQ(state(loaded), state(saved));
    EXPECT_TRUE(loaded.has("STATE party 1 city=1 leader=999 state=travel item=0 members=999,998 name=Wolves"))
        << loaded.out;
}

TEST(SplitWords, QuotedNamesKeepTheirBlanks)
{
    std::vector<std::string> words;
    std::string problem;
    ASSERT_TRUE(splitwords("  rename 3   \"Iron  Wolves\" ", words, problem));
    EXPECT_EQ(words, (std::vector<std::string>{"rename", "3", "Iron  Wolves"}));
    ASSERT_TRUE(splitwords("rename 3 \"\"", words, problem));
    EXPECT_EQ(words, (std::vector<std::string>{"rename", "3", ""}));
    EXPECT_FALSE(splitwords("rename 3 \"Iron", words, problem));
}

} // namespace

// What the windows would not allow is refused by the rule itself, for the
// same reason the play action prints; and the rule called directly, as by a
// window that skipped its checks, changes nothing.
TEST_F(PlayFile, TheRulesRefuseWhatTheWindowsWouldNotAllowForTheReasonThePlayActionGives)
{
    world.write("quests/questlist.txt", {"2", "Escort", "quests\\escort.scn", "Closed", "quests\\escort.scn"});
    world.write("quests/questbool.txt", {"[START]", "1", "0"});
    world.write("quests/escort.scn", {});
    world.write("dungeonlist.txt",
        {"lists\\cave.txt", "lists\\caveopen.txt", "lists\\none.txt", "lists\\noneopen.txt", "lists\\none.txt",
            "lists\\noneopen.txt"});
    world.write("lists/cave.txt", {"1", "Cave", "dungeon\\cave.txt"});
    world.write("lists/caveopen.txt", {"[START]", "1", "0"});
    world.write("dungeon/cave.txt", {"1"});
    enum Rule { change, order };
    struct Case {
        const char* what;
        const char* setup;   // play lines before the refused one
        const char* refused; // the refused play line
        Rule rule;
        int kind, k, number; // the order asked for
    };
    const Case cases[] = {
        {"a member added to a party away", "party Wolves 999 998\nquest Wolves 1\n", "add Wolves 997", change},
        {"a leader chosen in a travelling party", "party Wolves 999 998\nmove Wolves 2\n", "leader Wolves 998", change},
        {"a travelling party disbanded", "party Wolves 999 998\nmove Wolves 2\n", "disband Wolves", change},
        {"a closed quest ordered", "party Wolves 999 998\n", "quest Wolves 2", order, questkind, 2, 1},
        {"a spot Alder does not have", "party Wolves 999 998\n", "search Wolves 1 3", order, searchkind, 1, 3},
        {"a depth past the number box", "party Wolves 999 998\n", "dungeon Wolves 1 101", order, dungeonkind, 1, 101},
        {"an order to a party away", "party Wolves 999 998\nquest Wolves 1\n", "dungeon Wolves 1 2", order, dungeonkind,
            1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayRun run = playandkeep(std::string(c.setup) + c.refused + "\n");
        auto refused = run.starting("200-4-1-1 REFUSED " + std::string(c.refused) + ": ");
        ASSERT_EQ(refused.size(), 1u) << run.out;
        std::string reason = refused[0].substr(refused[0].find(": ") + 2);

        int n = 1; // Wolves, the first party
        ASSERT_TRUE(party(n).inuse);
        Verdict verdict = c.rule == change ? changeverdict(n) : orderverdict(n, party(n).city, c.kind, c.k, c.number);
        EXPECT_EQ(verdict.why, reason);

        // Each rule of the refused button, called anyway, changes nothing.
        const TParty before = party(n);
        ScriptedDialogs port;
        DialogScope scope(port);
        if (c.rule == change) {
            port.picks = {0};
            EXPECT_FALSE(addtoparty(n, 1));
            EXPECT_FALSE(removefromparty(n, 1));
            makeleader(n, 2);
            movetocell(n, 1, 5);
            disbandparty(n);
            EXPECT_TRUE(port.of("pick").empty()) << "no pick list for a party that may not change";
        } else {
            EXPECT_EQ(giveorder(n, party(n).city, c.kind, c.k, c.number).why, reason);
        }
        const TParty& after = party(n);
        EXPECT_EQ(after.members, before.members);
        EXPECT_EQ(after.formation, before.formation);
        EXPECT_EQ(after.leader, before.leader);
        EXPECT_EQ(after.inuse, before.inuse);
        EXPECT_EQ(after.onadven, before.onadven);
        EXPECT_EQ(after.advtype, before.advtype);
        EXPECT_EQ(after.advcount, before.advcount);
        clearworld();
    }
    // No party selected: nothing to change, nothing to order.
    EXPECT_EQ(changeverdict(0).why, "no party is selected");
    EXPECT_EQ(orderverdict(0, 1, questkind, 1, 1).why, "no party is selected");
}
