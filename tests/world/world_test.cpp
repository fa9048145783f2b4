/*
 * Tests the world tables and the functions that search, count and pick from them. The tables are
 * global, so each test that uses them sets them up with initworld and empties them with
 * clearworld, through the fixture or by hand. A test fills a few entries, calls one function and
 * checks its result. The pick functions take their answers from a ScriptedDialogs port that also
 * records the lines offered, and the rewards are tested with seeded or prescribed draws.
 */
#include <gtest/gtest.h>

#include "dice.h"
#include "platform/random.h"
#include "platform/scripted_dialogs.h"
#include "world/world.h"

namespace {
class WorldTest : public ::testing::Test {
protected:
    void SetUp() override { initworld(); }
    void TearDown() override { clearworld(); }

    // Giving a slot a name other than "None" is what makes it taken in these tests. By default the
    // person is in city 1 and outside the guild.
    static void name(int n, const std::string& who, int city = 1, int inguild = 0)
    {
        adv(n).name = who;
        adv(n).city = city;
        adv(n).inguild = inguild;
    }
};
} // namespace

TEST(WorldTables, StartEmptyAndNewWorldSetsItsStartingValues)
{
    // Clearing first makes the result independent of tests that ran before. In this state advs
    // holds null pointers, so adv(n) is used only after initworld.
    clearworld();
    EXPECT_EQ(year, 0);
    EXPECT_EQ(advs[1], nullptr);
    EXPECT_EQ(scenarios[1], "");
    initworld();
    EXPECT_EQ(year, 200);
    EXPECT_EQ(month, 4);
    EXPECT_EQ(week, 1);
    EXPECT_EQ(turn, 1);
    EXPECT_EQ(guildnat, 1);
    EXPECT_EQ(adv(1000).name, "None");
    EXPECT_EQ(party(1000).name, "파티명 없음");
    EXPECT_TRUE(questlist[500].isempty());
    EXPECT_TRUE(golist[100][100].isempty());
    EXPECT_EQ(carrynames[100][20], "None");
    EXPECT_EQ(scenarios[1], "scenario\\scenario1.scn");
    EXPECT_EQ(scenarios[2], "");
    clearworld();
}

TEST(WorldTables, IndexesOutsideTheBoundsRaiseInsteadOfTouchingMemory)
{
    initworld();
    EXPECT_THROW(citynames[0], EInOutError);
    EXPECT_THROW(citynames[101], EInOutError);
    EXPECT_THROW(switches[1001], EInOutError);
    EXPECT_THROW(fame[4], EInOutError);
    EXPECT_THROW(golist[1][101], EInOutError);
    EXPECT_THROW(questbool[501], EInOutError);
    EXPECT_THROW(carrynames[5][21], EInOutError);
    EXPECT_THROW(adv(1001), EInOutError);
    EXPECT_THROW(party(-1), EInOutError);
    // 1000 is the last valid index, so the limit is tested from both sides.
    EXPECT_NO_THROW(switches[1000] = true);
    clearworld();
}

TEST(CityRect, PointsOnTheBorderAreOutside)
{
    // The values are left, right, top and bottom: x must lie strictly between 10 and 20, y between
    // 30 and 40. So (11, 31) is inside, while (10, 35) lies on the left edge and is not.
    cityrect r{10, 20, 30, 40};
    EXPECT_TRUE(r.contains(11, 31));
    EXPECT_TRUE(r.contains(19, 39));
    EXPECT_FALSE(r.contains(10, 35));
    EXPECT_FALSE(r.contains(20, 35));
    EXPECT_FALSE(r.contains(15, 30));
    EXPECT_FALSE(r.contains(15, 40));
}

TEST_F(WorldTest, FindfreeadvTakesTheHighestEmptySlot)
{
    // Slots 999 and 1000 stay free, and the search must give the higher one.
    for (int n = 1; n <= 998; ++n)
        name(n, "a");
    EXPECT_EQ(findfreeadv(), 1000);
    name(1000, "b");
    EXPECT_EQ(findfreeadv(), 999);
    name(999, "c");
    EXPECT_EQ(findfreeadv(), 1000); // no free slot: the search gives its start value
    retireadv(adv(500));
    EXPECT_EQ(findfreeadv(), 500);
}

TEST_F(WorldTest, FindfreememberTakesTheHighestEmptyPlace)
{
    EXPECT_EQ(findfreemember(), 1000);
    guildmembers[1][1000] = 7;
    EXPECT_EQ(findfreemember(), 999);
    guildmembers[2][999] = 5; // other rows do not count
    EXPECT_EQ(findfreemember(), 999);
}

