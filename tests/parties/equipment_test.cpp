#include "parties/equipment.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "parties/partyunit.h"
#include "platform/scripted_dialogs.h"
#include "world/world.h"

namespace {

class Equipment : public ::testing::Test {
protected:
    ScriptedDialogs port;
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

    std::vector<std::string> messages() const
    {
        return port.texts("message");
    }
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
    equipitem(3, 1);
    EXPECT_EQ(items[3], 5);
    EXPECT_EQ(party(1).item, 8);
    equipitem(4, 5); // a party without an item empties the place
    EXPECT_EQ(items[4], 0);
    EXPECT_EQ(party(5).item, 6);
    EXPECT_TRUE(messages().empty());

    equipitem(0, 1);
    equipitem(3, 0);
    EXPECT_EQ(messages(), (std::vector<std::string>{"먼저 위에서 장착시킬 아이템을 고르십시오.",
                                                    "먼저 왼쪽에서 장착시킬 파티를 고르십시오."}));
}

TEST_F(Equipment, UnequippingNeedsAnEmptyPlace)
{
    party(1).item = 7;
    items[1] = 2;
    unequipitem(1);
    EXPECT_EQ(items[2], 7);
    EXPECT_EQ(party(1).item, 0);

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

} // namespace
