/*
 * Checks random adventurer generation by fixing the clock that seeds the generator and predicting
 * the draws. One test replays the whole draw sequence next to makerandom and compares field by
 * field; the boundary tests search for a clock reading whose draws land on chosen table edges.
 * Fixing the clock starts the series of reseeds over, so it has to be done again before each run
 * that should see the same draws. The remaining tests cover name lists that are short or absent
 * and the limits that hold over thousands of adventurers.
 */
#include "adventurers/makerandom.h"

#include <algorithm>
#include <array>
#include <gtest/gtest.h>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "platform/errors.h"
#include "platform/random.h"
#include "testutil.h"

namespace {

void fixclock(std::uint32_t ms)
{
    setgameclock([ms] { return ms; });
}

// Restores the system clock after a test that fixed it.
struct ClockGuard {
    ~ClockGuard() { setgameclock({}); }
};

// Replays the generator as the rules describe it: reseed, then draw.
struct Replay {
    // Generation has already used up reseeds at this clock reading, so the replay fixes the clock
    // again to start from reseed 0.
    explicit Replay(std::uint32_t clock) { fixclock(clock); }
    int fresh(int n)
    {
        randomize();
        return Random(n);
    }
    // Draws on from the current seed. The family name is drawn this way, right after the given
    // name, and a reseed here would shift every later draw.
    int again(int n) { return Random(n); }
};

// A draw R(100) made right after the reseed numbered `reseed` (from 0) must
// fall in lo..hi.
struct Range {
    int reseed, lo, hi;
};

// The first clock reading for which every range holds.
std::uint32_t clockwith(const std::vector<Range>& ranges)
{
    // Reseeds after the last constrained one can't affect the result, so the trial stops there.
    int last = 0;
    for (const auto& r : ranges)
        last = std::max(last, r.reseed);
    for (std::uint32_t c = 0; c < 200'000'000u; ++c) {
        fixclock(c);
        bool ok = true;
        for (int i = 0; i <= last && ok; ++i) {
            // One Random(100) per reseed is enough, although generation draws the sex and the
            // names at reseeds 0 and 1. This relies on a reseed giving the same result however
            // many draws were made before it.
            randomize();
            int v = Random(100);
            for (const auto& r : ranges)
                if (r.reseed == i && (v < r.lo || v > r.hi))
                    ok = false;
        }
        if (ok)
            return c;
    }
    // The failure is recorded but the caller goes on with clock 0, so the comparisons that follow
    // may fail as well.
    ADD_FAILURE() << "no clock reading fits";
    return 0;
}

using Mods = std::array<int, 6>;
// Rows are indexed by race, 1 human, 2 elf, 3 dwarf, 4 halfling; row 0 is filler so that the
// numbers can be used unshifted. The job table below works alike for warrior, mage, cleric and
// thief.
const Mods racemods[5] = {{}, {0, 0, 0, 0, 0, 0}, {-1, 2, 2, 1, 1, 0}, {2, 0, 0, 0, -1, 2}, {0, 1, 0, 2, 0, -1}};
const Mods jobmods[5] = {{}, {1, -1, -1, 0, 0, 1}, {-1, 1, 1, 0, 0, -1}, {0, 0, 1, -1, 0, 0}, {0, 0, -1, 1, 0, 0}};

// Reseed numbers of the race and job draws, and of the first draw after the job.
constexpr int racedraw = 2, jobdraw = 3, afterjob = 4;
// Draws 6..99 are rolls 7..100, the span that gives race 1. Reseeds 0 and 1 went to the sex and
// the names.
const Range human{racedraw, 6, 99};

} // namespace

