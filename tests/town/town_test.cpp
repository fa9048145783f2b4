/*
 * Checks the town's rules without opening windows: the pub's guests, talk and recruiting, drinks,
 * rumours, the pub event, fame, visits and trade jobs. The tests fill the global world tables for
 * a guild in city 2, call a town function, then compare its result, the changed tables and the
 * calls recorded by a scripted dialog port. That port also plays the player, so its picks and
 * answers must be queued before the call. Chance is pinned by fixing the draws or the clock, or
 * else sampled often enough that a miss is practically impossible.
 */
#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "dice.h"
#include "platform/errors.h"
#include "platform/random.h"
#include "script/scriptfixture.h"
#include "script/tradeloader.h"
#include "town/fame.h"
#include "town/pub.h"
#include "town/talk.h"
#include "town/tradingpost.h"
#include "town/visit.h"
#include "world/world.h"

namespace {

class Town : public ScriptTest {
public:
    void SetUp() override
    {
        ScriptTest::SetUp();
        citycount = 3;
        curcity = 2;
        mainchrnum = 0;
        gold = 100;
    }
    void TearDown() override
    {
        // Drops the fixed clock that clockfor leaves installed, so that it does not reach into
        // later tests.
        setgameclock({});
        ScriptTest::TearDown();
    }

    std::vector<std::string> messages() const { return port.texts("message"); }
};

// The pub's list: one draw per slot, 30 in 100 of those present are there.
TEST_F(Town, ThePubListsAdventurersPresentWithOneDrawPerSlot)
{
    adventurer(1, "Ada", {5, 5, 5, 5, 5, 5}).city = 2;
    adventurer(2, "Bo", {5, 5, 5, 5, 5, 5}).city = 2;
    // Slot 1 draws 29, which is below 30, so Ada is there; slot 2 draws 30 and Bo is not.
    setdraws({{100, 29}, {100, 30}});
    std::uint32_t after = seedafter(maxadvs);
    EXPECT_EQ(buildtalklist(), std::vector<int>{1});
    // The seed must have moved by exactly maxadvs draws, so slots without an adventurer use up a
    // draw as well.
    EXPECT_EQ(randseed(), after);

    adventurer(3, "Cy", {5, 5, 5, 5, 5, 5}).city = 3;
    adventurer(4, "Hero", {5, 5, 5, 5, 5, 5}).city = 2;
    adventurer(5, "Away", {5, 5, 5, 5, 5, 5}).city = 2;
    adv(5).onadven = 1;
    adventurer(7, "Member", {5, 5, 5, 5, 5, 5}).city = 2; // guild members are listed too
    mainchrnum = 4;
    // Sixty lists at 30 in 100 miss a given guest with a chance of 0.7 to the 60th, below one in a
    // billion. Cy is in another city, the hero is the main character and Away is on an adventure,
    // so these three must never turn up.
    std::set<int> seen;
    for (int paint = 0; paint < 60; ++paint)
        for (int n : buildtalklist())
            seen.insert(n);
    EXPECT_EQ(seen, (std::set<int>{1, 2, 7}));
}

TEST_F(Town, TalkingGreetsTellsTheJobAndInvitesNonMembers)
{
    TAdven& a = adventurer(9, "Ada", {5, 5, 5, 5, 5, 5}, 2);
    a.fname = "Holt";
    a.inguild = 0;
    EXPECT_EQ(talkwith(9), "안녕하십니가?\r\n제 이름은 Ada이고 Holt가의 사람입니다.");
    EXPECT_EQ(jobanswer(9), "제 직업은 마법사입니다.");
    EXPECT_TRUE(caninvite(9));
    // Membership is read from the guild list, its last entry 1000 included: inguild is still 0
    // here, yet the invitation is no longer offered.
    guildmembers[1][1000] = 9;
    EXPECT_FALSE(caninvite(9));
}

TEST_F(Town, JoiningNeedsFameAndTakesTheLowestOfTheFirst999Entries)
{
    adventurer(9, "Ada", {5, 5, 5, 5, 5, 5}).inguild = 0; // statsum 30: fame 300 needed
    talkwith(9);
    std::string answer;
    fame = {};
    EXPECT_FALSE(invite(9, answer));
    EXPECT_EQ(answer, "미안하지만 사양하겠습니다.");

    // 100 + 150 + 49 is 299, one short of the 300 needed; raising the last fame to 50 reaches it
    // exactly.
    fame[1] = 100;
    fame[2] = 150;
    fame[3] = 49;
    EXPECT_FALSE(invite(9, answer));
    fame[3] = 50;
    // Only entries 3 and 7 are free, so the newcomer must land in 3.
    for (int k = 1; k <= 999; ++k)
        guildmembers[1][k] = k == 3 || k == 7 ? 0 : 500;
    EXPECT_TRUE(invite(9, answer));
    EXPECT_EQ(answer, "");
    EXPECT_EQ(guildmembers[1][3], 9);
    EXPECT_EQ(adv(9).inguild, 1);
    EXPECT_EQ(adv(9).city, curcity);

    // Entry 1000 is never taken: with 1..999 full nobody joins.
    guildmembers[1][3] = 500;
    guildmembers[1][7] = 500;
    // The fame still totals 300 and she is no longer listed, so the refusal below can come only
    // from the full list.
    adv(9).inguild = 0;
    EXPECT_FALSE(invite(9, answer));
    EXPECT_EQ(guildmembers[1][1000], 0);
    EXPECT_EQ(adv(9).inguild, 0);
}

// Fame totals past the 32-bit range compare as the true sum: a famous guild
// is not refused, and the gold a drink costs stops at the bottom of the range.
TEST_F(Town, FameAndGoldAtTheEndsOfTheIntegerRange)
{
    constexpr int top = std::numeric_limits<int>::max();
    constexpr int bottom = std::numeric_limits<int>::min();
    adventurer(9, "Ada", {5, 5, 5, 5, 5, 5}).inguild = 0;
    talkwith(9);
    struct Case {
        std::array<int, 3> fames;
        bool joins;
    };
    // Summed in 32 bits, top + 1 would wrap to a negative number and be refused, while bottom +
    // bottom + 400 would wrap to 400 and be accepted. The last two rows sit on either side of the
    // 300 needed, with sums of 298 and 300.
    const Case cases[] = {
        {{top, top, top}, true},
        {{top, 1, 0}, true},
        {{bottom, bottom, 400}, false},
        {{top, bottom, 299}, false}, // top + bottom is -1: the sum is 298
        {{top, bottom, 301}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.fames[0]) + " " + std::to_string(c.fames[1]) + " " + std::to_string(c.fames[2]));
        fame[1] = c.fames[0];
        fame[2] = c.fames[1];
        fame[3] = c.fames[2];
        // Undoes a join from the previous case; otherwise she would be refused as a member
        // whatever the fame.
        guildmembers[1].fill(0);
        adv(9).inguild = 0;
        std::string answer;
        EXPECT_EQ(invite(9, answer), c.joins);
    }
    gold = bottom;
    buydrink(9);
    EXPECT_EQ(gold, bottom);
}

