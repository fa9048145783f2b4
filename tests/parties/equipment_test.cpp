/*
 * Checks the equipment rules directly, without a window: callers pass a storage place and a party
 * number, and 0 stands for nothing chosen. A missing choice is answered with a message or with
 * silence, while a choice the window would not offer is refused through the return value, with the
 * reason available from a verdict function. The tests set the global parties and items by hand and
 * compare them after each call.
 */
#include "parties/equipment.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "parties/partyunit.h"
#include "platform/scripted_dialogs.h"
#include "world/world.h"

namespace {

// Leaves parties 1 and 5 as the only ones that may be equipped. Parties 2, 3 and 4 each break one
// condition (on an adventure, moving, in another city), and party 6 is in the city but its slot is
// not in use.
class Equipment : public ::testing::Test {
protected:
    ScriptedDialogs port;
    // Declared after port because it is built from it.
    DialogScope scope{port};

    void SetUp() override
    {
        initworld();
        curcity = 1;
        for (int n = 1; n <= 5; ++n) {
            party(n).inuse = true;
            party(n).city = 1;
        }
        party(2).onadven = true;
        party(3).moving = true;
        party(4).city = 2;
        party(6).city = 1; // not in use
    }
    void TearDown() override { clearworld(); }

    std::vector<std::string> messages() const { return port.texts("message"); }
};

TEST_F(Equipment, OnlyIdlePartiesOfTheCityAndStoredItemsAreListed)
{
    EXPECT_EQ(equipparties(1), (std::vector<int>{1, 5}));
    items[3] = 8;
    items[40] = 2;
    EXPECT_EQ(storedplaces(), (std::vector<int>{3, 40}));
}

TEST_F(Equipment, EquippingExchangesWithTheStoragePlace)
{
    items[3] = 8;
    items[4] = 6;
    party(1).item = 5;
    // The arguments are the place and then the party. Item 8 goes to party 1, and its item 5 goes
    // back into the same place 3.
    equipitem(3, 1);
    EXPECT_EQ(items[3], 5);
    EXPECT_EQ(party(1).item, 8);
    equipitem(4, 5); // a party without an item empties the place
    EXPECT_EQ(items[4], 0);
    EXPECT_EQ(party(5).item, 6);
    EXPECT_TRUE(messages().empty());

    // Place 0 and party 0 mean that nothing was selected; each has a message of its own, in the
    // order of the two calls.
    equipitem(0, 1);
    equipitem(3, 0);
    EXPECT_EQ(messages(),
        (std::vector<std::string>{
            "먼저 위에서 장착시킬 아이템을 고르십시오.", "먼저 왼쪽에서 장착시킬 파티를 고르십시오."}));
}

TEST_F(Equipment, UnequippingNeedsAnEmptyPlace)
{
    party(1).item = 7;
    items[1] = 2;
    // Place 1 is occupied, so the item goes to place 2, the lowest empty one.
    unequipitem(1);
    EXPECT_EQ(items[2], 7);
    EXPECT_EQ(party(1).item, 0);

    // No place is empty now, so putting the item down must fail and leave it with the party.
    items.fill(3);
    party(1).item = 7;
    unequipitem(1);
    EXPECT_EQ(messages(), std::vector<std::string>{"아이템을 내려놓을 공간이 없습니다."});
    EXPECT_EQ(party(1).item, 7);
    equipitem(50, 1); // equipping still works with a full storage
    EXPECT_EQ(items[50], 7);
    EXPECT_EQ(party(1).item, 3);
    unequipitem(0); // no party chosen: nothing at all
    EXPECT_EQ(messages().size(), 1u);
}

TEST_F(Equipment, DiscardingEmptiesThePlace)
{
    items[9] = 4;
    discarditem(9);
    EXPECT_EQ(items[9], 0);
    discarditem(0);
    EXPECT_EQ(messages(), std::vector<std::string>{"먼저 위에서 버릴 아이템을 고르십시오."});
}

// A caller that skipped the window's checks changes nothing: only idle
// parties of the current city and places that hold an item are offered.
TEST_F(Equipment, TheRulesRefuseWhatTheWindowDoesNotOffer)
{
    items[3] = 8;
    // Every party carries item 4 and place 3 holds item 8, so an exchange with any of them would
    // show in the checks below.
    for (int n = 1; n <= 6; ++n)
        party(n).item = 4;
    struct Case {
        const char* what;
        std::function<bool()> press;
        std::string why; // the verdict of the party or the place
        std::function<Verdict()> verdict;
    };
    const std::string notlisted = "the equipment window lists only idle parties of the current city";
    const Case cases[] = {
        {"equip a party away", [] { return equipitem(3, 2); }, notlisted, [] { return partyequipverdict(2); }},
        {"equip a travelling party", [] { return equipitem(3, 3); }, notlisted, [] { return partyequipverdict(3); }},
        {"equip a party of another city", [] { return equipitem(3, 4); }, notlisted,
            [] { return partyequipverdict(4); }},
        {"equip a slot not in use", [] { return equipitem(3, 6); }, notlisted, [] { return partyequipverdict(6); }},
        {"equip from an empty place", [] { return equipitem(7, 1); }, "storage place 7 holds no item",
            [] { return placeverdict(7); }},
        {"equip from place 101", [] { return equipitem(101, 1); }, "storage place 101 holds no item",
            [] { return placeverdict(101); }},
        {"unequip a party away", [] { return unequipitem(2); }, notlisted, [] { return partyequipverdict(2); }},
        {"discard an empty place", [] { return discarditem(7); }, "storage place 7 holds no item",
            [] { return placeverdict(7); }},
    };
    // The cases share one world: a refused call changes nothing, so each case starts from the same
    // state.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The verdict gives the reason, while the button function only returns false; both must
        // refuse for the same state.
        EXPECT_EQ(c.verdict().why, c.why);
        EXPECT_FALSE(c.press());
        EXPECT_EQ(storedplaces(), std::vector<int>{3});
        EXPECT_EQ(items[3], 8);
        for (int n = 1; n <= 6; ++n)
            EXPECT_EQ(party(n).item, 4) << n;
    }
    // Unlike a missing choice, these refusals open no message box.
    EXPECT_TRUE(messages().empty());
    // The counterpart to the refusals: an idle party of the city and a filled place do pass, so
    // the verdicts do not simply refuse everything.
    EXPECT_TRUE(partyequipverdict(1).allowed());
    EXPECT_TRUE(placeverdict(3).allowed());
}

} // namespace