TEST(MakeRandom, ReplaysTheDrawSequence)
{
    TempRoot root;
    ClockGuard guard;
    root.write("data/malename.txt", "5 names\r\nAdam\r\nBram\r\nCole\r\n"); // two names short
    root.write("data/fmlname.txt", crlf({"2", "Dana", "아린"}));
    root.write("data/fnames.txt", crlf({"4", "Ash", "Birch", " Cedar ", "Dorn"}));
    const std::vector<std::string> male = {"Adam", "Bram", "Cole"};
    const std::vector<std::string> female = {"Dana", "아린"};
    const std::vector<std::string> family = {"Ash", "Birch", " Cedar ", "Dorn"};

    int pastend = 0;
    for (auto rules : {GenerationRules::game, GenerationRules::editor}) {
        for (std::uint32_t clock = 1000; clock < 1400; ++clock) {
            SCOPED_TRACE("clock " + std::to_string(clock));
            fixclock(clock);
            TAdven a;
            makerandom(a, rules);

            Replay r(clock);
            int sex = r.fresh(2) + 1;
            ASSERT_EQ(a.sex, sex);
            // The draw runs to the count on the first line, not to the names present. For males
            // that is 1..5 over three names, so 4 and 5 must give an empty name.
            int k = r.fresh(sex == 1 ? 5 : 2) + 1;
            const auto& given = sex == 1 ? male : female;
            EXPECT_EQ(a.name, k <= int(given.size()) ? given[k - 1] : "");
            pastend += k > int(given.size());
            EXPECT_EQ(a.fname, family[r.again(4)]);

            int rr = r.fresh(100) + 1;
            // Roll 1 is an elf, 2..4 a dwarf, 5..6 a halfling and the rest human. The editor makes
            // the same draw and then ignores it, so the sequence stays aligned under both rules.
            int race = rr == 1 ? 2 : rr <= 4 ? 3 : rr <= 6 ? 4 : 1;
            ASSERT_EQ(a.race, rules == GenerationRules::editor ? 2 : race);
            r.fresh(100); // job: its table is checked on its own
            // The replay trusts the job from here on, as a table index and to choose the branch,
            // so a bad value has to stop the test.
            ASSERT_TRUE(a.job >= 1 && a.job <= 4);

            if (a.job == 2) {
                int m = r.fresh(100) + 1;
                EXPECT_EQ(a.mtype, m <= 85 ? 1 : m <= 90 ? 2 : m <= 95 ? 3 : 4);
                int age = 15;
                // The magic roll doubles as the first age roll: each roll above 41 adds a year and
                // is rolled again. Rolls of 90, 60 and 30 give magic type 2 and age 17.
                for (; m > 41; ++age)
                    m = r.fresh(100) + 1;
                EXPECT_EQ(a.age, age);
            } else {
                EXPECT_EQ(a.mtype, 0);
                EXPECT_EQ(a.age, 0);
            }
            // These two draws happen for a mage as well, whose armour and helmet are fixed;
            // leaving them out would shift the ability draws.
            r.fresh(100); // armour
            r.fresh(100); // helmet
            for (int i = 0; i < 6; ++i) {
                // The draw adds -2..2 to a base of 4. An elf mage can reach 4 - 1 - 1 - 2 = 0 in
                // the first ability, which is raised to 1.
                int v = 4 + racemods[a.race][i] + jobmods[a.job][i] + r.fresh(5) - 2;
                EXPECT_EQ(a.stats[i], v == 0 ? 1 : v) << "ability " << i;
            }
            r.fresh(100); // first weapon: family
            r.fresh(100); // first weapon: kind
            // The two further weapon draws are made only when this roll is 20 or less, so the
            // alignment draw comes at a different reseed in each case.
            bool second = r.fresh(100) + 1 <= 20;
            if (second) {
                r.fresh(100);
                r.fresh(100);
            }
            EXPECT_NE(a.wp1, 0);
            EXPECT_EQ(a.wp2 != 0, second);
            int x = r.fresh(100);
            EXPECT_EQ(a.align, x < 10 ? 1 : x < 90 ? 2 : 3);
        }
    }
    // Without this the empty-name case could go untested, should none of the clock readings draw
    // past the list.
    EXPECT_GT(pastend, 0) << "no draw fell past the names present";
}