// The invitation is not offered to guild members, and a job is taken only
// from a slot that holds one: a caller that skipped the windows changes nothing.
TEST_F(Town, AGuildMemberIsNotInvitedAndAnEmptyJobSlotIsNotTaken)
{
    // Her stats sum to 6, so a fame of 60 would do and 1000 is plenty: only her membership can
    // refuse her. The answer must come back empty, not keep its old text.
    adventurer(9, "Ada", {1, 1, 1, 1, 1, 1}).inguild = 1;
    guildmembers[1][5] = 9;
    fame[1] = 1000;
    std::string answer = "left over";
    EXPECT_FALSE(invite(9, answer));
    EXPECT_EQ(answer, "");
    int entries = 0;
    // Counts her entries over the whole list, so a second one added anywhere would show.
    for (int k = 1; k <= maxadvs; ++k)
        entries += guildmembers[1][k] == 9;
    EXPECT_EQ(entries, 1);

    TParty& p = party(1);
    p.inuse = true;
    p.city = curcity;
    carrynames[curcity].fill("None");
    // Slots 0 and 21 lie just outside the twenty job slots, and slot 3 is inside but empty.
    for (int slot : {0, 3, 21}) {
        SCOPED_TRACE(slot);
        // A choice is queued although none should be asked for: if the pick list did open, the
        // party would be picked, and the recorded pick would fail the test.
        port.picks = {0};
        EXPECT_FALSE(takejob(slot));
        EXPECT_FALSE(p.onadven);
        EXPECT_TRUE(port.of("pick").empty());
    }
    EXPECT_TRUE(messages().empty());
}

