/*
 * Drives the real equipment window against a small prepared world and checks the world, the lists
 * and the item label after each click. A fresh Storage sets up the parties and storage places, the
 * window is shown so that it reads them, rows are selected, and buttons are clicked. Rows in the
 * window are counted from 0 and are translated to party and place numbers through partylines and
 * itemlines. Dialogs go to a scripted port, so a refusal can be read back as text instead of
 * waiting for a click.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <string>
#include <vector>

#include "adventurers/adven.h"
#include "formutil.h"
#include "parties/equipment_form.h"
#include "platform/qt/windowset.h"
#include "platform/scripted_dialogs.h"
#include "testutil.h"
#include "world/world.h"

namespace {
const QString noitem = QStringLiteral("아이템 없음");
const QString fang = QStringLiteral("용의 이빨");       // item 5
const QString cutter = QStringLiteral("윈드 커터");     // item 8
const QString blessing = QStringLiteral("축복의 성표"); // item 2

// The current city with two idle parties, one carrying item 5, and parties
// that are away, travelling or elsewhere; item 8 in place 3, item 2 in place 7.
struct Storage {
    // The order of these members matters: scope refers to port, and equip refers into windows.
    // They are destroyed in reverse, so the windows go while the dialog port is still there.
    TempRoot root;
    ScriptedDialogs port;
    DialogScope scope{port};
    WindowSet windows;
    Tequipform& equip = windows.get<Tequipform>();

    Storage()
    {
        initworld();
        citycount = 2;
        curcity = 1;
        // Only parties 1 and 2 can be listed: 3 is on an adventure, 4 is travelling and 5 is in
        // city 2 while the current city is 1.
        form(1, "Carrier", 1).item = 5;
        form(2, "Bare", 1);
        form(3, "Away", 1).setonadven(true);
        form(4, "Road", 1).startmove(2, 2);
        form(5, "Yonder", 2);
        items[3] = 8;
        items[7] = 2;
    }
    // Runs before the members are destroyed, so the window still exists while the world is
    // cleared.
    ~Storage() { clearworld(); }

    TParty& form(int number, const std::string& name, int city)
    {
        TParty& p = party(number);
        p.inuse = true;
        p.name = name;
        p.city = city;
        // Each party gets an adventurer of its own as sole member and leader: party 3 gets
        // adventurer 30.
        int a = number * 10;
        adv(a).name = name;
        adv(a).city = city;
        p.addmember(a);
        p.leader = a;
        return p;
    }

    void show()
    {
        equip.show();
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(equip.isVisible());
    }

    std::vector<std::string> messages() const { return port.texts("message"); }
};

// A negative row stands for no choice. Clearing the selection is not the same as moving the
// current row, so tests of a missing choice look at selectedItems.
void select(QListWidget* box, int row)
{
    if (row < 0)
        box->clearSelection();
    else
        box->setCurrentRow(row);
}
} // namespace

TEST(EquipmentWindow, ShowingListsTheIdlePartiesHereAndTheStoredItems)
{
    Storage f;
    // The text the label has before the first showing; showing replaces it even though no party is
    // selected yet.
    EXPECT_EQ(f.equip.pitemla->text(), QStringLiteral("Label3 "));
    EXPECT_TRUE(f.equip.pitemla->font().bold());
    f.show();
    EXPECT_EQ(listed(f.equip.partylist), QStringList({"Carrier", "Bare"}));
    EXPECT_EQ(f.equip.partylines, std::vector<int>({1, 2}));
    EXPECT_EQ(listed(f.equip.itemlist), QStringList({cutter, blessing}));
    EXPECT_EQ(f.equip.itemlines, std::vector<int>({3, 7}));
    EXPECT_EQ(f.equip.pitemla->text(), noitem);

    // Every showing starts again from the world.
    f.equip.Button3->click();
    EXPECT_FALSE(f.equip.isVisible());
    // Party 2 leaves the list and party 5 enters it. Item 7 goes to place 1, below places 3 and 7,
    // so it must come first in the list.
    party(2).setonadven(true);
    party(5).city = 1;
    items[1] = 7;
    f.show();
    EXPECT_EQ(listed(f.equip.partylist), QStringList({"Carrier", "Yonder"}));
    EXPECT_EQ(listed(f.equip.itemlist), QStringList({QStringLiteral("윈드 아머"), cutter, blessing}));
}

TEST(EquipmentWindow, EquippingExchangesThePartysItemWithThePlace)
{
    // The two lines are rows in the window, counted from 0, while place is the storage number
    // behind the chosen item row. With places 3 and 7 filled, row 1 means place 7.
    struct Case {
        const char* what;
        int partyline;
        int itemline;
        int place;
        int placeafter;
        int partyitem;
        QStringList items;
        QString shown;
    };
    const Case cases[] = {
        {"item 8 for the carried 5", 0, 0, 3, 5, 8, {fang, blessing}, cutter},
        {"a party without an item empties the place", 1, 1, 7, 0, 2, {cutter}, blessing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new world and window for each case, so the exchange of one case cannot alter the rows
        // of the next.
        Storage f;
        f.show();
        select(f.equip.partylist, c.partyline);
        select(f.equip.itemlist, c.itemline);
        f.equip.Button1->click();
        // In the second case party 2 carries 0, so place 7 receives 0 and drops out of the list,
        // leaving only the item in place 3.
        EXPECT_EQ(items[c.place], c.placeafter);
        EXPECT_EQ(party(f.equip.partylines[static_cast<size_t>(c.partyline)]).item, c.partyitem);
        EXPECT_EQ(listed(f.equip.itemlist), c.items);
        EXPECT_EQ(f.equip.pitemla->text(), c.shown);
        EXPECT_TRUE(f.messages().empty());
    }
}

TEST(EquipmentWindow, AFullStorageRefusesUnequippingButNotEquipping)
{
    Storage f;
    // Gives every place an item from 1 to 8, never 0, so none is empty. Place 50 gets 50 % 8 + 1 =
    // 3, and so does place 10. With no gaps, row r is place r + 1.
    for (int j = 1; j <= items.size; ++j)
        items[j] = j % 8 + 1;
    f.show();
    ASSERT_EQ(f.equip.itemlist->count(), 100);
    select(f.equip.partylist, 0);
    select(f.equip.itemlist, 49); // place 50 holds item 3

    f.equip.Button2->click();
    EXPECT_EQ(f.messages(), std::vector<std::string>({cp("아이템을 내려놓을 공간이 없습니다.")}));
    EXPECT_EQ(party(1).item, 5);
    EXPECT_EQ(f.equip.itemlist->currentRow(), 49);

    // The exchange needs no empty place: item 5 takes the place that item 3 leaves. The row is
    // still selected from before the refused click.
    f.equip.Button1->click();
    EXPECT_EQ(party(1).item, 3);
    EXPECT_EQ(items[50], 5);
    EXPECT_EQ(f.equip.itemlist->item(49)->text(), fang);

    // With a place free again the item goes to the lowest empty place.
    select(f.equip.itemlist, 9);
    f.equip.Button4->click();
    EXPECT_EQ(items[10], 0);
    EXPECT_EQ(f.equip.itemlist->count(), 99);
    // Party 1 now carries item 3, and place 10 is the only empty one, so the item must land there
    // and bring the count back to 100.
    f.equip.Button2->click();
    EXPECT_EQ(items[10], 3);
    EXPECT_EQ(party(1).item, 0);
    EXPECT_EQ(f.equip.itemlist->count(), 100);
    EXPECT_EQ(f.equip.pitemla->text(), noitem);
    EXPECT_EQ(f.messages().size(), 1u);
}

TEST(EquipmentWindow, TheItemLabelFollowsTheSelectionOnlyWhenClickedOrAfterAnExchange)
{
    Storage f;
    f.show();
    // The steps share one window and world and run in order, so each expected label depends on
    // what the earlier steps left behind.
    struct Step {
        const char* what;
        std::function<void()> act;
        QString shown;
    };
    const Step steps[] = {
        {"selecting the carrier", [&] { select(f.equip.partylist, 0); }, noitem},
        {"a click on the label", [&] { QTest::mouseClick(f.equip.pitemla, Qt::LeftButton); }, fang},
        {"selecting the bare party", [&] { select(f.equip.partylist, 1); }, fang},
        {"a click again", [&] { QTest::mouseClick(f.equip.pitemla, Qt::LeftButton); }, noitem},
        {"back to the carrier", [&] { select(f.equip.partylist, 0); }, noitem},
        {"equipping it",
            [&] {
                // Row 0 is place 3: item 8 goes to party 1 and item 5 into storage. The exchange
                // itself updates the label, without a click on it.
                select(f.equip.itemlist, 0);
                f.equip.Button1->click();
            },
            cutter},
        {"the bare party", [&] { select(f.equip.partylist, 1); }, cutter},
        {"discarding refreshes only the items",
            [&] {
                // Row 1 is place 7. The label keeps naming the item of party 1 although party 2 is
                // selected, because discarding does not touch it.
                select(f.equip.itemlist, 1);
                f.equip.Button4->click();
            },
            cutter},
        {"unequipping refreshes the label", [&] { f.equip.Button2->click(); }, noitem},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.act();
        EXPECT_EQ(f.equip.pitemla->text(), s.shown);
    }
    // Place 7 was emptied by the discard, and party 2 had no item to put back, so only the
    // exchanged item 5 in place 3 is left.
    EXPECT_EQ(listed(f.equip.itemlist), QStringList({fang}));
}

TEST(EquipmentWindow, AButtonWithoutItsSelectionSaysSoAndChangesNothing)
{
    struct Case {
        const char* what;
        int partyline; // -1: none
        int itemline;  // -1: none
        // A pointer to member, because every case builds a new window: the table names the button
        // and the loop applies it to the window of that case.
        QPushButton* Tequipform::*button;
        std::vector<std::string> said;
    };
    const Case cases[] = {
        {"equip without an item", 0, -1, &Tequipform::Button1, {cp("먼저 위에서 장착시킬 아이템을 고르십시오.")}},
        {"equip without a party", -1, 0, &Tequipform::Button1, {cp("먼저 왼쪽에서 장착시킬 파티를 고르십시오.")}},
        {"discard without an item", 0, -1, &Tequipform::Button4, {cp("먼저 위에서 버릴 아이템을 고르십시오.")}},
        {"unequip without a party", -1, 0, &Tequipform::Button2, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Storage f;
        f.show();
        select(f.equip.partylist, c.partyline);
        select(f.equip.itemlist, c.itemline);
        (f.equip.*c.button)->click();
        // Unequipping without a party is the one silent case: its expected list is empty.
        EXPECT_EQ(f.messages(), c.said);
        EXPECT_EQ(items[3], 8);
        EXPECT_EQ(items[7], 2);
        EXPECT_EQ(party(1).item, 5);
        EXPECT_EQ(listed(f.equip.itemlist), QStringList({cutter, blessing}));
        // The lists keep the player's choice.
        EXPECT_EQ(f.equip.itemlist->selectedItems().size(), c.itemline >= 0 ? 1 : 0);
        EXPECT_EQ(f.equip.partylist->selectedItems().size(), c.partyline >= 0 ? 1 : 0);
    }
}
