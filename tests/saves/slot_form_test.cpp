/*
 * Drives the save and load windows through their buttons and lists over a small game in a
 * temporary folder, then checks the visible result, the slot files and the running game. Every
 * test builds its own SlotWindows, whose scripted port answers questions and records notices. The
 * game itself lives in globals such as gold, so tests save one value, change it and see which one
 * a load brings back. List rows count from 0 and slots from 1, so row 4 is slot 5.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <cerrno>
#include <filesystem>

#include "formutil.h"
#include "platform/durable.h"
#include "platform/errors.h"
#include "platform/random.h"
#include "platform/scripted_dialogs.h"
#include "saves/autosave.h"
#include "saves/savefile.h"
#include "saves/slot_form.h"
#include "shell/newgame.h"
#include "sim/smallworld.h"
#include "testutil.h"
#include "world/loaders.h"
#include "world/world.h"

namespace fs = std::filesystem;

namespace {

// Member order matters: world is built from root and scope from port, so each must follow what it
// uses, and destruction runs the other way round. It is a plain struct and not a gtest fixture,
// which lets a test build a fresh one for each case of a loop.
struct SlotWindows {
    TempRoot root;
    SmallWorld world{root};
    ScriptedDialogs port{false};
    DialogScope scope{port};
    Tsaveform save;
    Tloadform load;
    int loaded = 0;

    SlotWindows()
    {
        setgameclock([] { return 99u; });
        clearworld();
        loadcitylist();
        createrandom();
        load.onloaded = [this] { ++loaded; };
    }
    ~SlotWindows()
    {
        // The clock and the world outlive this object, so both are reset here for the next test.
        setgameclock({});
        clearworld();
    }
};

TEST(SlotWindows, CaptionsAndTheSlotListOfAFreshInstallation)
{
    SlotWindows f;
    EXPECT_EQ(f.save.windowTitle(), QStringLiteral("저장"));
    EXPECT_EQ(f.save.Label1->text(), QStringLiteral("저장할 슬롯을 선택하세요."));
    EXPECT_EQ(f.load.windowTitle(), QStringLiteral("파일 읽기"));
    EXPECT_EQ(f.load.Label1->text(), QStringLiteral(" 읽어들일 슬롯을 선택하세요."));
    f.save.show();
    EXPECT_EQ(listed(f.save.filelist), QStringList(10, QStringLiteral("빈 공간")));
    f.save.Button1->click(); // nothing selected: nothing happens
    EXPECT_TRUE(f.save.isVisible());
    EXPECT_FALSE(fs::exists(mainfile(1)));
}

TEST(SlotWindows, SavingIntoSlotTenShowsItInBothLists)
{
    SlotWindows f;
    adv(mainchrnum).name = cp("알프레드");
    f.save.show();
    f.save.filelist->setCurrentRow(9);
    f.save.Button1->click();
    EXPECT_FALSE(f.save.isVisible());
    // The load window was built before the save, so the name in row 9 can only come from reading
    // the slots later than construction.
    f.load.show();
    EXPECT_EQ(f.load.filelist->item(9)->text(), QStringLiteral("알프레드: 200년 4월 1주 1턴"));
    EXPECT_EQ(f.load.filelist->item(0)->text(), QStringLiteral("빈 공간"));
}

TEST(SlotWindows, ADoubleClickLoadsAndCancellingChangesNothing)
{
    SlotWindows f;
    gold = 777;
    savegame(2);
    gold = 5;

    f.load.show();
    f.load.filelist->setCurrentRow(1);
    // Button2 is the cancel button: the window closes, gold stays 5 and onloaded is not called.
    f.load.Button2->click();
    EXPECT_FALSE(f.load.isVisible());
    EXPECT_EQ(gold, 5);
    EXPECT_EQ(f.loaded, 0);

    f.load.show();
    QListWidgetItem* line = f.load.filelist->item(1);
    f.load.filelist->setCurrentItem(line);
    // Emitting the signal stands in for the mouse; the row is made current first, as a real double
    // click would do.
    emit f.load.filelist->itemDoubleClicked(line);
    EXPECT_EQ(gold, 777);
    EXPECT_EQ(f.loaded, 1);
    EXPECT_FALSE(f.load.isVisible());
}

TEST(SlotWindows, AFailedLoadKeepsTheWindowOpenAndTheGameAsItWas)
{
    SlotWindows f;
    gold = 4;
    f.load.show();
    f.load.filelist->setCurrentRow(0); // an empty slot
    // The handler is called directly because an exception must not travel through Qt's signal
    // delivery; this way it reaches EXPECT_THROW.
    EXPECT_THROW(f.load.Button1Click(), EInOutError);
    EXPECT_TRUE(f.load.isVisible());
    EXPECT_EQ(gold, 4);
    EXPECT_EQ(f.loaded, 0);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr); // the hourglass is gone again
}

} // namespace

namespace {

TEST(SlotWindows, ASlotThatHoldsAGameIsReplacedOnlyAfterAQuestionNamingIt)
{
    struct Case {
        const char* what;
        bool damaged;
        bool answer;
        bool replaced;
    };
    const Case cases[] = {
        {"a game, No keeps it", false, false, false},
        {"a game, Yes replaces it", false, true, true},
        {"a damaged slot, No keeps it", true, false, false},
        {"a damaged slot, Yes replaces it", true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SlotWindows f;
        gold = 100;
        savegame(3);
        // One short line in place of the main file makes the slot count as damaged. root.write
        // takes a path relative to the root, hence fs::relative.
        if (c.damaged)
            f.root.write(fs::relative(mainfile(3), f.root.path()).string(), "cut\r\n");
        f.save.show();
        const QString line = f.save.filelist->item(2)->text();
        EXPECT_EQ(line == QStringLiteral("손상된 저장 파일"), c.damaged) << line.toStdString();
        // The slot holds 100 and the running game now 200, so a later load tells whether the slot
        // was replaced.
        gold = 200;
        f.port.confirms = {c.answer};
        f.save.filelist->setCurrentRow(2);
        f.save.Button1->click();

        ASSERT_EQ(f.port.texts("confirm").size(), 1u);
        EXPECT_EQ(toQ(f.port.texts("confirm")[0]),
            QStringLiteral("이 슬롯에는 다음 게임이 있습니다.\n") + line + QStringLiteral("\n덮어쓰시겠습니까?"));
        EXPECT_EQ(f.save.isVisible(), !c.replaced); // No leaves the window open to choose again
        EXPECT_EQ(
            f.port.notices, c.replaced ? std::vector<std::string>{cp("저장했습니다.")} : std::vector<std::string>{});
        gold = 0;
        // A damaged slot that was kept has no game to load, so that case stops here. For the
        // others, No must bring back 100 and Yes 200.
        if (c.replaced || !c.damaged) {
            loadgame(3);
            EXPECT_EQ(gold, c.replaced ? 200 : 100);
        }
    }
}

// A save that fails on a full disk keeps the window open with nothing said
// of a success, and the game still counts as unsaved; the error that goes on
// to the error box is the one that tells the player what happened.
TEST(SlotWindows, AFailedSaveKeepsTheWindowOpenAndTheGameUnsaved)
{
    SlotWindows f;
    markunsaved();
    f.save.show();
    f.save.filelist->setCurrentRow(4);
    // The hook is asked before each disk call and returns an errno: writes fail with ENOSPC, and 0
    // lets the other calls through.
    diskfault = [](const char* call, const fs::path&) { return std::string(call) == "write" ? ENOSPC : 0; };
    try {
        f.save.Button1Click();
        ADD_FAILURE() << "saved";
    } catch (const ESaveError& e) {
        EXPECT_EQ(e.cause, cp("디스크에 공간이 없습니다"));
    }
    // The hook is global, so it is taken out before anything else can touch the disk.
    diskfault = nullptr;
    EXPECT_TRUE(f.save.isVisible());
    EXPECT_TRUE(f.port.notices.empty());
    EXPECT_TRUE(unsavedprogress());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    markkept();
}

TEST(SlotWindows, AnEmptySlotSavesWithoutAQuestionAndSaysSo)
{
    SlotWindows f;
    markunsaved();
    f.save.show();
    f.save.filelist->setCurrentRow(4);
    f.save.Button1->click();
    EXPECT_TRUE(f.port.texts("confirm").empty());
    EXPECT_EQ(f.port.notices, std::vector<std::string>{cp("저장했습니다.")});
    EXPECT_TRUE(fs::exists(mainfile(5)));
    EXPECT_FALSE(unsavedprogress()); // leaving the map now asks nothing
}

TEST(SlotWindows, TheLoadWindowListsTheAutosaveAfterTheTenAndLoadsIt)
{
    SlotWindows f;
    f.load.show();
    // An assertion, because item(10) is null in a shorter list and the next line would dereference
    // it.
    ASSERT_EQ(f.load.filelist->count(), 11);
    EXPECT_EQ(f.load.filelist->item(10)->text(), QStringLiteral("자동 저장: 빈 공간"));
    f.load.hide();

    adv(mainchrnum).name = cp("알프레드");
    gold = 900;
    savegame(autosaveslot);
    gold = 1;
    // Showing the window again reads the slots anew; the row said it was empty a moment ago.
    f.load.show();
    EXPECT_EQ(f.load.filelist->item(10)->text(), QStringLiteral("자동 저장: 알프레드: 200년 4월 1주 1턴"));
    // Marked unsaved first, so that the check after the load proves that loading clears the mark.
    markunsaved();
    f.load.filelist->setCurrentRow(10);
    f.load.Button1->click();
    EXPECT_FALSE(unsavedprogress());
    EXPECT_EQ(gold, 900);
    EXPECT_EQ(f.loaded, 1);
    // The save window offers only the player's ten.
    f.save.show();
    EXPECT_EQ(f.save.filelist->count(), 10);
}

} // namespace
