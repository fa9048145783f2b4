/*
 * Checks a party's attack and defence totals, the two halves of a bout, whole fights, the death of
 * a single member, and the reading of monster groups from files. The tests share one fixture: hire
 * fills an adventurer slot, stand ties that slot to a member place and a formation cell, and the
 * test then sets the leader, on whom the totals depend. Parameter tables carry the expected
 * results. Tests that involve chance either script the draws or replay a known seed, so the number
 * and order of draws are part of what they pin down.
 */
#include "parties/strength.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "dice.h"
#include "platform/dialogs.h"
#include "platform/errors.h"
#include "platform/random.h"
#include "platform/scripted_dialogs.h"
#include "testutil.h"
#include "world/world.h"

namespace {

// Describes an adventurer by the fields that count in a fight. The default armor 40 and helmet 0
// add nothing: a front-row warrior with hlt 6 has defence 50 + 6 + 10 = 66. A test therefore
// states just what it wants to measure.
struct Member {
    int job = 1;
    std::array<std::uint8_t, 6> stats{}; // str, int, wis, dex, cha, hlt
    int wp1 = 0;
    int wp2 = 0;
    int armor = 40;
    int helmet = 0;
};

// Data members are built before the constructor body runs, so the temporary root and the scripted
// dialogs are in place when initworld is called, and they are still there when clearworld runs in
// the destructor.
class StrengthTest : public ::testing::Test {
protected:
    StrengthTest() { initworld(); }
    ~StrengthTest() override
    {
        // Tests store lambdas here that capture their own locals by reference. One left behind
        // could be called in a later test, when those locals are gone.
        onmainchrdeath = nullptr;
        clearworld();
    }

    // A new adventurer in the next free slot from 1 upwards.
    int hire(const Member& m, const std::string& name = "용사")
    {
        // Slots are handed out in call order, so the first hire of a test is adventurer 1. The
        // loop over 1 and 2 in MonsterStrikeTest counts on that.
        int n = nextadv++;
        TAdven& a = adv(n);
        a.name = name;
        a.city = 3;
        a.inguild = 1;
        a.job = static_cast<std::uint8_t>(m.job);
        a.stats = m.stats;
        a.wp1 = m.wp1;
        a.wp2 = m.wp2;
        a.armor = m.armor;
        a.helmet = m.helmet;
        return n;
    }

    // Puts an adventurer on a member place and a formation cell (0 = no cell).
    static void stand(TParty& p, int place, int cell, int advnum)
    {
        // The two arrays point in different directions: members goes from place to adventurer,
        // formation from cell to place. Cells 1 to 3 are the front row, 4 to 6 the middle and 7 to
        // 9 the rear. The leader is not set here.
        p.members[place] = advnum;
        if (cell != 0)
            p.formation[cell] = place;
    }

    // Prepares party 1 in city 3, the city that hire gives its adventurers. The test has to set
    // the leader itself, since a leader number of 0 lifts the charisma limit and would hide its
    // effect.
    TParty& newparty(const std::string& name = "은빛 매")
    {
        TParty& p = party(1);
        p.inuse = true;
        p.city = 3;
        p.name = name;
        return p;
    }

    // Two warriors in front with defence 150 and attack 150.
    TParty& evenparty()
    {
        TParty& p = newparty();
        // Each warrior has attack 50 + 8 + 7 + 10 = 75 from str, hlt and the front row, and
        // defence 50 + 7 + 10 + 8 = 75, where the last 8 comes from armor 10 with helmet 10.
        // Charisma 9 is above the member count of two, so the leader does not cut the totals.
        Member w{.job = 1, .stats = {8, 0, 0, 0, 9, 7}, .armor = 10, .helmet = 10};
        stand(p, 1, 1, hire(w, "가람"));
        stand(p, 2, 2, hire(w, "나래"));
        p.leader = p.members[1];
        return p;
    }

    std::vector<std::string> messages() const { return port.texts("message"); }