// The clock reading whose reseed makes the drink's draw c.
std::uint32_t clockfor(int c)
{
    for (std::uint32_t ms = 0; ms < 100000; ++ms) {
        // The reading is captured by value, so the clock stays frozen at it after this function
        // returns and the drink's own reseed repeats the draw found here.
        setgameclock([ms] { return ms; });
        randomize();
        if (Random(100) == c) {
            setgameclock([ms] { return ms; }); // starts the reseeds afresh
            return ms;
        }
    }
    ADD_FAILURE() << "no clock reading draws " << c;
    return 0;
}

TEST_F(Town, ADrinkCostsOneGoldAndLoosensTongues)
{
    // The alternating 5s and 4s bring out both wordings of the answers about her stats: a 5 is
    // something she is confident in, a 4 is only so-so.
    TAdven& a = adventurer(9, "Ada", {5, 4, 5, 4, 5, 4});
    // With wp1 at 0, the boast at draw 20 names "None".
    a.wp1 = 0;
    talkwith(9);
    struct Case {
        int c;
        std::string said;
    };
    // Several draws sit on the two sides of a change of answer, such as 19 and 20, 39 and 40, or
    // 59 and 60.
    const Case cases[] = {
        {0, "이거, 고맙습니다!"},
        {19, "우왓, 술이다!"},
        {20, "저는 이래봬도 None에는 자신있습니다."},
        {39, "술을 사시는 겁니까? 감사합니다."},
        {40, "저는 지능은 그저 그런 수준입니다."}, // 4
        {45, "저는 지혜에는 자신있습니다."},       // 5
        {50, "저는 민첩은 그저 그런 수준입니다."},
        {59, "저는 지도력에는 자신있습니다."},
        {60, "저는 건강은 그저 그런 수준입니다."},
        {65, "저는 힘에는 자신있습니다."},
        {70, "좋은 술이군요."},
        {84, "감사합니다. 한잔 하시죠."},
        {99, "한턱 내시는 겁니까? 오늘은 운이 좋군!"},
    };
    // An empty purse does not stop a drink: the gold goes below zero, down to -13 after the
    // thirteen cases.
    gold = 0;
    int drinks = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.c);
        clockfor(c.c);
        EXPECT_EQ(buydrink(9), c.said);
        ++drinks;
        EXPECT_EQ(gold, -drinks);
    }
    EXPECT_EQ(port.of("refreshstatus").size(), static_cast<size_t>(drinks));
}

TEST_F(Town, RumoursAreTheTextsBetweenStartMarkers)
{
    // The first line is the number of rumours to draw from. Text before the first marker belongs
    // to no rumour, and each rumour runs up to the next marker, with CR LF after every line.
    write("gossip/gossip.txt",
        {"3", "a remark nobody hears", ":start", "first", ":start", "second, line 1", "second, line 2", ":start",
            "third", ":start"});
    // Sixty draws from three rumours leave one unheard with a chance of about (2/3) to the 60th,
    // which is negligible.
    std::set<std::string> heard;
    for (int i = 0; i < 60; ++i)
        tellgossip();
    for (const auto& text : messages())
        heard.insert(text);
    EXPECT_EQ(heard, (std::set<std::string>{"first\r\n", "second, line 1\r\nsecond, line 2\r\n", "third\r\n"}));

    write("gossip/gossip.txt", {"1", ":start", "only one", ":start"});
    port.calls.clear();
    for (int i = 0; i < 5; ++i)
        tellgossip();
    EXPECT_EQ(messages(), std::vector<std::string>(5, "only one\r\n"));

    write("gossip/gossip.txt", {"9", ":start", "lonely", ":start"});
    port.calls.clear();
    // Draw 8 asks for the ninth rumour where the file holds one: the box still appears, with an
    // empty text.
    setdraws({{9, 8}});
    tellgossip();
    EXPECT_EQ(messages(), std::vector<std::string>{""});

    // A count far beyond the rumours held ends at the end of the file.
    write("gossip/gossip.txt", {"2147483647", ":start", "lonely", ":start"});
    port.calls.clear();
    setdraws({{2147483647, 2147483646}});
    // The time limit tells a search that stops at the end of the file from one that goes on
    // counting up to two thousand million markers.
    Stopwatch watch;
    tellgossip();
    EXPECT_LT(watch.seconds(), 1.0);
    EXPECT_EQ(messages(), std::vector<std::string>{""});

    // A first line that is not a number raises the error instead of counting as zero.
    write("gossip/gossip.txt", {"many", ":start", "x"});
    EXPECT_THROW(tellgossip(), EInOutError);
}