// A count line that promises far more names than the list holds picks a
// name past the end, which reads "", without walking on to the count.
TEST(MakeRandom, ACountBeyondTheListStopsAtItsEnd)
{
    TempRoot root;
    ClockGuard guard;
    root.write("data/malename.txt", crlf({"2147483647", "Adam", "Bram"}));
    root.write("data/fmlname.txt", crlf({"2147483647", "Dana"}));
    root.write("data/fnames.txt", crlf({"2000000000", "Ash"}));
    Stopwatch watch;
    for (std::uint32_t clock = 7000; clock < 7004; ++clock) {
        fixclock(clock);
        TAdven a;
        makerandom(a, GenerationRules::game);
        Replay r(clock);
        int sex = r.fresh(2) + 1;
        // Random(2147483647) ends at 2147483646, so adding 1 still fits an int.
        int k = r.fresh(2147483647) + 1;
        EXPECT_GT(k, 2) << "the clock should draw past the names present";
        EXPECT_EQ(a.name, "");
        // The family list holds one name, so only a draw of 0 finds it.
        EXPECT_EQ(a.fname, r.again(2000000000) == 0 ? "Ash" : "");
        EXPECT_EQ(a.sex, sex);
    }
    // A reader that looped on to the promised count would take about two billion steps per list,
    // far beyond this limit.
    EXPECT_LT(watch.seconds(), 2.0);
}