    TempRoot root;
    ScriptedDialogs port;
    // Must stay below port: it is built from it and, as members are destroyed in reverse order, it
    // is gone before port is.
    DialogScope scope{port};
    int nextadv = 1;
};

// One member alone and its own leader: the formation row picks the position
// bonus and the weapon's value.
struct RowCase {
    const char* label;
    Member member;
    int cell; // 0: stands on no cell
    int pap;
    int pdp;
};

class StrengthRowTest : public StrengthTest, public ::testing::WithParamInterface<RowCase> {};

TEST_P(StrengthRowTest, MemberValuesFollowItsFormationRow)
{
    const RowCase& c = GetParam();
    TParty& p = newparty();
    Member m = c.member;
    // For a party of one, a leader with charisma 5 sets no limit, so the totals are the member's
    // own values.
    m.stats[4] = 5; // charisma
    stand(p, 1, c.cell, hire(m));
    p.leader = p.members[1];
    EXPECT_EQ(pap(p), c.pap);
    EXPECT_EQ(pdp(p), c.pdp);
}

// The warrior's str 5 and hlt 6 make the 11 in its attack. The mage's int 6 and wis 4 make 10,
// which is why its attack lies 10 above its defence in both rows tested.
const Member warrior{.job = 1, .stats = {5, 0, 0, 0, 0, 6}, .wp1 = 110};
const Member mage{.job = 2, .stats = {0, 6, 4, 0, 0, 0}};
const Member thief{.job = 4, .stats = {0, 0, 3, 7, 0, 0}, .wp1 = 410};

// Takes the member by value, as do the two helpers below, so the shared constants keep their
// values and one table row cannot affect the next.
Member with(Member m, int wp1, int wp2 = 0)
{
    m.wp1 = wp1;
    m.wp2 = wp2;
    return m;
}

Member wearing(Member m, int armor, int helmet)
{
    m.armor = armor;
    m.helmet = helmet;
    return m;
}

Member asjob(Member m, int job)
{
    m.job = job;
    return m;
}

// Most rows change one thing about the front-row warrior and show what it is worth. Weapon 110
// counts 10, so a code outside the table gives 81 - 10 = 71. Jobs 0 and 5 lose the 11 from
// abilities and the 10 for the row, 81 - 21 = 60, but in defence just the row, 66 - 10 = 56.
// Moving back lowers a warrior from 81 to 74 and 69, while the mage gains 30 by leaving the front.
INSTANTIATE_TEST_SUITE_P(Rows, StrengthRowTest,
    ::testing::Values(RowCase{"warrior_front", warrior, 1, 81, 66}, // 50 + 10 + 11 + 10
        RowCase{"warrior_middle", warrior, 5, 74, 64}, RowCase{"warrior_rear", warrior, 9, 69, 62},
        RowCase{"warrior_on_no_cell_counts_as_rear", warrior, 0, 69, 62}, RowCase{"mage_front", mage, 2, 50, 40},
        RowCase{"mage_middle", mage, 6, 80, 70}, RowCase{"thief_bow_front", thief, 3, 64, 55},
        RowCase{"thief_bow_rear", thief, 8, 80, 69},
        RowCase{"priest_middle", Member{.job = 3, .stats = {4, 0, 3, 0, 0, 0}, .wp1 = 210}, 4, 71, 57},
        RowCase{"better_second_weapon", with(warrior, 140, 130), 1, 79, 66},
        RowCase{"units_digit_ignored", with(warrior, 115), 1, 81, 66},
        RowCase{"kind_outside_table", with(warrior, 150), 1, 71, 66},
        RowCase{"family_outside_table", with(warrior, 610), 1, 71, 66},
        RowCase{"empty_table_entry", with(warrior, 340), 1, 71, 66},
        RowCase{"negative_code", with(warrior, -110), 1, 71, 66},
        RowCase{"job_0_has_no_bonus", asjob(warrior, 0), 1, 60, 56},
        RowCase{"job_5_has_no_bonus", asjob(warrior, 5), 1, 60, 56},
        RowCase{"armor_10_and_helmet", wearing(warrior, 10, 10), 1, 81, 74},
        RowCase{"armor_20_helmet_below_10", wearing(warrior, 20, 5), 1, 81, 70},
        RowCase{"armor_30_helmet_20", wearing(warrior, 30, 20), 1, 81, 70},
        RowCase{"armor_outside_table", wearing(warrior, 99, 0), 1, 81, 66}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(StrengthTest, SumsOfAbilitiesSkipEmptyPlaces)
{
    TParty& p = newparty();
    // Place 2 stays empty between the two members, so a sum that stopped at the first gap would
    // miss the second one.
    stand(p, 1, 1, hire({.job = 4, .stats = {1, 2, 3, 4, 5, 6}}));
    stand(p, 3, 2, hire({.job = 1, .stats = {7, 1, 2, 3, 4, 5}}));
    p.leader = p.members[1];
    // All six stats of both members count: 21 + 22.
    EXPECT_EQ(pip(p), 43);
    // Twice the int of both members, plus the leader's charisma counted once: 4 + 5 + 2 = 11.
    EXPECT_EQ(spip(p), 2 * 2 + 5 + 2 * 1);
    // The str and wis of both members: 4 + 9 = 13.
    EXPECT_EQ(tpip(p), (1 + 3) + (7 + 2));

    // With no members the totals have to come out as 0, without a division by the member count.
    TParty& none = party(2);
    EXPECT_EQ(pip(none), 0);
    EXPECT_EQ(pap(none), 0);
    EXPECT_EQ(pdp(none), 0);
}

// Nine priests, three per row: attack 198 + 195 + 189 = 582, defence
// 189 + 186 + 180 = 555 before the leader's charisma limit.
struct CharismaCase {
    const char* label;
    // A negative value selects leader number 0; it is never stored, as stats are unsigned.
    int charisma;
    bool outsider; // the leader is no member
    int pap;
    int pdp;
};

class CharismaTest : public StrengthTest, public ::testing::WithParamInterface<CharismaCase> {};

TEST_P(CharismaTest, LeaderCharismaLimitsALargeParty)
{
    const CharismaCase& c = GetParam();
    TParty& p = newparty();
    // Place and cell share a number here, so the loop fills the three rows in order. A priest has
    // attack 50 + 4 + 4 = 58 and defence 50 + 2 + 3 = 55, and its row adds 8, 7 or 5 to both. The
    // front row thus attacks with 3 * 66 = 198.
    for (int place = 1; place <= 9; ++place)
        stand(p, place, place, hire({.job = 3, .stats = {4, 0, 4, 2, 9, 3}}));
    if (c.charisma < 0) {
        p.leader = 0;
    } else if (c.outsider) {
        // This leader gets slot 10 and no member place, which shows that the limit follows the
        // leader number and not membership.
        p.leader = hire({.job = 1, .stats = {0, 0, 0, 0, static_cast<std::uint8_t>(c.charisma), 0}});
    } else {
        p.leader = p.members[1];
        adv(p.leader).stats[4] = static_cast<std::uint8_t>(c.charisma);
    }
    EXPECT_EQ(pap(p), c.pap);
    EXPECT_EQ(pdp(p), c.pdp);
}

// With less charisma than members, the total becomes the whole-number average times charisma: 582
// / 9 = 64, then 64 * 3 = 192. The remainder is dropped before the multiplication; the other
// order, 582 * 3 / 9, would give 194. From charisma 9 upwards the nine members count in full.
INSTANTIATE_TEST_SUITE_P(Leaders, CharismaTest,
    ::testing::Values(CharismaCase{"charisma_3", 3, false, 64 * 3, 61 * 3},
        CharismaCase{"charisma_8", 8, false, 64 * 8, 61 * 8},
        CharismaCase{"charisma_9_keeps_whole", 9, false, 582, 555},
        CharismaCase{"charisma_above_9_keeps_whole", 12, false, 582, 555},
        CharismaCase{"leader_who_left_still_limits", 3, true, 64 * 3, 61 * 3},
        CharismaCase{"no_leader_number_means_no_limit", -1, false, 582, 555}),
    [](const auto& info) { return std::string(info.param.label); });

// Two warriors and a mage in front: attack 79 + 66 + 50 = 195 and defence
// 78 + 74 + 51 = 203 before the item. The item's total bonus comes after the
// charisma limit; the book's bonus per mage comes before it.
struct ItemCase {
    int item;
    int charisma;
    int pap;
    int pdp;
};

class ItemTest : public StrengthTest, public ::testing::WithParamInterface<ItemCase> {};

TEST_P(ItemTest, CarriedItemChangesTheTotals)
{
    const ItemCase& c = GetParam();
    TParty& p = newparty();
    std::uint8_t cha = static_cast<std::uint8_t>(c.charisma);
    // Weapon 110 makes the first warrior's attack 50 + 9 + 10 + 10 = 79. The mage pays 10 for
    // standing in front: 50 + 10 - 10 = 50.
    stand(p, 1, 1, hire({.job = 1, .stats = {4, 0, 0, 5, cha, 5}, .wp1 = 110, .armor = 10, .helmet = 10}));
    stand(p, 2, 2, hire({.job = 1, .stats = {3, 0, 0, 3, 0, 3}, .armor = 10, .helmet = 10}));
    stand(p, 3, 3, hire({.job = 2, .stats = {0, 6, 4, 2, 0, 1}, .armor = 10, .helmet = 10}));
    p.leader = p.members[1];
    p.item = c.item;
    EXPECT_EQ(pap(p), c.pap);
    EXPECT_EQ(pdp(p), c.pdp);
}

// Charisma 3 covers all three members; with 2, the limit gives 195 / 3 * 2 = 130. Item 3 adds 10
// for the one mage before that, so (195 + 10) / 3 = 68 and 68 * 2 = 136. Item 5 adds its 100
// afterwards: 130 + 100 = 230. Item 4 takes a fifth of the defence, rounded down, times six: 203 /
// 5 * 6 = 240, or 134 / 5 * 6 = 156 once the limit has been applied.
INSTANTIATE_TEST_SUITE_P(Items, ItemTest,
    ::testing::Values(ItemCase{0, 3, 195, 203}, ItemCase{1, 3, 195, 203}, ItemCase{2, 3, 195, 212},
        ItemCase{3, 3, 205, 203}, ItemCase{4, 3, 195, 240}, ItemCase{5, 3, 295, 203}, ItemCase{6, 3, 345, 203},
        ItemCase{7, 3, 195, 223}, ItemCase{8, 3, 315, 203}, ItemCase{9, 3, 195, 203}, ItemCase{3, 2, 68 * 2, 67 * 2},
        ItemCase{4, 2, 65 * 2, 134 / 5 * 6}, ItemCase{5, 2, 65 * 2 + 100, 67 * 2},
        ItemCase{7, 2, 65 * 2, 67 * 2 + 20}));

// Defence 150 against the group's attack, dice r1 (party) then r2 (group).
struct StrikeCase {
    int attack;
    int r1;
    int r2;
    int deaths;
    bool survives;
};

class MonsterStrikeTest : public StrengthTest, public ::testing::WithParamInterface<StrikeCase> {};

TEST_P(MonsterStrikeTest, EveryHundredPointsOfDifferenceCostsAMember)
{
    const StrikeCase& c = GetParam();
    TParty& p = evenparty();
    // The table below is worked out against this value, so a changed defence formula stops the
    // test here instead of showing up as wrong death counts.
    ASSERT_EQ(pdp(p), 150);
    TMonster group;
    group.attack = c.attack;
    setdice({c.r1, c.r2});
    EXPECT_EQ(monsterstrikes(p, group), c.survives);
    int alive = 0;
    for (int n : {1, 2})
        alive += adv(n).isempty() ? 0 : 1;
    EXPECT_EQ(alive, 2 - c.deaths);
    // Each death has its own message, and a wiped-out party adds one more.
    EXPECT_EQ(port.of("message").size(), size_t(c.deaths + (c.survives ? 0 : 1)));
    EXPECT_EQ(p.inuse, c.survives);
}

// At equal dice, attack 249 is 99 ahead and costs nobody, while 250 is 100 ahead and costs one. A
// negative difference costs nobody either: 150 + 1 - 150 - 100 = -99. Attack 900 is 750 ahead, yet
// the deaths end with the two members there are.
INSTANTIATE_TEST_SUITE_P(Dice, MonsterStrikeTest,
    ::testing::Values(StrikeCase{230, 10, 80, 1, true}, // 230 + 80 - 150 - 10 = 150
        StrikeCase{230, 50, 20, 0, true},               // 50 short of 100
        StrikeCase{249, 1, 1, 0, true}, StrikeCase{250, 1, 1, 1, true}, StrikeCase{100, 1, 100, 0, true},
        StrikeCase{150, 100, 1, 0, true}, StrikeCase{350, 1, 1, 2, false}, StrikeCase{900, 1, 1, 2, false}));

// The party wins when its attack and die reach the group's defence and die.
TEST_F(StrengthTest, PartyStrikesWinsOnEqualOrBetterTotal)
{
    TParty& p = evenparty();
    int attack = pap(p);
    // With attack 150 and a defence 49 above it, 150 + 50 just reaches 199 + 1. At 100 above, even
    // the best dice fall short: 150 + 100 against 250 + 1.
    struct {
        int defenseabove;
        int r3, r4;
        bool wins;
    } cases[] = {{49, 50, 1, true}, {49, 49, 1, false}, {0, 1, 1, true}, {0, 1, 2, false}, {-5, 1, 100, false},
        {99, 100, 1, true}, {100, 100, 1, false}};
    for (const auto& c : cases) {
        TMonster group;
        group.defense = attack + c.defenseabove;
        setdice({c.r3, c.r4});
        EXPECT_EQ(partystrikes(p, group), c.wins) << c.defenseabove << " " << c.r3 << " " << c.r4;
    }
    // A strike by the party shows nothing by itself, won or lost.
    EXPECT_TRUE(port.calls.empty());
}

TEST_F(StrengthTest, FightWonSpreadsTheRumourAndAddsFame)
{
    TParty& p = evenparty();
    fame[1] = 5;
    fame[2] = 1;
    // Attack 0 cannot get 100 ahead of defence 150, and defence 0 falls to any dice, so the first
    // bout wins whatever the seed. The seed serves to count the draws, and seedafter has to be
    // asked before fight moves the generator on.
    setrandseed(77);
    std::uint32_t after = seedafter(4);
    EXPECT_TRUE(fight(p, "고블린", 0, 0, 7));
    EXPECT_EQ(randseed(), after) << "one bout draws four dice";
    EXPECT_EQ(messages(), std::vector<std::string>{"파티 은빛 매이 모험 도중 고블린(들)을 격퇴했다는 소문입니다."});
    EXPECT_EQ(fame[1], 12);
    EXPECT_EQ(fame[2], 1);
}

// Attack 120 cannot hurt defence 150; defence 200 against attack 150 falls
// only to a party die 50 or more above the group's.
TEST_F(StrengthTest, FightGoesOnUntilABoutIsWon)
{
    TParty& p = evenparty();
    ASSERT_EQ(pap(p), 150);
    ASSERT_EQ(pdp(p), 150);
    // A seed whose first winning bout is the third or later.
    int bouts = 0;
    std::uint32_t seed = 0;
    // After the inner loop, bouts is the number of the first winning bout for the seed just tried.
    // If that is below 3, the next seed gets its turn.
    while (bouts < 3) {
        setrandseed(++seed);
        // Replays the bouts with the generator alone. The first two draws are the group's strike,
        // which cannot cost a member, as 120 + 100 - 150 - 1 = 69. They still have to be drawn, or
        // the later dice would be out of step. Random starts at 0 and a die at 1, but that offset
        // cancels in r3 - r4.
        for (bouts = 1;; ++bouts) {
            Random(100);
            Random(100);
            int r3 = Random(100), r4 = Random(100);
            if (r3 - r4 >= 50)
                break;
        }
    }
    // The generator now stands right behind the winning bout, which is the state fight must leave
    // when it starts from the same seed.
    std::uint32_t end = randseed();
    setrandseed(seed);
    EXPECT_TRUE(fight(p, "오우거", 120, 200, 3));
    EXPECT_EQ(randseed(), end) << "expected " << bouts << " bouts";
    EXPECT_EQ(p.membercount(), 2);
    EXPECT_EQ(messages().size(), 1u);
    EXPECT_EQ(fame[1], 3);
}

// Dice from 1 to 100 can shift a comparison by 99 at most, while the group needs a lead of 100 to
// cost a member and the party would need 100 to win. Such a fight would go round forever, so it
// has to be recognised before the first roll. The party survives it, hence true, but gains no
// fame.
TEST_F(StrengthTest, AFightNoBoutCanDecideEndsAtOnce)
{
    TParty& p = evenparty();
    setrandseed(12345);
    std::uint32_t before = randseed();
    // Attack pdp costs no member, defence pap + 100 is never beaten.
    EXPECT_TRUE(fight(p, "골렘", pdp(p), pap(p) + 100, 40));
    EXPECT_EQ(randseed(), before); // not a single die
    EXPECT_EQ(messages(), std::vector<std::string>{"파티 은빛 매은(는) 골렘(들)을 이기지 못하고 물러났습니다."});
    EXPECT_EQ(fame[1], 0);
    EXPECT_EQ(p.membercount(), 2);
    EXPECT_TRUE(p.inuse);
}

TEST_F(StrengthTest, ANearlyEndlessFightIsDecidedByTheDice)
{
    // Defence pap + 99 falls only to the party's 100 against the group's 1:
    // one bout in 10000, so the fight runs for thousands of bouts, yet it
    // ends in a victory, never in a withdrawal.
    TParty& p = evenparty();
    setrandseed(12345);
    std::uint32_t seed = randseed();
    EXPECT_TRUE(fight(p, "골렘", pdp(p), pap(p) + 99, 40));
    EXPECT_EQ(messages(), std::vector<std::string>{"파티 은빛 매이 모험 도중 골렘(들)을 격퇴했다는 소문입니다."});
    EXPECT_EQ(fame[1], 40);
    EXPECT_EQ(p.membercount(), 2);
    // Counts the draws by stepping the generator's recurrence, modulo 2^32, from the starting seed
    // to the one fight left behind. The cap keeps the loop finite if that seed is not met.
    int draws = 0;
    while (seed != randseed() && draws < 10000000) {
        seed = seed * multiplier + 1u;
        ++draws;
    }
    // A bout in which nobody dies takes four dice, so a remainder would mean a bout broken off
    // halfway or an extra draw.
    EXPECT_EQ(draws % 4, 0);
    EXPECT_GT(draws / 4, 1000) << "bouts";
}

TEST_F(StrengthTest, FightLostWipesThePartyOut)
{
    TParty& p = evenparty();
    fame[1] = 4;
    // The difference is 1000 + 1 - 150 - 1 = 850, enough for eight deaths, so both members die and
    // the wipe-out message comes third. Defence 0 would fall to any dice, but the group strikes
    // first and the party does not get its turn, so fame stays at 4.
    setdice({1, 1});
    EXPECT_FALSE(fight(p, "드래곤", 1000, 0, 500));
    auto texts = messages();
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[2], "파티 은빛 매이(가) 전멸했습니다.");
    EXPECT_EQ(fame[1], 4);
    EXPECT_FALSE(p.inuse);
}

TEST_F(StrengthTest, GroupValuesAtTheTopOfTheIntegerRangeDoNotWrap)
{
    // The largest attack costs every member at the first bout; before, the
    // sums wrapped round and the party beat the group unharmed.
    root.write("data/monster/giant.txt", crlf({"1", "거인", "2147483647", "2147483647", "2147483647"}));
    TMonster group;
    group.loadmonster("monster\\giant.txt");
    TParty& p = evenparty();
    // Adding even the smallest die to 2147483647 leaves the range of a 32-bit int, so the
    // comparison has to be made without forming that sum in one.
    EXPECT_FALSE(fight(p, group));
    EXPECT_EQ(p.membercount(), 0);
    EXPECT_EQ(fame[1], 0);
}

TEST_F(StrengthTest, FameFromWonFightsStopsAtTheTopOfTheRange)
{
    // A script's or a monster file's fame can be the largest number: the
    // second win used to wrap the guild's fame round to below zero.
    TParty& p = evenparty();
    fame[1] = 5;
    for (int win = 0; win < 2; ++win)
        EXPECT_TRUE(fight(p, "임프", 0, 0, std::numeric_limits<int>::max()));
    // The first win already reaches the limit, as 5 plus the largest number is cut off there; the
    // second has to leave it unchanged.
    EXPECT_EQ(fame[1], std::numeric_limits<int>::max());
}

// Members in places 1, 4 and 7; R(3) picks the 1st, 2nd or 3rd of them.
struct KillCase {
    // Counted from 0 over the occupied places: draw 1 means place 4, whatever cell that member
    // stands on.
    int draw;
    int leaderplace;
    int deadplace;
    int newleaderplace;
};

class KillOneTest : public StrengthTest, public ::testing::WithParamInterface<KillCase> {};

TEST_P(KillOneTest, VictimDiesAndLeadershipPasses)
{
    const KillCase& c = GetParam();
    TParty& p = newparty();
    stand(p, 1, 5, hire({}, "일호"));
    stand(p, 4, 1, hire({}, "사호"));
    stand(p, 7, 9, hire({}, "칠호"));
    // Maps a place to its cell, as set by the three stand calls above. The cells are not in the
    // order of the places, so a victim picked by cell would be the wrong one.
    const int cells[10] = {0, 5, 0, 0, 1, 0, 0, 9, 0, 0};
    // A copy, because killone sets the victim's place to 0. The name below is copied for the same
    // reason: the victim's record is emptied.
    auto members = p.members;
    p.leader = members[c.leaderplace];
    int victim = members[c.deadplace];
    std::string name = adv(victim).name;
    setdraws({{3, c.draw}});
    killone(p);

    EXPECT_EQ(messages(), std::vector<std::string>{name + "이(가) 모험 도중 사망했습니다."});
    EXPECT_TRUE(adv(victim).isempty());
    EXPECT_EQ(adv(victim).city, 0);
    EXPECT_EQ(p.members[c.deadplace], 0);
    EXPECT_EQ(p.cellof(c.deadplace), -1);
    for (int place : {1, 4, 7})
        if (place != c.deadplace) {
            EXPECT_EQ(p.members[place], members[place]);
            EXPECT_EQ(p.cellof(place), cells[place]);
        }
    EXPECT_EQ(p.leader, members[c.newleaderplace]);
    EXPECT_TRUE(p.inuse);
}

// A leader who dies is followed by the member in the lowest place left: place 4 after place 1, and
// place 1 after place 4 or 7. When somebody else dies, the leader stays.
INSTANTIATE_TEST_SUITE_P(Victims, KillOneTest,
    ::testing::Values(
        KillCase{0, 1, 1, 4}, KillCase{1, 1, 4, 1}, KillCase{2, 1, 7, 1}, KillCase{1, 4, 4, 1}, KillCase{2, 7, 7, 1}));

TEST_F(StrengthTest, LastMemberDeathWipesThePartyOut)
{
    TParty& p = newparty("붉은 늑대단");
    int only = hire({}, "마루");
    stand(p, 6, 3, only);
    p.leader = only;
    // The flag and the item are set so that the checks below can see the wipe-out reset them.
    p.setonadven(true);
    p.item = 6;
    killone(p);
    EXPECT_EQ(messages(),
        (std::vector<std::string>{"마루이(가) 모험 도중 사망했습니다.", "파티 붉은 늑대단이(가) 전멸했습니다."}));
    EXPECT_FALSE(p.inuse);
    EXPECT_FALSE(p.onadven);
    EXPECT_EQ(p.name, noname);
    EXPECT_EQ(p.membercount(), 0);
    EXPECT_EQ(p.formation, (std::array<int, 10>{}));
    EXPECT_EQ(p.leader, 0);
    EXPECT_EQ(p.item, 0);
    EXPECT_TRUE(adv(only).isempty());
}

TEST_F(StrengthTest, MainCharacterDeathEndsTheGame)
{
    root.write("data/common/death.txt", crlf({"&start", "모든 것이 끝났다.", "&end"}));
    TParty& p = newparty();
    int other = hire({}, "동료");
    int hero = hire({}, "주인공");
    // The number and the pointer have to name the same slot, or the death and the checks on
    // mainchr would concern different adventurers.
    mainchrnum = hero;
    mainchr = advs[hero];
    stand(p, 1, 1, other);
    stand(p, 2, 4, hero);
    p.leader = hero;
    p.setonadven(true);
    int endings = 0;
    size_t announcedbefore = 0;
    onmainchrdeath = [&] {
        ++endings;
        // Records how many announcements exist at the moment of the callback; 1 means that the
        // ending text came first.
        announcedbefore = port.of("announce").size();
    };
    // Index 1 of the two members is place 2, the hero.
    setdraws({{2, 1}});
    killone(p);

    auto announced = port.of("announce");
    ASSERT_EQ(announced.size(), 1u);
    EXPECT_EQ(announced[0].caption, "엔딩");
    EXPECT_EQ(endings, 1);
    EXPECT_EQ(announcedbefore, 1u) << "the ending shows before the game closes";
    EXPECT_EQ(mainchr->onadven, 0);
    EXPECT_EQ(mainchr->name, "주인공");
    EXPECT_TRUE(messages().empty());
    // The party itself is left as it stood, bar the cell.
    EXPECT_EQ(p.members[2], hero);
    EXPECT_EQ(p.cellof(2), -1);
    EXPECT_EQ(p.leader, hero);
    EXPECT_TRUE(p.inuse);
    EXPECT_EQ(adv(other).onadven, 1);
}

// After the main character has died nobody else dies in the same strike.
TEST_F(StrengthTest, StrikeStopsAtTheMainCharacterDeath)
{
    root.write("data/common/death.txt", crlf({"&start", "끝", "&end"}));
    TParty& p = evenparty();
    mainchrnum = p.members[1];
    mainchr = advs[mainchrnum];
    int endings = 0;
    onmainchrdeath = [&] { ++endings; };
    TMonster group;
    group.attack = 350; // two losses
    // Both dice come out as 1, so (350 + 1 - 150 - 1) / 100 = 2 members should fall. The third
    // draw takes place 1, the main character, and there the strike ends: it returns false, draws
    // no second victim and leaves the member in place 2 alive.
    setdraws({{100, 0}, {100, 0}, {2, 0}});
    EXPECT_FALSE(monsterstrikes(p, group));
    EXPECT_EQ(endings, 1);
    EXPECT_EQ(port.of("announce").size(), 1u);
    EXPECT_TRUE(messages().empty());
    EXPECT_FALSE(adv(p.members[2]).isempty());
}

TEST_F(StrengthTest, KillOneLeavesAnEmptyOrUnusedPartyAlone)
{
    TParty& idle = party(5);
    // This party has a member and a leader but inuse is not set, so that flag alone must stop
    // killone.
    stand(idle, 1, 1, hire({}, "쉬는이"));
    idle.leader = idle.members[1];
    TParty& empty = party(6);
    empty.inuse = true;
    setrandseed(99);
    killone(idle);
    EXPECT_EQ(randseed(), 99u); // a party not in use draws nothing
    // Worked out from seed 99, which the idle party left untouched, and before the next call moves
    // it on.
    std::uint32_t onedraw = seedafter(1);
    killone(empty);
    EXPECT_EQ(randseed(), onedraw); // an empty party still draws its die
    EXPECT_TRUE(port.calls.empty());
    EXPECT_EQ(idle.members[1], 1);
    EXPECT_FALSE(adv(1).isempty());
}

// The number of groups comes first, then four lines for each: name, attack, defence and fame.
// Blanks or a tab before a number are skipped and words after a space ignored, so the second
// attack reads as 200. A name keeps its trailing space.
const std::string threegroups
    = crlf({"3", "오크", "120", "80", "5", "트롤 ", " 200 또는 그 이상", "150", "12", "와이번", "300", "\t250", "30"});

TEST_F(StrengthTest, LoadMonsterTakesTheDrawnGroup)
{
    root.write("data/monster/mix.txt", threegroups);
    struct {
        int draw;
        const char* name;
        int attack, defense, fame;
    } cases[] = {{0, "오크", 120, 80, 5}, {1, "트롤 ", 200, 150, 12}, {2, "와이번", 300, 250, 30}};
    for (const auto& c : cases) {
        TMonster group;
        setdraws({{3, c.draw}});
        group.loadmonster("monster\\mix.txt");
        EXPECT_EQ(group.name, c.name);
        EXPECT_EQ(group.attack, c.attack);
        EXPECT_EQ(group.defense, c.defense);
        EXPECT_EQ(group.fame, c.fame);
    }
}

TEST_F(StrengthTest, LoadMonsterPastTheEndGivesAnEmptyGroup)
{
    root.write("data/monster/short.txt", crlf({"3", "박쥐", "10", "10", "1"}));
    TMonster group;
    // Asks for the third group of a file that holds one. The lines that are not there read as an
    // empty text and zeros, without an error.
    setdraws({{3, 2}});
    group.loadmonster("monster\\short.txt");
    EXPECT_EQ(group.name, "");
    EXPECT_EQ(group.attack, 0);
    EXPECT_EQ(group.defense, 0);
    EXPECT_EQ(group.fame, 0);
}

TEST_F(StrengthTest, MissingMonsterFileGivesTheNoneGroup)
{
    TMonster group;
    // Old values are put in so that the checks can tell a reset group from one that was simply
    // left alone.
    group.name = "남은 이름";
    group.attack = group.defense = group.fame = 9;
    setrandseed(4);
    group.loadmonster("monster\\nothere.txt");
    EXPECT_EQ(randseed(), 4u) << "nothing is drawn";
    EXPECT_EQ(group.name, "None");
    EXPECT_EQ(group.attack, 0);
    EXPECT_EQ(group.defense, 0);
    EXPECT_EQ(group.fame, 0);

    // With attack and defence 0 this group cannot cost a member and is beaten in the first bout,
    // and its fame of 0 leaves the 2 as it was.
    TParty& p = evenparty();
    fame[1] = 2;
    EXPECT_TRUE(fight(p, group));
    EXPECT_EQ(messages(), std::vector<std::string>{"파티 은빛 매이 모험 도중 None(들)을 격퇴했다는 소문입니다."});
    EXPECT_EQ(fame[1], 2);
}

TEST_F(StrengthTest, LoadMonsterBadNumberIsAnInputError)
{
    // Letters joined to the digits, as in 1x0, are an error, unlike words that follow after a
    // space.
    const std::string files[] = {
        crlf({"셋", "오크", "1", "1", "1"}),
        crlf({"1", "오크", "1x0", "1", "1"}),
        crlf({"2", "오크", "1", "강함", "1", "트롤", "1", "1", "1"}), // a dropped group still is read
        crlf({"2000000000", "오크", "1", "1", "1"}),                  // a count no file holds
        crlf({"-3", "오크", "1", "1", "1"}),
    };
    for (const auto& bytes : files) {
        root.write("data/monster/bad.txt", bytes);
        TMonster group;
        // Picks the second group of the two-group file, so the bad number there sits in the group
        // that is passed over.
        setdraws({{2, 1}});
        EXPECT_THROW(group.loadmonster("monster\\bad.txt"), EInOutError) << bytes;
    }
    try {
        TMonster group;
        group.loadmonster("monster\\bad.txt");
        ADD_FAILURE() << "no error";
    } catch (const EInOutError& e) {
        EXPECT_NE(std::string(e.what()).find("bad.txt, line 1"), std::string::npos) << e.what();
    }
}

} // namespace