// A port that makes the pub active again whenever one of its boxes closes.
class ReactivatingPort : public ScriptedDialogs {
public:
    // The number of boxes open at this moment; deepest keeps its highest value, which stays 1 as
    // long as no box opens inside another.
    int depth = 0;
    int deepest = 0;
    void message(const std::string& text) override
    {
        ScriptedDialogs::message(text);
        ++depth;
        deepest = std::max(deepest, depth);
        // Runs while the box still counts as open. The event turns its switch on only after the
        // box, so its condition still holds here, and without a guard in runpubevent every box
        // would open the next one.
        runpubevent(); // the pub window's activation
        --depth;
    }
};

TEST_F(Town, APubEventThatShowsABoxBeforeItsSwitchDoesNotNest)
{
    chrnum = 0;
    write("pubevent0.evn",
        {"[START]", ":switch", "&off", "4", "-optend-", ":dlg", "A stranger waves.", ":switch", "&on", "4", "[END]"});
    // The scope puts this port in place of the fixture's for the rest of the test, so the calls
    // are looked up in pub and not in port.
    ReactivatingPort pub;
    DialogScope scope(pub);
    runpubevent();
    EXPECT_EQ(pub.of("message").size(), 1u);
    EXPECT_EQ(pub.deepest, 1);
    EXPECT_TRUE(switches[4]);
    // Once the event is over, the next activation runs it again.
    switches[4] = false;
    runpubevent();
    EXPECT_EQ(pub.of("message").size(), 2u);
}

TEST_F(Town, FameGaugesHoldTheirRange)
{
    fame[1] = 2500;
    fame[2] = -5;
    fame[3] = 6000;
    // Values are held between 0 and 5000, the full length of a gauge.
    EXPECT_EQ(famegauges(), (std::array<int, 3>{2500, 0, 5000}));
    EXPECT_EQ(gaugepercent(2500), 50);
    // Percentages are cut, not rounded: 2549 of 5000 is 50.98 and shows as 50.
    EXPECT_EQ(gaugepercent(2549), 50);
    EXPECT_EQ(gaugepercent(-5), 0);
    EXPECT_EQ(gaugepercent(6000), 100);
}

TEST_F(Town, VisitingRunsThePlacesEvent)
{
    gocities[1] = true;
    gocities[3] = true;
    EXPECT_EQ(loadcities(), (std::vector<int>{1, 3}));
    gocount[2] = 3;
    // The list counts from 1, and two places share a name on purpose; the third city 1 entry below
    // must not show up in city 2.
    golist[2][1] = {"Inn", "go\\inn1.evn"};
    golist[2][2] = {"Tower", "go\\tower.evn"};
    golist[2][3] = {"Inn", "go\\inn3.evn"};
    golist[1][1] = {"Elsewhere", "go\\far.evn"};
    write("go/inn3.evn",
        {"[START]", "-optend-", ":switch", "&on", "12", ":addgoto", "2", "Cellar", "go\\cellar.evn", "[END]"});
    EXPECT_EQ(placesofcity(), (std::vector<std::string>{"Inn", "Tower", "Inn"}));
    // Of two places with one name the later is found; 0 means there is none.
    EXPECT_EQ(findplace("Inn"), 3);
    EXPECT_EQ(findplace("Nowhere"), 0);
    // Only inn3.evn exists, so running the first Inn's event would raise an error. The event also
    // adds a place to the city, which the list shows at once.
    visitplace("Inn");
    EXPECT_TRUE(switches[12]);
    EXPECT_EQ(placesofcity(), (std::vector<std::string>{"Inn", "Tower", "Inn", "Cellar"}));
    // An empty name stands for no choice: the player gets a message and no event is run.
    visitplace("");
    EXPECT_EQ(messages(), std::vector<std::string>{"이동할 곳을 선택하지 않으셨습니다."});
    EXPECT_THROW(visitplace("Tower"), EInOutError); // its event file is missing
}