TEST(MakeRandom, TableBoundaries)
{
    TempRoot root;
    ClockGuard guard;
    root.write("data/malename.txt", crlf({"1", "Solo"}));
    root.write("data/fmlname.txt", crlf({"1", "Una"}));
    root.write("data/fnames.txt", crlf({"1", "Kin"}));

    using G = GenerationRules;
    // No checked field takes the value -1, so it can mark a field that a case leaves open.
    const int any = -1;
    struct Case {
        G rules;
        std::vector<Range> draws;
        int race, job, mtype, age, armor, helmet; // any: not checked
    };
    // The race is given as a roll from 1 and the job as a raw draw from 0, hence r - 1 but plain
    // x.
    auto racejob = [&](G rules, int r, int x, int race, int job) {
        return Case{rules, {{racedraw, r - 1, r - 1}, {jobdraw, x, x}}, race, job, any, any, any, any};
    };
    // A human mage whose magic draw is m, followed by the given age draws.
    auto mage = [&](int m, std::vector<Range> more, int mtype, int age) {
        // Job draws 70..74 make a human a mage, whose magic roll comes at the reseed straight
        // after. Any age rolls take the reseeds that follow.
        std::vector<Range> draws = {human, {jobdraw, 70, 74}, {afterjob, m - 1, m - 1}};
        draws.insert(draws.end(), more.begin(), more.end());
        return Case{G::game, draws, 1, 2, mtype, age, any, any};
    };
    // Armour and helmet draws of a human with the job range given.
    auto gear = [&](int joblo, int jobhi, int ax, int hx, int armor, int helmet) {
        // This layout suits jobs other than mage, where armour and helmet directly follow the job
        // draw.
        return Case{G::game, {human, {jobdraw, joblo, jobhi}, {afterjob, ax, ax}, {afterjob + 1, hx, hx}}, 1, any, any,
            any, armor, helmet};
    };
    // Most cases come in pairs on either side of a table edge: an elf is a warrior at job draw 9
    // and a mage at 10. The closing case gives a mage armour and helmet draws of 0, which would
    // bring a warrior 10 and 10, and still expects 40 and 0. Its magic roll is at most 41, so no
    // age rolls come between.
    const std::vector<Case> cases = {
        racejob(G::game, 1, 9, 2, 1),
        racejob(G::game, 1, 10, 2, 2),
        racejob(G::game, 1, 84, 2, 2),
        racejob(G::game, 1, 85, 2, 3),
        racejob(G::game, 1, 89, 2, 3),
        racejob(G::game, 1, 90, 2, 4),
        racejob(G::game, 2, 79, 3, 1),
        racejob(G::game, 4, 80, 3, 3),
        racejob(G::game, 2, 94, 3, 3),
        racejob(G::game, 4, 95, 3, 4),
        racejob(G::game, 5, 39, 4, 1),
        racejob(G::game, 6, 40, 4, 3),
        racejob(G::game, 5, 44, 4, 3),
        racejob(G::game, 6, 45, 4, 4),
        racejob(G::game, 7, 69, 1, 1),
        racejob(G::game, 100, 70, 1, 2),
        racejob(G::game, 7, 74, 1, 2),
        racejob(G::game, 50, 75, 1, 3),
        racejob(G::game, 7, 94, 1, 3),
        racejob(G::game, 7, 95, 1, 4),
        // The editor draws the race too, then makes every adventurer an elf.
        racejob(G::editor, 50, 19, 2, 1),
        racejob(G::editor, 3, 20, 2, 2),
        racejob(G::editor, 50, 84, 2, 2),
        racejob(G::editor, 50, 85, 2, 3),
        racejob(G::editor, 5, 89, 2, 3),
        racejob(G::editor, 50, 90, 2, 4),

        mage(41, {}, 1, 15),
        mage(42, {{afterjob + 1, 0, 40}}, 1, 16),
        mage(85, {{afterjob + 1, 40, 40}}, 1, 16),
        mage(86, {{afterjob + 1, 0, 40}}, 2, 16),
        mage(90, {{afterjob + 1, 0, 40}}, 2, 16),
        mage(91, {{afterjob + 1, 0, 40}}, 3, 16),
        mage(95, {{afterjob + 1, 0, 40}}, 3, 16),
        mage(96, {{afterjob + 1, 0, 40}}, 4, 16),
        mage(100, {{afterjob + 1, 41, 41}, {afterjob + 2, 0, 40}}, 4, 17),

        gear(0, 69, 39, 94, 10, 10),
        gear(0, 69, 40, 95, 20, 0),
        gear(0, 69, 84, 0, 20, 10),
        gear(0, 69, 85, 99, 30, 0),
        gear(0, 69, 94, 50, 30, 10),
        gear(0, 69, 95, 50, 40, 10),
        gear(75, 94, 0, 94, 10, 10),
        gear(75, 94, 99, 95, 40, 0),
        gear(95, 99, 84, 0, 30, 0),
        gear(95, 99, 85, 0, 40, 0),
        Case{G::game, {human, {jobdraw, 70, 74}, {afterjob, 0, 40}, {afterjob + 1, 0, 0}, {afterjob + 2, 0, 0}}, 1, 2,
            1, 15, 40, 0},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        std::uint32_t clock = clockwith(c.draws);
        // The search has used up reseeds at this reading; fixing the clock again makes generation
        // start at reseed 0.
        fixclock(clock);
        TAdven a;
        makerandom(a, c.rules);
        SCOPED_TRACE("case " + std::to_string(i) + ", clock " + std::to_string(clock));
        const std::pair<int, int> checks[] = {{a.race, c.race}, {a.job, c.job}, {a.mtype, c.mtype}, {a.age, c.age},
            {a.armor, c.armor}, {a.helmet, c.helmet}};
        for (size_t f = 0; f < std::size(checks); ++f) {
            if (checks[f].second == any)
                continue;
            EXPECT_EQ(checks[f].first, checks[f].second) << "field " << f;
        }
    }
}