TEST_F(WorldTest, RetireadvClearsOnlyNameAndCity)
{
    name(3, "gone", 4, 1);
    adv(3).fname = "family";
    // The values add up to 21, so the sum at the end shows that the stats survived.
    adv(3).stats = {1, 2, 3, 4, 5, 6};
    retireadv(adv(3));
    EXPECT_EQ(adv(3).name, "None");
    EXPECT_EQ(adv(3).city, 0);
    EXPECT_EQ(adv(3).fname, "family");
    EXPECT_EQ(adv(3).inguild, 1);
    EXPECT_EQ(statsum(adv(3)), 21);
}

TEST_F(WorldTest, CountbranchesCountsOnlyListedCities)
{
    citycount = 3;
    branches[1] = true;
    branches[3] = true;
    branches[4] = true; // beyond the city list
    EXPECT_EQ(countbranches(), 2);
    citycount = 0;
    EXPECT_EQ(countbranches(), 0);
}

TEST_F(WorldTest, PickadvListsOneCityAndMarksTheMainCharacter)
{
    name(2, "Ann", 1, 1);
    name(5, "Bo", 1, 1);
    name(6, "Cy", 2, 1); // other city
    name(7, "Di", 1, 0); // not in the guild
    name(9, "Ed", 1, 1);
    mainchrnum = 5;
    party(300).city = 2;
    party(300).members[4] = 9; // in a party elsewhere, even one not in use
    ScriptedDialogs port;
    DialogScope scope(port);

    // A pick is the position in the offered list, counted from 0, and not the person's number.
    // Position 1 is "Bo(*)", who is number 5.
    port.picks = {1};
    EXPECT_EQ(pickadv(1, 1, 0), 5);
    EXPECT_EQ(port.calls.back().lines, (std::vector<std::string>{"Ann", "Bo(*)", "Ed"}));

    // With the last argument 1, people who are members of a party are left out, so Ed is no longer
    // offered.
    port.picks = {1};
    EXPECT_EQ(pickadv(1, 1, 1), 5);
    EXPECT_EQ(port.calls.back().lines, (std::vector<std::string>{"Ann", "Bo(*)"}));

    // A cancelled dialog gives -1, which is passed on as the result. The second argument 0 asks
    // for people outside the guild.
    port.picks = {-1};
    EXPECT_EQ(pickadv(1, 0, 0), -1);
    EXPECT_EQ(port.calls.back().lines, (std::vector<std::string>{"Di"}));
}

TEST_F(WorldTest, PickpartyOffersIdlePartiesOfTheCity)
{
    auto make = [](int n, const std::string& title, int city) {
        party(n).inuse = true;
        party(n).city = city;
        party(n).name = title;
    };
    make(1, "idle", 3);
    make(2, "moving", 3);
    party(2).moving = true;
    make(3, "away", 3);
    party(3).onadven = true;
    make(4, "elsewhere", 4);
    make(8, "second", 3);
    ScriptedDialogs port;
    DialogScope scope(port);
    // Position 1 is "second", which is party 8: the skipped parties must not shift the result.
    port.picks = {1};
    EXPECT_EQ(pickparty(3), 8);
    EXPECT_EQ(port.calls.back().lines, (std::vector<std::string>{"idle", "second"}));
    port.picks = {5}; // a line that does not exist
    EXPECT_EQ(pickparty(3), -1);
}

TEST_F(WorldTest, RandomrewardStaysWithinItsClass)
{
    const int limits[] = {200, 300, 500, 800, 1000, 3000, 5000, 8000, 12000, 15000};
    // A fixed seed makes the draws, and so the result, the same on each run.
    setrandseed(4242);
    for (int c = 1; c <= 10; ++c) {
        int high = 0;
        for (int i = 0; i < 3000; ++i) {
            int r = randomreward(c);
            ASSERT_GE(r, 1);
            ASSERT_LE(r, limits[c - 1]);
            high = std::max(high, r);
        }
        // The upper bound alone would also hold for rewards that are far too small. Class 1 must
        // therefore go above 180 of its 200 at least once in 3000 draws.
        EXPECT_GT(high, limits[c - 1] * 9 / 10) << "class " << c;
    }
    EXPECT_EQ(randomreward(0), 0);
    EXPECT_EQ(randomreward(11), 0);
}

// The lowest and the highest draw of each class give exactly 1 and its limit.
TEST_F(WorldTest, RandomrewardReachesBothEndsOfItsClass)
{
    const int limits[] = {200, 300, 500, 800, 1000, 3000, 5000, 8000, 12000, 15000};
    for (int c = 1; c <= 10; ++c) {
        const int limit = limits[c - 1];
        SCOPED_TRACE(c);
        // The pair prescribes the range of the draw and its result. The reward is the draw plus
        // one: for a limit of 200, draw 0 gives 1 and draw 199 gives 200.
        setdraws({{limit, 0}});
        EXPECT_EQ(randomreward(c), 1);
        setdraws({{limit, limit - 1}});
        EXPECT_EQ(randomreward(c), limit);
    }
}