TEST_F(Town, TheTradingPostHandsAJobToAPickedParty)
{
    carrynames[2][2] = "Salt run";
    // The four numbers are the fee, risk, level and duration, which end up in the party's advgold,
    // advrisk, advlevel and advcount below.
    carryjobs[2][2] = {100, 1, 2, 3};
    carrynames[2][5] = "Ore cart";
    carryjobs[2][5] = {250, 4, 5, 6};
    carrynames[1][1] = "Elsewhere";
    // Gives the slot numbers of the current city's jobs, not their positions in the list, so they
    // can be passed on to feetext and takejob.
    EXPECT_EQ(loadjobs(), (std::vector<int>{2, 5}));
    EXPECT_EQ(feetext(5), "보수: 250");

    adventurer(1, "Ada", {5, 5, 5, 5, 5, 5}).city = 2;
    TParty& p = awayparty(4, {1});
    p.city = 2;
    // The helper makes a party that is away; it has to be at home to be offered in the pick list.
    p.setonadven(false);
    port.picks = {-1};
    EXPECT_FALSE(takejob(5)); // the player cancels the pick list
    EXPECT_EQ(loadjobs(), (std::vector<int>{2, 5}));
    port.picks = {0};
    EXPECT_TRUE(takejob(5));
    EXPECT_EQ(port.of("pick").back().lines, std::vector<std::string>{"Party4"});
    EXPECT_EQ(messages(), std::vector<std::string>{"조심해서 다녀오게"});
    // Taking the job empties its slot, so only the Salt run is left.
    EXPECT_EQ(loadjobs(), std::vector<int>{2});
    EXPECT_TRUE(p.onadven);
    EXPECT_EQ(p.advtype, 100);
    EXPECT_EQ(p.advfile, "Ore cart");
    EXPECT_EQ(p.advgold, 250);
    EXPECT_EQ(p.advrisk, 4);
    EXPECT_EQ(p.advlevel, 5);
    EXPECT_EQ(p.advcount, 6);
    EXPECT_TRUE(p.advok);
}

TEST_F(Town, TheMainCharacterAloneIsWarnedBeforeATradeJobAndMayStepBack)
{
    carrynames[2][5] = "Ore cart";
    carryjobs[2][5] = {250, 4, 5, 6};
    adventurer(1, "Hero", {5, 5, 5, 5, 5, 5}).city = 2;
    adventurer(2, "Ada", {5, 5, 5, 5, 5, 5}).city = 2;
    // Makes the party's only member the main character, which is what calls for the warning.
    mainchrnum = 1;
    TParty& p = awayparty(4, {1});
    p.city = 2;
    p.setonadven(false);

    // No: the job stays on the board, the party at home, and no message is shown.
    port.picks = {0};
    port.cautionanswers = {false};
    EXPECT_FALSE(takejob(5));
    ASSERT_EQ(port.cautions.size(), 1u);
    EXPECT_NE(port.cautions[0].find("게임이 끝납니다"), std::string::npos);
    EXPECT_EQ(loadjobs(), std::vector<int>{5});
    EXPECT_FALSE(p.onadven);
    EXPECT_TRUE(messages().empty());

    // Yes: taken as any job.
    port.picks = {0};
    port.cautionanswers = {true};
    EXPECT_TRUE(takejob(5));
    // The warning is asked again at the second attempt: the earlier refusal is not remembered.
    EXPECT_EQ(port.cautions.size(), 2u);
    EXPECT_EQ(p.advtype, 100);
    EXPECT_EQ(messages(), std::vector<std::string>{"조심해서 다녀오게"});

    // A companion beside the main character, or a recruit alone: no warning.
    p.setonadven(false);
    p.addmember(2);
    EXPECT_EQ(alonecaution(p), "");
    p.removemember(1);
    EXPECT_EQ(alonecaution(p), "");
    p.removemember(2);
    p.addmember(1);
    // With the hero alone again the warning is back, so it follows the present members and not the
    // party's history.
    EXPECT_NE(alonecaution(p), "");
}

TEST_F(Town, UntakenJobsAccumulateUntilTheTwentySlotsAreFull)
{
    // One line per city, so only city 2, the current one, gets the file that adds a job.
    write("common/trade.txt", {"trade\\none.txt", "trade\\every.txt", "trade\\none.txt"});
    write("trade/none.txt", {});
    write("trade/every.txt", {"[START]", "-opt-", "-optend-", ":addcarry", "2", "Grain", "10", "1", "1", "1", "[END]"});
    // The first 20 reloads fill the slots, and the remaining 5 must add nothing and overwrite
    // nothing beyond them.
    for (int month = 0; month < 25; ++month)
        loadtrade();
    EXPECT_EQ(loadjobs().size(), 20u);
}

} // namespace
