/*
 * Checks the rules for making, filling, naming, arranging and disbanding parties through plain
 * function calls, with no window open. Each test starts from the fixture's two-city world, marks
 * parties as in use by writing their fields, and then compares the party records afterwards.
 * Questions to the player go to a scripted port: a test queues the answers in picks or inputs
 * before the call and reads the recorded calls back by kind.
 */
#include "parties/partysetup.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "expeditions/commandwindow.h"
#include "parties/partyunit.h"
#include "parties/strength.h"
#include "platform/scripted_dialogs.h"
#include "world/world.h"

namespace {

// Guild members 1..6 in city 1 (adventurer 1 the main character), member 7
// in city 2, adventurer 8 in city 1 but not in the guild.
class PartySetup : public ::testing::Test {
protected:
    // Declared before scope, which takes it: members are built in this order and destroyed in
    // reverse, so the port outlives the scope.
    ScriptedDialogs port;
    DialogScope scope{port};

    void SetUp() override
    {
        initworld();
        citycount = 2;
        curcity = 1;
        mainchrnum = 1;
        for (int a = 1; a <= 8; ++a) {
            adv(a).name = "adv" + std::to_string(a);
            adv(a).city = a == 7 ? 2 : 1;
            adv(a).inguild = a == 8 ? 0 : 1;
            adv(a).stats = {10, 10, 10, 10, 10, 10};
            if (a <= 7)
                guildmembers[1][a + 10] = a; // positions need not start at 1
        }
    }
    void TearDown() override { clearworld(); }
};

TEST_F(PartySetup, GuildListsShowMembersOfTheCityAndEveryPartyInUse)
{
    std::vector<int> members;
    for (const auto& line : guildmembersin(1))
        members.push_back(line.adv);
    // Adventurer 7 drops out for being in city 2, adventurer 8 for having no guild position.
    EXPECT_EQ(members, (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(guildmembersin(2).size(), 1u);
    // A line keeps the guild position and not its index: adventurer 7 was put at 7 + 10 = 17.
    EXPECT_EQ(guildmembersin(2)[0].position, 17);

    party(2).inuse = true;
    party(2).city = 2;
    party(5).inuse = true;
    party(5).city = 1;
    // Parties come back in ascending number whatever their city, here one in each.
    EXPECT_EQ(partiesinuse(), (std::vector<int>{2, 5}));
    EXPECT_EQ(memberline(1), "adv1(*)");
    EXPECT_EQ(memberline(2), "adv2");
}

TEST_F(PartySetup, NewPartyTakesTheLowestFreeSlotWithItsLeaderInPlaceOne)
{
    // Parties 1 and 3 are taken, which leaves 2 as the lowest free slot.
    party(1).inuse = true;
    party(1).city = 1;
    party(1).addmember(2);
    party(3).inuse = true;

    port.picks = {2}; // adv1(*), adv3, adv4, ...: the third line is adv4
    int n = newparty(1);
    ASSERT_EQ(n, 2);
    ASSERT_EQ(port.of("message").size(), 1u);
    EXPECT_EQ(port.of("message")[0].text, "새로운 파티의 리더가 될 캐릭터를 선택해 주십시오.");
    // Only free guild members of the city are offered: not adv2 (in party 1),
    // not adv7 (elsewhere), not adv8 (not in the guild).
    EXPECT_EQ(port.of("pick")[0].lines, (std::vector<std::string>{"adv1(*)", "adv3", "adv4", "adv5", "adv6"}));
    const TParty& p = party(2);
    EXPECT_TRUE(p.inuse);
    EXPECT_EQ(p.leader, 4);
    // Places and cells count from 1, and formation maps a cell to the place standing on it, so the
    // leader in place 1 starts on cell 1.
    EXPECT_EQ(p.members[1], 4);
    EXPECT_EQ(p.formation[1], 1);
    EXPECT_EQ(p.city, 1);
    EXPECT_EQ(p.name, noname);

    // A pick of -1 is a cancelled list: the result is 0 and no slot is used up.
    port.picks = {-1};
    EXPECT_EQ(newparty(1), 0);
    EXPECT_EQ(partiesinuse(), (std::vector<int>{1, 2, 3}));
}

TEST_F(PartySetup, AddingGoesToThePartyChosenBeforeThePickList)
{
    party(3).inuse = true;
    party(3).city = 1;
    party(3).addmember(1);
    // Nothing selected: the list is still shown, and nobody joins.
    port.picks = {0};
    EXPECT_FALSE(addtoparty(0, 1));
    EXPECT_EQ(port.of("pick").size(), 1u);

    port.picks = {1}; // adv2, adv3, ...: adv1 is in party 3 already
    EXPECT_TRUE(addtoparty(3, 1));
    // The joiner takes place 2, behind adv1 in place 1.
    EXPECT_EQ(party(3).members[2], 3);
    // The adventurer's city is not touched, even for a party elsewhere.
    party(3).city = 2;
    port.picks = {0};
    EXPECT_TRUE(addtoparty(3, 1));
    EXPECT_EQ(adv(2).city, 1);

    // A full party refuses silently.
    for (int a = 4; a <= 9; ++a)
        party(3).members[a] = 100 + a, party(3).formation[a] = a;
    // The made-up numbers 104 to 109 fill places 4 to 9 and leave adv4 to adv6 free, so there is
    // somebody to pick and the refusal comes from the full party.
    port.picks = {0};
    EXPECT_FALSE(addtoparty(3, 1));
    EXPECT_TRUE(port.of("message").empty());
}

TEST_F(PartySetup, RemovingTheLastMemberDisbands)
{
    party(1).inuse = true;
    party(1).city = 1;
    party(1).leader = 2;
    party(1).addmember(2);
    party(1).addmember(3);
    EXPECT_FALSE(removefromparty(1, 1));
    EXPECT_EQ(party(1).members[1], 0);
    EXPECT_EQ(party(1).leader, 2); // the leader stays named
    EXPECT_TRUE(party(1).inuse);
    // Places do not move up: adventurer 3 is still in place 2 after place 1 was emptied. The
    // result is true only for the removal that ends the party.
    EXPECT_TRUE(removefromparty(1, 2));
    EXPECT_FALSE(party(1).inuse);
    EXPECT_TRUE(partiesinuse().empty());
}

TEST_F(PartySetup, LeaderRenameAndDefence)
{
    TParty& p = party(1);
    p.inuse = true;
    p.city = 1;
    p.leader = 2;
    p.addmember(2);
    p.addmember(3);
    // The argument is a place, the stored leader an adventurer number: place 2 holds adventurer 3.
    makeleader(1, 2);
    EXPECT_EQ(p.leader, 3);

    port.inputs = {"Iron Wolves", ""};
    renameparty(1);
    EXPECT_EQ(p.name, "Iron Wolves");
    ASSERT_EQ(port.of("input").size(), 1u);
    EXPECT_EQ(port.of("input")[0].caption, "파티명명");
    EXPECT_EQ(port.of("input")[0].text, "파티의 이름을 새롭게 정합니다. 새로운 파티의 이름을 지어주세요.");
    renameparty(1);
    EXPECT_EQ(p.name, "파티명 없음");

    showdefence(1);
    ASSERT_EQ(port.of("message").size(), 1u);
    EXPECT_EQ(port.of("message")[0].text, "Pdp값은요: " + std::to_string(pdp(p)));
    EXPECT_GT(pdp(p), 0);
}

TEST_F(PartySetup, FormationButtonsSwapCells)
{
    TParty& p = party(1);
    p.inuse = true;
    p.members = {0, 2, 0, 4, 0, 0, 0, 0, 0, 0}; // places 1 and 3, place 2 empty
    p.formation = {0, 1, 3, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(memberplaces(p), (std::vector<int>{1, 3}));
    struct Step {
        const char* what;
        int place;
        int cell;
        std::array<int, 10> formation;
    };
    // The steps share one party, so each starts from the formation the last one left. Place 3 goes
    // from cell 2 to 5, place 1 from cell 1 to 5 sends it back to cell 1, and from there it goes
    // to 9.
    const Step steps[] = {
        {"place 3 onto the empty cell 5", 3, 5, {0, 1, 0, 0, 0, 3, 0, 0, 0, 0}},
        {"place 1 onto cell 5: the two swap", 1, 5, {0, 3, 0, 0, 0, 1, 0, 0, 0, 0}},
        {"place 1 onto its own cell", 1, 5, {0, 3, 0, 0, 0, 1, 0, 0, 0, 0}},
        {"place 3 onto cell 9", 3, 9, {0, 0, 0, 0, 0, 1, 0, 0, 0, 3}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        movetocell(1, step.place, step.cell);
        EXPECT_EQ(p.formation, step.formation);
    }
    EXPECT_EQ(p.cellof(3), 9);
}

TEST_F(PartySetup, ThePartyCommandListHidesTravellersAndGatesOrders)
{
    for (int n : {1, 2, 3, 4}) {
        party(n).inuse = true;
        party(n).city = 1;
    }
    party(2).moving = true;
    party(3).onadven = true;
    party(4).city = 2;
    party(5).city = 1; // not in use
    // A moving party is left out, while one on an expedition stays listed with its orders
    // disabled.
    EXPECT_EQ(fillcommandlist(1), (std::vector<int>{1, 3}));
    EXPECT_TRUE(ordersenabled(party(1)));
    EXPECT_FALSE(ordersenabled(party(3)));
    EXPECT_TRUE(partylocked(party(2)));
    EXPECT_TRUE(partylocked(party(3)));
    EXPECT_FALSE(partylocked(party(1)));

    EXPECT_EQ(fillcommandlist(2), (std::vector<int>{4}));
    saynoparties();
    EXPECT_EQ(port.of("message")[0].text,
        "현재 선택하신 위치에 존재하는 파티가 없습니다.\r\n\r\n해결 방법: 1) 메인 캐릭터가 그 위치로 이동해서 "
        "새로운 파티 조직\r\n               2) 기존의 파티가 이 장소로 이동");
}

} // namespace