TEST(MakeRandom, WeaponTableBoundaries)
{
    ClockGuard guard;
    struct Case {
        int job, x, y, weapon;
    };
    // x selects the weapon family and y the kind within it. A warrior with x 74 is still in the
    // first family and with 75 in the second. A cleric gets the second family at any x tried, and
    // a mage's 140 and 230 hold at both ends of y.
    const std::vector<Case> cases = {
        {1, 0, 9, 110},
        {1, 0, 10, 120},
        {1, 74, 24, 120},
        {1, 0, 25, 130},
        {1, 0, 94, 130},
        {1, 0, 95, 140},
        {1, 75, 74, 210},
        {1, 79, 75, 220},
        {1, 75, 80, 230},
        {1, 75, 84, 230},
        {1, 75, 85, 240},
        {1, 80, 89, 310},
        {1, 89, 90, 320},
        {1, 80, 94, 320},
        {1, 80, 95, 330},
        {1, 90, 89, 410},
        {1, 94, 90, 420},
        {1, 95, 9, 510},
        {1, 99, 10, 520},
        {2, 0, 0, 140},
        {2, 29, 99, 140},
        {2, 30, 0, 230},
        {2, 89, 99, 230},
        {2, 90, 89, 510},
        {2, 99, 90, 520},
        {3, 0, 4, 210},
        {3, 99, 5, 220},
        {3, 50, 14, 220},
        {3, 50, 15, 230},
        {3, 50, 29, 230},
        {3, 50, 30, 240},
        {4, 0, 84, 130},
        {4, 84, 85, 140},
        {4, 85, 29, 410},
        {4, 89, 30, 420},
        {4, 90, 94, 510},
        {4, 99, 95, 520},
    };
    for (const auto& c : cases) {
        fixclock(clockwith({{0, c.x, c.x}, {1, c.y, c.y}}));
        EXPECT_EQ(randomweapon(c.job), c.weapon) << "job " << c.job << ", x " << c.x << ", y " << c.y;
    }
}

