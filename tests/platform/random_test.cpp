/*
 * Pins the generator to exact numbers and checks how randomize() draws seeds from the game clock.
 * The seed and the clock are shared by the whole program: setrandseed or randomize sets the state,
 * Random moves it on, and randseed reads it.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/random.h"

namespace {
// Takes the test's clock out again even when an assertion ends the test early, so later tests do
// not run on it.
struct ClockGuard {
    ~ClockGuard() { setgameclock(nullptr); }
};
} // namespace

TEST(RandomGenerator, DrawsFollowTheLinearCongruentialFormula)
{
    // Worked by hand: seed' = seed * 134775813 + 1 mod 2^32, draw = (seed' * n) >> 32.
    setrandseed(0);
    EXPECT_EQ(Random(100), 0); // seed 1: 100 / 2^32 -> 0
    EXPECT_EQ(randseed(), 1u);
    EXPECT_EQ(Random(100), 3); // seed 134775814: 13477581400 >> 32 = 3
    EXPECT_EQ(randseed(), 134775814u);
    setrandseed(0xFFFFFFFFu);     // -134775813 + 1 = 4160191484
    EXPECT_EQ(Random(1000), 968); // 4160191484000 >> 32 = 968
    EXPECT_EQ(randseed(), 4160191484u);
    setrandseed(12345);
    int a = Random(2);
    setrandseed(12345);
    EXPECT_EQ(Random(2), a);
}

TEST(RandomGenerator, DrawsStayInRange)
{
    setrandseed(99);
    for (int n : {1, 2, 5, 100, 15000}) {
        for (int i = 0; i < 2000; ++i) {
            int r = Random(n);
            ASSERT_GE(r, 0);
            ASSERT_LT(r, n);
        }
    }
    EXPECT_EQ(Random(0), 0);
}

TEST(RandomGenerator, ReseedsWithinOneMillisecondStillDiffer)
{
    ClockGuard guard;
    setgameclock([] { return 5000u; });
    std::set<std::uint32_t> seeds;
    // The clock stands still, so seeds made from the time alone would leave a single value in the
    // set.
    for (int i = 0; i < 1000; ++i) {
        randomize();
        seeds.insert(randseed());
    }
    EXPECT_EQ(seeds.size(), 1000u);
}

TEST(RandomGenerator, AFixedClockRepeatsTheSameSequence)
{
    ClockGuard guard;
    // Setting the clock belongs inside the run. Successive reseeds differ even at a fixed time, so
    // the runs can match only if setgameclock also starts that sequence over.
    auto run = [] {
        setgameclock([] { return 777u; });
        std::vector<int> draws;
        for (int i = 0; i < 20; ++i) {
            randomize();
            draws.push_back(Random(100));
        }
        return draws;
    };
    auto first = run();
    EXPECT_EQ(run(), first);
    // The draws after successive reseeds are not all alike.
    EXPECT_GT(std::set<int>(first.begin(), first.end()).size(), 5u);
}

TEST(RandomGenerator, TheFirstSeedFollowsTheClock)
{
    ClockGuard guard;
    auto firstseed = [](std::uint32_t ms) {
        setgameclock([ms] { return ms; });
        randomize();
        return randseed();
    };
    std::set<std::uint32_t> seeds;
    for (std::uint32_t ms : {0u, 1u, 777u, 45296789u, 86399999u})
        seeds.insert(firstseed(ms));
    EXPECT_EQ(seeds.size(), 5u);
    EXPECT_EQ(firstseed(777u), firstseed(777u));
}

TEST(RandomGenerator, AClockThatGoesBackStillGivesNewSeeds)
{
    ClockGuard guard;
    // This is the last millisecond of a day, 24 * 3600 * 1000 - 1. The clock reads the variable by
    // reference, so it can go back without another setgameclock.
    std::uint32_t now = 86399999u;
    setgameclock([&] { return now; });
    randomize();
    auto before = randseed();
    now = 0; // midnight
    randomize();
    EXPECT_NE(randseed(), before);
}
