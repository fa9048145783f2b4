/*
 * Drives the window that sends a party out on a quest, search, war or dungeon, and compares its
 * widgets, the world tables and the party's fields with expected values. A fixture resets the
 * world, fills the tables and forms two parties. Tests that give orders call prepare with a party
 * and a city, choose a kind, which refills the target list, then a target, and finally click start
 * or cancel. That order matters, because choosing a kind drops the selected target. The tables are
 * globals shared by fixture, window and checks.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <string>
#include <vector>

#include "expeditions/adventureorder_form.h"
#include "expeditions/expedition.h"
#include "formutil.h"
#include "parties/equipment_form.h"
#include "platform/qt/windowset.h"
#include "platform/scripted_dialogs.h"
#include "testutil.h"
#include "world/world.h"

namespace {
// Two cities with open, closed and empty entries of every kind, and two
// parties in the first city.
struct Orders {
    // Members are built in this order and destroyed in reverse. The scope refers to port and order
    // is a reference into windows, so port and windows have to be declared before them.
    TempRoot root;
    ScriptedDialogs port;
    DialogScope scope{port};
    WindowSet windows;
    Tdoadvform& order = windows.get<Tdoadvform>();

    // The window already exists when this body runs, so the tables are filled after its
    // construction and the tests have to call prepare before they read a target list.
    Orders()
    {
        initworld();
        citycount = 2;
        curcity = 1;
        open(questlist[1], questbool[1], cp("쥐 굴"), "quest\\rats.scn");
        open(questlist[2], questbool[2], "Closed", "quest\\closed.scn");
        // Has to follow open, which sets the flag to true. The entry keeps a name and a file, so
        // only the flag can keep it out of the list.
        questbool[2] = false;
        // An open entry counts as empty when either its name or its file is "None". Quests 3 and 5
        // cover one half each.
        open(questlist[3], questbool[3], "None", "quest\\noname.scn");
        open(questlist[5], questbool[5], "No file", "None");
        open(questlist[100], questbool[100], "Last", "quest\\last.scn");
        // Open and complete, but one past the last number the window offers, so it must not appear
        // after quest 100.
        open(questlist[101], questbool[101], "Beyond", "quest\\beyond.scn");

        // Spots and dungeons are indexed by city first and then by number, while quests and wars
        // have a number only.
        open(searchlist[1][2], searchbool[1][2], "Old mill", "search\\mill.txt");
        open(searchlist[1][4], searchbool[1][4], "Shut cave", "search\\cave.txt");
        searchbool[1][4] = false;
        open(searchlist[2][1], searchbool[2][1], "Far wood", "search\\wood.txt");

        open(warlist[3], warbool[3], "Border war", "war\\border.txt");
        open(warlist[5], warbool[5], "Old war", "war\\old.txt");
        warbool[5] = false;
        open(warlist[7], warbool[7], "Northern war", "war\\north.txt");

        open(dungeonlist[1][1], dungeonbool[1][1], "Deep pit", "dungeon\\pit.txt");
        open(dungeonlist[1][6], dungeonbool[1][6], "None", "None");
        open(dungeonlist[2][3], dungeonbool[2][3], "Far pit", "dungeon\\far.txt");

        // Party 1 gets adventurers 10 and 11, party 2 gets 20 and 21, so the two never share a
        // member.
        form(1, "Delvers", 10);
        form(2, "Second", 20);
    }
    // The body runs before the members are destroyed, so the world is cleared while the window
    // still exists.
    ~Orders() { clearworld(); }

    static void open(namefile& entry, bool& flag, const std::string& name, const std::string& file)
    {
        entry = {name, file};
        flag = true;
    }

    void form(int number, const std::string& name, int firstadv)
    {
        TParty& p = party(number);
        p.inuse = true;
        p.name = name;
        p.city = 1;
        for (int a = firstadv; a < firstadv + 2; ++a) {
            adv(a).name = name + std::to_string(a);
            adv(a).city = 1;
            p.addmember(a);
        }
        // The leader is read from the member list, so the members must be added first.
        p.leader = p.members[1];
    }
};
} // namespace

TEST(AdventureOrderWindow, EachKindOffersItsOpenTargetsWithItsNumber)
{
    // One fixture serves all cases, so each choice of a kind must fully replace the targets, label
    // and number state left by the case before.
    Orders f;
    struct Case {
        const char* what;
        int kind;
        int city;
        QStringList lines;
        std::vector<int> targets;
        QString label;
        bool number;
    };
    const Case cases[] = {
        {"quests 1..100 only", questkind, 1, {QStringLiteral("쥐 굴"), "Last"}, {1, 100}, "", false},
        {"the spots of the city", searchkind, 1, {"Old mill"}, {2}, QStringLiteral("턴"), true},
        {"wars of any city", warkind, 2, {"Border war", "Northern war"}, {3, 7}, "", false},
        {"the dungeons of the city", dungeonkind, 1, {"Deep pit"}, {1}, QStringLiteral("깊이"), true},
        {"the spots of another city", searchkind, 2, {"Far wood"}, {1}, QStringLiteral("턴"), true},
        {"the dungeons of another city", dungeonkind, 2, {"Far pit"}, {3}, QStringLiteral("깊이"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        f.order.prepare(1, c.city);
        choose(f.order.typecombo, c.kind);
        EXPECT_EQ(combolines(f.order.datacombo), c.lines);
        // Maps each row to its table number. For quests row 0 is quest 1 and row 1 is quest 100,
        // because 2 is closed, 3 and 5 are empty and 101 is out of range.
        EXPECT_EQ(f.order.datalines, c.targets);
        EXPECT_EQ(f.order.datacombo->currentIndex(), -1);
        EXPECT_EQ(f.order.Label1->text(), c.label);
        EXPECT_EQ(f.order.SpinEdit1->isEnabled(), c.number);
    }
}

TEST(AdventureOrderWindow, TheNextPreparationSelectsNothingAndKeepsTheLastTargetsAndNumber)
{
    struct Case {
        const char* what;
        int kind;
        int value;
        QStringList lines;
        QString label;
        bool number;
    };
    const Case cases[] = {
        {"after a search", searchkind, 5, {"Old mill"}, QStringLiteral("턴"), true},
        {"after a war", warkind, 1, {"Border war", "Northern war"}, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Orders f;
        f.order.prepare(1, 1);
        EXPECT_EQ(f.order.namelabel->text(), QStringLiteral("파티명: Delvers"));
        choose(f.order.typecombo, c.kind);
        choose(f.order.datacombo, 0);
        // Qt accepts setValue on a disabled spin box too, so this line also works for the war,
        // which disables the number.
        f.order.SpinEdit1->setValue(c.value);
        f.order.show();
        f.order.Button2->click();
        EXPECT_FALSE(f.order.isVisible());
        EXPECT_FALSE(party(1).onadven);

        // Party and city both change, yet the rows expected below are still those of city 1: after
        // a search the list holds "Old mill", although city 2 offers "Far wood". Only a new choice
        // of a kind refills it.
        f.order.prepare(2, 2);
        EXPECT_EQ(f.order.preparedparty(), 2);
        EXPECT_EQ(f.order.preparedcity(), 2);
        EXPECT_EQ(f.order.namelabel->text(), QStringLiteral("파티명: Second"));
        EXPECT_EQ(f.order.typecombo->currentIndex(), -1);
        EXPECT_EQ(f.order.typecombo->count(), 4);
        EXPECT_EQ(f.order.datacombo->currentIndex(), -1);
        EXPECT_EQ(combolines(f.order.datacombo), c.lines);
        EXPECT_EQ(f.order.Label1->text(), c.label);
        EXPECT_EQ(f.order.SpinEdit1->value(), c.value);
        EXPECT_EQ(f.order.SpinEdit1->isEnabled(), c.number);
    }
}

TEST(AdventureOrderWindow, StartWithoutAKindOrATargetOnlyCloses)
{
    struct Case {
        const char* what;
        // Both values are row indexes in the combo boxes, with -1 meaning that the choice is
        // skipped.
        int kind;   // -1: none chosen
        int target; // -1: none chosen
    };
    const Case cases[] = {
        {"nothing chosen", -1, -1},
        {"a kind without a target", questkind, -1},
        {"a target left from the last order, no kind", -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Orders f;
        // The last order left the quests in the target list.
        f.order.prepare(2, 1);
        choose(f.order.typecombo, questkind);
        // Clears the kind but keeps the quest rows, which is what lets the third case pick row 0
        // with no kind chosen.
        f.order.prepare(1, 1);
        if (c.kind >= 0)
            choose(f.order.typecombo, c.kind);
        if (c.target >= 0)
            choose(f.order.datacombo, c.target);
        f.order.show();
        f.order.startbtn->click();
        EXPECT_FALSE(f.order.isVisible());
        EXPECT_FALSE(party(1).onadven);
        EXPECT_FALSE(adv(10).onadven);
        // Row 0 of the leftover list is quest 1, so its flag would drop if start took the target
        // without a kind.
        EXPECT_TRUE(questbool[1]);
        EXPECT_TRUE(f.port.calls.empty());
    }
}

TEST(AdventureOrderWindow, StartGivesTheChosenOrderAndCloses)
{
    struct Case {
        const char* what;
        int kind;
        int line;
        int number;
        int advtype;
        std::string advfile;
        // The meaning depends on the kind: the quest's own number, the turns of a search, the
        // depth of a dungeon, or 0 for a war. Quest 100 gives 100 and the war gives 0 although
        // both set the number to 7.
        int advcount;
        const char* upkeep; // what the order says a turn costs, or ""
    };
    const Case cases[] = {
        {"quest 100", questkind, 1, 7, 0, "", 100, ""},
        {"a search of 3 turns: two members, 20 GP a turn", searchkind, 0, 3, 1, "search\\mill.txt", 3,
            ", 한 턴에 20 GP"},
        {"the northern war", warkind, 1, 7, 2, "war\\north.txt", 0, ""},
        {"the pit to depth 4", dungeonkind, 0, 4, 3, "dungeon\\pit.txt", 4, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Orders f;
        f.order.prepare(1, 1);
        f.order.show();
        choose(f.order.typecombo, c.kind);
        choose(f.order.datacombo, c.line);
        f.order.SpinEdit1->setValue(c.number);
        f.order.startbtn->click();
        EXPECT_FALSE(f.order.isVisible());
        const TParty& p = party(1);
        EXPECT_TRUE(p.onadven);
        EXPECT_TRUE(adv(10).onadven);
        EXPECT_TRUE(adv(11).onadven);
        EXPECT_FALSE(party(2).onadven);
        EXPECT_EQ(p.advtype, c.advtype);
        EXPECT_EQ(p.advfile, c.advfile);
        EXPECT_EQ(p.advcount, c.advcount);
        // Stops the test on a mismatch, because the lines below index the first notice.
        ASSERT_EQ(f.port.notices.size(), 1u);
        // Compares two truths: the notice mentions GP exactly when the case expects a cost, so the
        // other three kinds must not mention it.
        EXPECT_EQ(f.port.notices[0].find(cp("GP")) != std::string::npos, *c.upkeep != 0);
        if (*c.upkeep)
            EXPECT_TRUE(f.port.notices[0].ends_with(cp(c.upkeep))) << f.port.notices[0];
        // Only a taken quest leaves the quest list.
        EXPECT_EQ(questbool[100], c.kind != questkind);
        EXPECT_TRUE(questbool[1]);
    }
}

TEST(AdventureOrderWindow, BothWindowsHaveTheirCaptionsSizesAndControlTexts)
{
    // No prepare is called here, so the order window's texts and values are those it has right
    // after construction, such as a name label without a party name.
    Orders f;
    Tequipform equip;
    struct Window {
        QWidget* window;
        QString caption;
        QSize size;
    };
    const Window windows[] = {
        {&f.order, QStringLiteral("모험 명령"), QSize(324, 105)},
        {&equip, QStringLiteral("장비"), QSize(328, 397)},
    };
    for (const Window& w : windows) {
        SCOPED_TRACE(w.caption.toStdString());
        EXPECT_EQ(w.window->windowTitle(), w.caption);
        EXPECT_EQ(w.window->size(), w.size);
    }

    struct Text {
        QString shown;
        QString expected;
    };
    const Text texts[] = {
        {f.order.namelabel->text(), QStringLiteral("파티명")},
        {f.order.Label1->text(), QStringLiteral("턴")},
        {f.order.startbtn->text(), QStringLiteral("시작")},
        {f.order.Button2->text(), QStringLiteral("취소")},
        {combolines(f.order.typecombo).join('|'), QStringLiteral("퀘스트|탐색|전쟁|던젼")},
        {equip.Label1->text(), QStringLiteral("파티 리스트")},
        {equip.Label2->text(), QStringLiteral("장비: ")},
        {equip.Button1->text(), QStringLiteral("장착")},
        {equip.Button2->text(), QStringLiteral("해제")},
        {equip.Button4->text(), QStringLiteral("버리다")},
        {equip.Button3->text(), QStringLiteral("닫다")},
    };
    for (const Text& t : texts)
        EXPECT_EQ(t.shown, t.expected);
    // Alignment is a set of flags, so the bit is masked out and a vertical flag beside it does not
    // matter.
    EXPECT_TRUE(f.order.Label1->alignment() & Qt::AlignRight);
    EXPECT_EQ(f.order.typecombo->currentIndex(), -1);
    EXPECT_EQ(f.order.SpinEdit1->minimum(), 0);
    EXPECT_EQ(f.order.SpinEdit1->maximum(), 100);
    EXPECT_EQ(f.order.SpinEdit1->value(), 1);
}

TEST(AdventureOrderWindow, TheSelectedTargetShowsWhatItsDescriptionDeclares)
{
    // A block starts with its kind, then its key: a number for a quest, city and number for a spot
    // or dungeon. Description, reward, danger, turns and advised party size follow, one per line.
    // For quest 1 these are 120, 낮음, 4~6 and 4, shown as "보상 120 GP, 위험 낮음, 4~6턴, 권장 4명".
    const std::string describe = "Targets of the test world\r\n"
                                 ":quest\r\n1\r\n쥐 떼를 몰아냅니다.\r\n120\r\n낮음\r\n4~6\r\n4\r\n"
                                 ":search\r\n1 2\r\n낡은 방앗간을 뒤집니다.\r\n40~145\r\n보통\r\n5\r\n4\r\n"
                                 ":dungeon\r\n2 3\r\n먼 구덩이입니다.\r\n0~800\r\n높음\r\n2~8\r\n6\r\n";
    struct Case {
        const char* what;
        bool file;
        int city;
        int kind;
        // A row, not a table number. Quest row 1 is quest 100, which has no block, and search row
        // 0 in city 2 is spot 1, whose key "2 1" has none either.
        int line;
        QString shown;
    };
    const Case cases[] = {
        {"a described quest", true, 1, questkind, 0,
            QStringLiteral("쥐 떼를 몰아냅니다.\n보상 120 GP, 위험 낮음, 4~6턴, 권장 4명")},
        {"an undescribed quest", true, 1, questkind, 1, ""},
        {"a described spot of the city", true, 1, searchkind, 0,
            QStringLiteral("낡은 방앗간을 뒤집니다.\n보상 40~145 GP, 위험 보통, 5턴, 권장 4명")},
        {"the same spot number in another city", true, 2, searchkind, 0, ""},
        {"a dungeon of another city", true, 2, dungeonkind, 0,
            QStringLiteral("먼 구덩이입니다.\n보상 0~800 GP, 위험 높음, 2~8턴, 권장 6명")},
        {"an undescribed war", true, 1, warkind, 0, ""},
        {"content without a description file", false, 1, questkind, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Orders f;
        // The label stands in the design's window, below its controls.
        EXPECT_TRUE(f.order.rect().contains(f.order.describelabel->geometry()));
        EXPECT_GT(f.order.describelabel->y(), f.order.datacombo->geometry().bottom());
        // Each case has a fixture with its own root, so the case without a file finds none left by
        // an earlier one. The file is written before prepare and the choices that need it.
        if (c.file)
            f.root.write("data/describe.txt", cp(describe.c_str()));
        f.order.prepare(1, c.city);
        choose(f.order.typecombo, c.kind);
        choose(f.order.datacombo, c.line);
        EXPECT_EQ(f.order.describelabel->text(), c.shown);
        // A new kind or the next preparation selects no target and shows nothing.
        f.order.describelabel->setText("stale");
        choose(f.order.typecombo, c.kind);
        EXPECT_EQ(f.order.describelabel->text(), QString());
        choose(f.order.datacombo, c.line);
        EXPECT_EQ(f.order.describelabel->text(), c.shown);
        f.order.prepare(1, c.city);
        EXPECT_EQ(f.order.describelabel->text(), QString());
    }
}