TEST(MakeRandom, InvariantsOverManyAdventurers)
{
    TempRoot root;
    ClockGuard guard;
    root.write("data/malename.txt", crlf({"1", "Solo"}));
    root.write("data/fmlname.txt", crlf({"3", "Ada", "Bea", "Cai"}));
    root.write("data/fnames.txt", crlf({"2", "Hill", "Marsh"}));
    // Indexed by job, with row 0 empty, like the armour sets below. A set lists what the job may
    // carry in either hand.
    const std::set<int> weapons[5] = {
        {},
        {110, 120, 130, 140, 210, 220, 230, 240, 310, 320, 330, 410, 420, 510, 520},
        {140, 230, 510, 520},
        {210, 220, 230, 240},
        {130, 140, 410, 420, 510, 520},
    };
    const std::set<int> armours[5] = {{}, {10, 20, 30, 40}, {40}, {10, 20, 30, 40}, {30, 40}};

    // Fixed once for both rule sets, so the adventurers differ as the reseeds go on, yet a rerun
    // repeats them exactly and the share checks can't fail by chance.
    fixclock(12345);
    for (auto rules : {GenerationRules::game, GenerationRules::editor}) {
        int races[5] = {}, jobs[5] = {};
        const int total = 3000;
        for (int i = 0; i < total; ++i) {
            SCOPED_TRACE("adventurer " + std::to_string(i));
            TAdven prior;
            if (i % 2) { // a reused record: what generation must clear or keep
                prior.onadven = 1;
                prior.age = 77;
                prior.mtype = 3;
                prior.inguild = 1;
                prior.city = 9;
                prior.fixed = 1;
                prior.reserved = 5;
            }
            TAdven a = prior;
            makerandom(a, rules);
            ASSERT_TRUE(a.race >= 1 && a.race <= 4);
            ASSERT_TRUE(a.job >= 1 && a.job <= 4);
            ++races[a.race];
            ++jobs[a.job];
            if (a.sex == 1)
                EXPECT_EQ(a.name, "Solo");
            else
                EXPECT_TRUE(a.sex == 2 && (a.name == "Ada" || a.name == "Bea" || a.name == "Cai")) << a.name;
            EXPECT_TRUE(a.fname == "Hill" || a.fname == "Marsh");
            if (a.race == 3 || a.race == 4) {
                EXPECT_NE(a.job, 2);
            }
            // The top of 9 is reached by, say, an elf mage's second ability: 4 + 2 + 1 + 2. The
            // bottom is the 0 that is raised to 1.
            for (auto s : a.stats)
                EXPECT_TRUE(s >= 1 && s <= 9) << int(s);
            EXPECT_EQ(weapons[a.job].count(a.wp1), 1u) << a.wp1;
            EXPECT_TRUE(a.wp2 == 0 || weapons[a.job].count(a.wp2)) << a.wp2;
            EXPECT_EQ(armours[a.job].count(a.armor), 1u) << a.armor;
            EXPECT_TRUE(a.helmet == 0 || (a.helmet == 10 && (a.job == 1 || a.job == 3)));
            EXPECT_TRUE(a.align >= 1 && a.align <= 3);
            if (a.job == 2) {
                EXPECT_TRUE(a.mtype >= 1 && a.mtype <= 4);
                // Only magic type 1 covers rolls of 41 or less, which add no year. The other types
                // start at roll 86, so at least one year is added to 15.
                EXPECT_GE(a.age, a.mtype == 1 ? 15 : 16);
            } else {
                // Generation writes these two fields for mages only, so a reused record of another
                // job keeps its old values.
                EXPECT_EQ(a.mtype, prior.mtype);
                EXPECT_EQ(a.age, prior.age);
            }
            // The adventure flag survives generation, while the guild, city, fixed and reserved
            // fields are cleared whatever the record held.
            EXPECT_EQ(a.onadven, prior.onadven);
            EXPECT_EQ(a.inguild, 0);
            EXPECT_EQ(a.city, 0);
            EXPECT_EQ(a.fixed, 0);
            EXPECT_EQ(a.reserved, 0);
        }
        if (rules == GenerationRules::game) {
            // 94 % human, 1 % elf, 3 % dwarf, 2 % halfling
            EXPECT_TRUE(races[1] > 2750 && races[1] < 2900) << races[1];
            EXPECT_TRUE(races[2] > 10 && races[2] < 60) << races[2];
            EXPECT_TRUE(races[3] > 55 && races[3] < 130) << races[3];
            EXPECT_TRUE(races[4] > 30 && races[4] < 95) << races[4];
        } else {
            EXPECT_EQ(races[2], total);
            // 20 % warrior, 65 % mage, 5 % cleric, 10 % thief
            EXPECT_TRUE(jobs[1] > 500 && jobs[1] < 700) << jobs[1];
            // The expected counts here are 600, 1950, 150 and 300.
            EXPECT_TRUE(jobs[2] > 1850 && jobs[2] < 2050) << jobs[2];
            EXPECT_TRUE(jobs[3] > 100 && jobs[3] < 200) << jobs[3];
            EXPECT_TRUE(jobs[4] > 230 && jobs[4] < 370) << jobs[4];
        }
    }
}

TEST(MakeRandom, MissingNameListIsAnInOutError)
{
    TempRoot root;
    ClockGuard guard;
    fixclock(500);
    TAdven a;
    a.fname = "Old";
    // No list exists yet. The sex is drawn before a list is opened, because it decides which one
    // to read, so it is already set when the error comes.
    EXPECT_THROW(makerandom(a), EInOutError);
    EXPECT_EQ(a.name, "haha"); // the given-name list was the first to fail
    EXPECT_TRUE(a.sex == 1 || a.sex == 2);

    root.write("data/malename.txt", crlf({"1", "Solo"}));
    root.write("data/fmlname.txt", crlf({"1", "Una"}));
    TAdven b;
    b.fname = "Old";
    EXPECT_THROW(makerandom(b), EInOutError);
    // An error part way leaves the record half filled: the given name is stored, while the family
    // name and the abilities still have their earlier values.
    EXPECT_EQ(b.name, b.sex == 1 ? "Solo" : "Una");
    EXPECT_EQ(b.fname, "Old");
    EXPECT_EQ(b.stats[0], 0);
}
