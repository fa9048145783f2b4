/*
 * Drives the map window with real Qt events and reads back its widgets, the global world state and
 * the calls recorded by a scripted dialog port. Each test builds a MapFixture, which clears the
 * world, writes small data files into a temporary root and hooks the global callback that opens
 * the party command window. A mouse event, key, menu action or activation then goes in, and the
 * tests compare labels, cursors, visibility or recorded questions. World, journal, language and
 * settings are shared by the whole process, so the fixture and some tests put them back at their
 * end.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QTest>
#include <QImage>
#include <cmath>
#include <filesystem>

#include <QLineEdit>
#include <QListWidget>
#include <QStatusBar>
#include <deque>

#include "formutil.h"
#include "platform/qt/qtext.h"
#include "platform/qt/displayscale.h"
#include "platform/qt/settings.h"
#include "shell/helpmenu_form.h"
#include "platform/qt/windowset.h"
#include "platform/scripted_dialogs.h"
#include "saves/autosave.h"
#include "saves/journal.h"
#include "shell/brimwold_form.h"
#include "shell/comm_form.h"
#include "shell/inspector_form.h"
#include "shell/journal_form.h"
#include "platform/catalog.h"
#include "shell/main_form.h"
#include "testutil.h"
#include "world/world.h"

namespace {
// The map window with its two tool windows and the title window, over a
// world of three cities whose first two rectangles overlap.
struct MapFixture {
    // Members are built in this order and destroyed in reverse: the windows exist before the
    // constructor body writes the data files, and they are gone before the dialog scope, the port
    // and the root are.
    TempRoot root;
    ScriptedDialogs port;
    DialogScope scope{port};
    WindowSet windows;
    TForm1& title = windows.adopt(new TForm1(std::make_unique<SilentEngine>()));
    TMainForm& main = windows.get<TMainForm>();
    Tinsform& ins = windows.get<Tinsform>();
    Tcommform& comm = windows.get<Tcommform>();
    int opened = 0;
    int openedfor = 0; // the city the party command window was opened for

    // The world is global, so it is cleared before the values are set; the other way round the
    // clearing could take them away again.
    MapFixture()
    {
        clearworld();
        root.write("data/endless_rain[1].mid", "MThd");
        // The first line is the city count and the names follow in city order, so city 2 is the
        // second name. cp() and crlf() give the text the bytes and line ends of the data files.
        root.write("data/city.txt", crlf({"2", cp("브림홀드"), cp("카에델")}));
        TAdven richard;
        richard.name = "Richard";
        richard.writefile(root.path() / "data" / "richard.txt");
        citycount = 2;
        // The four numbers are left, right, top and bottom. City 2 spans 40 to 80 across and 30 to
        // 70 down, so it shares the area 40 to 50 by 30 to 50 with city 1.
        citylocs[1] = cityrect{10, 50, 10, 50};
        citylocs[2] = cityrect{40, 80, 30, 70};
        citylocs[3] = cityrect{100, 140, 100, 140}; // beyond the city count
        // Gold, week and turn all differ, so a status label that showed the wrong one of them
        // would fail its check.
        gold = 1234;
        curcity = 2;
        year = 200;
        month = 4;
        week = 3;
        turn = 5;
        // The callback is a global that captures this fixture. It counts the calls and keeps the
        // last city, which lets a test tell "not opened" (0 and 0) from "opened for the wrong
        // city".
        showcommandwindow = [this](int city) {
            ++opened;
            openedfor = city;
        };
    }
    ~MapFixture()
    {
        // Without this the global would go on pointing into a destroyed fixture, and a later click
        // on a city would write through it.
        showcommandwindow = nullptr;
        clearworld();
    }

    // x and y are in Image1's own coordinates, not the window's. sendEvent delivers the event
    // before it returns, so the cursor can be checked on the next line.
    void move(int x, int y)
    {
        QMouseEvent e(QEvent::MouseMove, QPointF(x, y), main.Image1->mapToGlobal(QPointF(x, y)), Qt::NoButton,
            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(main.Image1, &e);
    }
    // Sends the press alone and no release, so the tests that use it require a city to be chosen
    // at the press.
    void press(int x, int y, Qt::MouseButton button = Qt::LeftButton)
    {
        QMouseEvent e(QEvent::MouseButtonPress, QPointF(x, y), main.Image1->mapToGlobal(QPointF(x, y)), button, button,
            Qt::NoModifier);
        QApplication::sendEvent(main.Image1, &e);
    }
    Qt::CursorShape cursor() const { return main.Image1->cursor().shape(); }
    void activate() { sendactivate(&main); }
};

} // namespace

TEST(MapWindow, CaptionSizeTitleBarPictureAndMenu)
{
    MapFixture f;
    TMainForm& w = f.main;
    EXPECT_EQ(w.windowTitle(), QStringLiteral("로반햄 대륙 서남부"));
    EXPECT_EQ(w.size(), QSize(409, 437));
    EXPECT_NE(w.minimumSize(), w.maximumSize()); // resizable
    EXPECT_TRUE(w.windowFlags() & Qt::WindowSystemMenuHint);
    EXPECT_FALSE(w.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(w.windowFlags() & Qt::WindowMaximizeButtonHint);
    // The map starts 4 pixels left of its parent's edge. The scaling test further down expects
    // this same rectangle again at the window's own size.
    EXPECT_EQ(w.Image1->geometry(), QRect(-4, 0, 405, 389));
    EXPECT_TRUE(w.Image1->hasMouseTracking());
    EXPECT_EQ(f.cursor(), Qt::ArrowCursor);

    QMenu* file = w.File1->menu();
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(w.File1->text(), QStringLiteral("F&ile"));
    // menutexts gives one string per entry, the text and its shortcut joined by "|", and "-" for a
    // separator. An entry without a shortcut ends in "|".
    EXPECT_EQ(menutexts(file), (QStringList{"&Save|Ctrl+S", "-", "Ex&it|Ctrl+X"}));
    // Beside the file menu, the game's own: the journal, music, "완료".
    ASSERT_EQ(w.menuBar()->actions().size(), 3);
    EXPECT_EQ(w.menuBar()->actions()[1], w.Game1);
    EXPECT_EQ(menutexts(w.Game1->menu()),
        (QStringList{"기록|Ctrl+J", "음악|", "턴 보고서|", "화면 배율|", "완료|Ctrl+E"}));
    EXPECT_EQ(w.menuBar()->actions()[2], w.Help1);
    EXPECT_EQ(menutexts(w.Help1->menu()), (QStringList{"단축키|F1"}));
}

// The borders themselves do not count as inside: x = 10 misses city 1, whose left is 10, and y =
// 70 misses city 2, whose bottom is 70. Where rectangles overlap the lower city number is taken,
// so (45, 40) is city 1 although city 2 contains it too.
TEST(MapWindow, CursorAndClickFollowTheCityRectangles)
{
    struct Case {
        int x, y;
        int city; // 0: outside every city
        const char* what;
    };
    const Case cases[] = {
        {30, 30, 1, "inside the first city"},
        {60, 60, 2, "inside the second city only"},
        {45, 40, 1, "where the two overlap the first city wins"},
        {10, 30, 0, "on the left border"},
        {50, 20, 0, "on the right border"},
        {30, 10, 0, "on the top border"},
        {60, 70, 0, "on the bottom border"},
        {120, 120, 0, "inside a rectangle beyond the city count"},
        {300, 300, 0, "far from every city"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new fixture for each case starts both counters at 0, so a miss has to leave openedfor
        // at 0, which is also the table's value for no city.
        MapFixture f;
        // Start from the other cursor, so that each case has to set its own.
        f.main.Image1->setCursor(c.city ? Qt::ArrowCursor : Qt::PointingHandCursor);
        f.move(c.x, c.y);
        EXPECT_EQ(f.cursor(), c.city ? Qt::PointingHandCursor : Qt::ArrowCursor);
        f.press(c.x, c.y);
        EXPECT_EQ(f.openedfor, c.city);
        EXPECT_EQ(f.opened, c.city ? 1 : 0);
    }
}

TEST(MapWindow, OnlyTheLeftButtonChoosesACity)
{
    MapFixture f;
    f.press(30, 30, Qt::RightButton);
    f.press(30, 30, Qt::MiddleButton);
    EXPECT_EQ(f.openedfor, 0);
    EXPECT_EQ(f.opened, 0);
    // Before the party command window exists a click does nothing.
    showcommandwindow = nullptr;
    // (60, 60) lies in city 2, so the press does reach a city and has to cope with the empty
    // callback.
    f.press(60, 60);
    EXPECT_EQ(f.opened, 0);
}

TEST(MapWindow, ShowingLoadsTheCitiesAndBringsUpBothToolWindows)
{
    MapFixture f;
    f.main.show();
    EXPECT_TRUE(f.ins.isVisible());
    EXPECT_TRUE(f.comm.isVisible());
    // The fixture only wrote city.txt and never loaded it, so the name can be here only because
    // showing the window read the file. The label below shows the name of curcity, which is 2.
    EXPECT_EQ(citynames[2], cp("카에델"));
    EXPECT_EQ(f.ins.citystat->text(), QStringLiteral("카에델"));
    EXPECT_EQ(f.ins.goldstat->text(), QStringLiteral("1234"));
    EXPECT_EQ(f.ins.weeks->text(), QStringLiteral("3"));
    EXPECT_EQ(f.ins.turns->text(), QStringLiteral("5"));
}

TEST(MapWindow, AToolWindowMinimisedByTheWindowManagerComesBackWithTheMap)
{
    MapFixture f;
    f.main.show();
    // The two tool windows have different types, so the list names their common base QWidget; the
    // compiler could not deduce one element type from the two addresses.
    for (QWidget* tool : std::initializer_list<QWidget*>{&f.comm, &f.ins}) {
        SCOPED_TRACE(tool->objectName().toStdString());
        tool->setWindowState(Qt::WindowMinimized);
        ASSERT_TRUE(tool->isMinimized());
        f.activate();
        EXPECT_FALSE(tool->isMinimized());
        EXPECT_TRUE(tool->isVisible());
        // And when the map is shown again for the next game.
        tool->setWindowState(Qt::WindowMinimized);
        f.main.hide();
        f.main.show();
        EXPECT_FALSE(tool->isMinimized());
    }
}

TEST(MapWindow, EachActivationReloadsTheCityNamesAndTheInformationAdventurer)
{
    MapFixture f;
    f.main.show();
    // Showing may already have filled infoadv. Emptying it makes the check below prove that the
    // activation itself loads the adventurer.
    infoadv.reset();
    f.activate();
    ASSERT_TRUE(infoadv);
    EXPECT_EQ(infoadv->name, "Richard");
    // This second owner keeps the old object alive. Were it freed, the new adventurer could be
    // placed at the same address and the pointer comparison at the end would mean nothing.
    auto first = infoadv;

    // The file and the gold change behind the window's back, with nothing to announce it; the next
    // activation has to pick up both.
    f.root.write("data/city.txt", crlf({"2", cp("브림홀드"), cp("새 이름")}));
    gold = 99;
    f.activate();
    EXPECT_EQ(f.ins.citystat->text(), QStringLiteral("새 이름"));
    EXPECT_EQ(f.ins.goldstat->text(), QStringLiteral("99"));
    EXPECT_NE(infoadv.get(), first.get()); // a new adventurer object each time
    EXPECT_TRUE(f.port.of("error").empty());
}

TEST(MapWindow, PaintingRefreshesTheStatusWindow)
{
    MapFixture f;
    f.main.show();
    // A window that is not yet on the screen does not paint, so the test waits for it before
    // asking for a repaint.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f.main));
    gold = 4321;
    // repaint() paints before it returns, unlike update(), which only queues the work. The label
    // can therefore be read at once, without another activation.
    f.main.repaint();
    EXPECT_EQ(f.ins.goldstat->text(), QStringLiteral("4321"));
}

TEST(MapWindow, MissingFilesStopTheirEventWithOneErrorBox)
{
    {
        MapFixture f;
        // The fixture has just written the file, so it is removed before the first show. A label
        // still at "0" instead of 1234 then proves that the event stopped at the error.
        std::filesystem::remove(f.root.path() / "data" / "city.txt");
        f.main.show();
        auto errors = f.port.of("error");
        ASSERT_FALSE(errors.empty());
        EXPECT_NE(errors[0].text.find("city.txt"), std::string::npos) << errors[0].text;
        // The rest of the show event was skipped: the status window was not filled.
        EXPECT_EQ(f.ins.goldstat->text(), QStringLiteral("0"));
    }
    {
        MapFixture f;
        f.main.show();
        std::filesystem::remove(f.root.path() / "data" / "richard.txt");
        // Drops whatever showing the window recorded, so that the count of one below covers the
        // two activations alone. The second must not report the same missing file again, or
        // closing the box would bring up the next one without end.
        f.port.calls.clear();
        f.activate();
        f.activate(); // the error box closing activates the window again
        auto errors = f.port.of("error");
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].text.find("richard.txt"), std::string::npos) << errors[0].text;
    }
}

TEST(MapWindow, ClosingReturnsToTheTitleWindowAndKeepsTheWorld)
{
    for (bool byexit : {false, true}) {
        SCOPED_TRACE(byexit ? "Ex&it" : "close");
        MapFixture f;
        // The title window is both disabled and hidden here, so that the checks at the end prove
        // the map window's closing undoes the two of them.
        f.title.setEnabled(false);
        f.title.hide();
        f.main.show();
        if (byexit)
            f.main.Exit1->trigger();
        else
            f.main.close();
        EXPECT_FALSE(f.main.isVisible());
        EXPECT_FALSE(f.ins.isVisible());
        EXPECT_FALSE(f.comm.isVisible());
        EXPECT_TRUE(f.title.isVisible());
        EXPECT_TRUE(f.title.isEnabled());
        EXPECT_EQ(gold, 1234);
        EXPECT_TRUE(f.port.of("confirm").empty());
    }
}

TEST(MapWindow, SaveOpensTheSaveWindowOnceItExists)
{
    MapFixture f;
    f.main.Save1->trigger(); // no save window yet: nothing happens
    EXPECT_TRUE(f.port.calls.empty());
    int saves = 0;
    // showsave belongs to this window, unlike the global showcommandwindow, and starts empty. The
    // first trigger above therefore has to test it before calling.
    f.main.showsave = [&] { ++saves; };
    f.main.Save1->trigger();
    EXPECT_EQ(saves, 1);
}

TEST(MapWindow, LeavingAsksFirstOnlyWhenATurnHasEndedSinceTheLastSaveOrLoad)
{
    struct Case {
        const char* what;
        bool unsaved;
        bool over;
        // The answers the scripted port gives to questions, in order. An empty queue marks a case
        // in which no question may come.
        std::deque<bool> answers;
        bool leaves;
    };
    const Case cases[] = {
        {"nothing unsaved: no question", false, false, {}, true},
        {"unsaved, No keeps playing", true, false, {false}, false},
        {"unsaved, Yes leaves", true, false, {true}, true},
        {"the game is over: no question", true, true, {}, true},
    };
    // Both ways out run through the same four cases, eight runs in all, so the menu item and the
    // window's close button cannot drift apart.
    for (bool byexit : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (byexit ? " (Ex&it)" : " (close)"));
            MapFixture f;
            // The unsaved mark and gameover are globals. They are set after the fixture is built,
            // because its constructor clears the world.
            c.unsaved ? markunsaved() : markkept();
            gameover = c.over;
            f.port.confirms = c.answers;
            f.title.hide();
            f.main.show();
            if (byexit)
                f.main.Exit1->trigger();
            else
                f.main.close();
            std::vector<std::string> asked;
            // The question is expected exactly where the case holds an answer for it, so an extra
            // question fails as surely as a missing one.
            if (!c.answers.empty())
                asked = {cp("저장하지 않은 진행은 사라집니다. 정말 나가시겠습니까?")};
            EXPECT_EQ(f.port.texts("confirm"), asked);
            EXPECT_EQ(f.main.isVisible(), !c.leaves);
            EXPECT_EQ(f.comm.isVisible(), !c.leaves);
            EXPECT_EQ(f.title.isVisible(), c.leaves);
            // Once left, the next game starts with nothing to lose.
            EXPECT_EQ(unsavedprogress(), !c.leaves);
            // The "No" case leaves the progress marked as unsaved; without this line the mark
            // would still stand when the next test closes its window.
            markkept();
        }
    }
}

TEST(MapWindow, TheJournalOpensFromTheGameMenuNewestFirstWithSpeakersAndASearch)
{
    MapFixture f;
    // An entry holds year, month, week, turn, kind, speaker and text, and the oldest comes first.
    // {1, 2, 1, 1} is thus shown as year 1, month 2, week 1, turn 1, and the list turns the order
    // round.
    journal() = {
        {1, 1, 1, 1, "message", "", cp("돈이 모자랍니다.")},
        {1, 1, 1, 2, "talk", cp("토비"), cp("어서 오게.\n무엇을 찾나?")},
        {1, 2, 1, 1, "notice", "", cp("원정대: '상인 호위' 의뢰, 4턴")},
    };
    f.main.show();
    f.main.Journal1->trigger();
    auto* w = f.main.findChild<Tjournalform*>();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(w->isModal());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("기록"));
    EXPECT_EQ(listed(w->entrylist),
        (QStringList{
            QStringLiteral("1년 2월 1주 1턴\n원정대: '상인 호위' 의뢰, 4턴"),
            QStringLiteral("1년 1월 1주 2턴  [토비]\n어서 오게.\n무엇을 찾나?"),
            QStringLiteral("1년 1월 1주 1턴\n돈이 모자랍니다."),
        }));
    EXPECT_EQ(w->countlabel->text(), QStringLiteral("3 / 3"));

    // The search looks at the date, the speaker and the text.
    const std::pair<QString, int> searches[] = {
        {QStringLiteral("토비"), 1},
        {QStringLiteral("2월"), 1},
        {QStringLiteral("돈이"), 1},
        {QStringLiteral("1턴"), 2},
        {QStringLiteral("없는 말"), 0},
        {QString(), 3},
    };
    for (const auto& [find, lines] : searches) {
        w->findedit->setText(find);
        EXPECT_EQ(w->entrylist->count(), lines) << find.toStdString();
    }

    // What was told meanwhile shows when the window comes back; one window serves.
    journalize("message", "", cp("새 소식"));
    // Closing only hides the window: w is used again below, and the menu item must show this same
    // object instead of making a second one.
    w->close();
    f.main.Journal1->trigger();
    EXPECT_EQ(f.main.findChildren<Tjournalform*>().size(), 1);
    EXPECT_EQ(w->entrylist->item(0)->text(), journalline(journal().back()));
    EXPECT_TRUE(w->entrylist->item(0)->text().endsWith(QStringLiteral("\n새 소식")));
    w->close();
    // The journal is global and would otherwise carry these entries into the next test.
    journal().clear();
}

TEST(MapWindow, KeysEndTheTurnAndOpenTheJournalAndNoticesShowWithoutABox)
{
    MapFixture f;
    f.main.show();
    // Qt matches window shortcuts against the active window, so without this the key clicks below
    // could go unanswered.
    QApplication::setActiveWindow(&f.main);
    // The scripted answer is No, so Ctrl+E gets as far as its question and the turn stays at 5.
    f.port.confirms = {false};
    QTest::keyClick(&f.main, Qt::Key_E, Qt::ControlModifier);
    // The command window's own "완료": its question comes.
    EXPECT_EQ(f.port.texts("confirm"), std::vector<std::string>{cp("턴을 마치시겠습니까?")});
    EXPECT_EQ(turn, 5);

    QTest::keyClick(&f.main, Qt::Key_J, Qt::ControlModifier);
    auto* w = f.main.findChild<Tjournalform*>();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    w->close();

    f.main.shownotice(cp("저장했습니다."));
    EXPECT_EQ(f.main.statusBar()->currentMessage(), QStringLiteral("저장했습니다."));
    EXPECT_EQ(f.port.calls.size(), 1u); // the question above only

    // The notices of one press stand side by side, so the month's autosave
    // does not hide how many turns passed; the next press starts afresh.
    QCoreApplication::processEvents();
    f.main.shownotice(cp("주인공이 자리를 비운 동안 5턴이 지났습니다."));
    f.main.shownotice(cp("자동 저장했습니다."));
    EXPECT_EQ(f.main.statusBar()->currentMessage(),
        QStringLiteral("주인공이 자리를 비운 동안 5턴이 지났습니다. · 자동 저장했습니다."));
    // Running the event loop is what ends a press. Notices shown before it are joined with " · ",
    // and the first one after it replaces the whole line.
    QCoreApplication::processEvents();
    f.main.shownotice(cp("저장했습니다."));
    EXPECT_EQ(f.main.statusBar()->currentMessage(), QStringLiteral("저장했습니다."));
}

TEST(MapWindow, TheMusicItemTurnsTheTitleMusicOffAndOn)
{
    MapFixture f;
    QMenu* game = f.main.Game1->menu();
    // Opening a menu for real would block the test, so its signal is sent by hand; the check marks
    // are brought up to date when it arrives.
    emit game->aboutToShow();
    EXPECT_TRUE(f.main.Music1->isChecked());
    f.main.Music1->trigger();
    EXPECT_FALSE(musicenabled());
    // The title window's item has to follow at once, since its own menu's aboutToShow is not sent
    // here.
    EXPECT_FALSE(f.title.Music1->isChecked());
    // The second trigger also leaves the music on for the tests that follow.
    f.main.Music1->trigger();
    EXPECT_TRUE(musicenabled());
    EXPECT_TRUE(f.title.Music1->isChecked());
}

TEST(MapWindow, TheTurnReportItemKeepsItsChoiceForTheTitleAndTheMapAlike)
{
    // Declared before the fixture, so the settings are fresh before the windows are built and
    // outlive them.
    FreshSettings s;
    MapFixture f;
    emit f.title.Game1->menu()->aboutToShow();
    EXPECT_FALSE(f.title.TurnReport1->isChecked()); // off until the player turns it on
    f.title.TurnReport1->trigger();
    EXPECT_TRUE(turnreportenabled());
    // A separate QSettings on the same file shows that the choice was stored under this key, and
    // not just kept in a variable.
    EXPECT_EQ(QSettings(s.file(), QSettings::IniFormat).value("turnreport/enabled").toString(), QStringLiteral("true"));
    emit f.main.Game1->menu()->aboutToShow();
    EXPECT_TRUE(f.main.TurnReport1->isChecked());
    f.main.TurnReport1->trigger();
    EXPECT_FALSE(turnreportenabled());
    emit f.title.Game1->menu()->aboutToShow();
    EXPECT_FALSE(f.title.TurnReport1->isChecked());
    // The music's choice is its own.
    EXPECT_TRUE(musicenabled());
}

namespace {
// Resizes the map window so that its map area is the area it has at the
// window's own size times fx across and fy down; returns that own area.
QSize resizearea(TMainForm& w, double fx, double fy)
{
    // What the menu bar, the status bar and the like take from the window. They keep their size
    // when the window grows, so the factors apply to the map area alone; the window must already
    // be shown for the two sizes to be laid out.
    const QSize bars = w.size() - w.centralWidget()->size();
    const QSize own = QSize(mainwidth, mainheight) - bars;
    w.resize(bars + QSize(int(std::lround(own.width() * fx)), int(std::lround(own.height() * fy))));
    // Lets the layout and the resize events run, so that callers read the new geometry and not the
    // old.
    QApplication::processEvents();
    return own;
}
} // namespace

TEST(MapWindow, TheMapFillsItsWindowKeepingItsProportionsAndClicksHitTheSameCities)
{
    struct Size {
        double fx, fy;
        const char* what;
    };
    const Size sizes[] = {
        {1.0, 1.0, "the window's own size"},
        {1.5, 1.5, "one and a half times"},
        {2.0, 1.2, "wide and low: the height decides"},
        {0.8, 1.6, "narrow and tall: the width decides"},
    };
    struct Point {
        int x, y; // in the picture's own pixels
        int city;
    };
    const Point points[] = {
        {30, 30, 1}, {60, 60, 2}, {45, 40, 1}, {11, 11, 1}, {79, 69, 2}, {10, 30, 0}, {80, 50, 0}, {300, 300, 0},
    };
    for (const Size& size : sizes) {
        SCOPED_TRACE(size.what);
        MapFixture f;
        f.main.show();
        const QSize own = resizearea(f.main, size.fx, size.fy);
        // The smaller factor decides, as a larger one would push the map out of its area. At 2.0
        // by 1.2 the scale is 1.2, and a map 405 wide at its own size becomes about 486 wide, with
        // the rest of the width left over.
        const double scale = std::min(size.fx, size.fy);
        const QRect map = f.main.Image1->geometry();
        // The picture keeps its proportions and fills the area one way.
        EXPECT_NEAR(map.width(), mapwidth * scale, 1.0);
        EXPECT_NEAR(map.height(), mapheight * scale, 1.0);
        const QSize area = f.main.centralWidget()->size();
        // What is left over is shared on both sides.
        EXPECT_NEAR(map.left() - mapleft * scale + own.width() * scale / 2, area.width() / 2.0, 1.5);
        // The map's top less the scaled maptop is where the scaled own area begins. Adding half of
        // that area's height gives its centre, which must be the middle of the area there is now;
        // the 1.5 pixels allow for rounding.
        EXPECT_NEAR(map.top() - maptop * scale + own.height() * scale / 2, area.height() / 2.0, 1.5);
        EXPECT_GE(map.top(), 0);
        EXPECT_LE(map.bottom(), area.height());
        if (size.fx == 1.0 && size.fy == 1.0)
            EXPECT_EQ(map, QRect(-4, 0, 405, 389)); // exactly as placed at its own size
        // A point of the picture, where the window now draws it.
        const double across = map.width() / double(mapwidth);
        const double down = map.height() / double(mapheight);
        for (const Point& p : points) {
            SCOPED_TRACE(testing::Message() << "at " << p.x << "," << p.y);
            // The first screen pixel that shows the picture's pixel; a smaller
            // map shows some pixels of the picture on no screen pixel at all.
            const int x = int(std::ceil(p.x * across - 1e-9));
            // The 1e-9 keeps a product that floating point puts a hair above a whole number from
            // being rounded up to the next pixel.
            const int y = int(std::ceil(p.y * down - 1e-9));
            // Goes back from screen to picture and skips points that do not return to themselves.
            // At a ratio of 0.8, 11 becomes 8.8, then pixel 9, and 9 / 0.8 = 11.25 gives 11 again;
            // 79 becomes 63.2, then 64, and 64 / 0.8 = 80, so that point is left out.
            if (int(std::floor(x / across)) != p.x || int(std::floor(y / down)) != p.y)
                continue;
            // All points of one size share a fixture, so the record of the previous click has to
            // be wiped first.
            f.opened = f.openedfor = 0;
            f.main.Image1->setCursor(p.city ? Qt::ArrowCursor : Qt::PointingHandCursor);
            f.move(x, y);
            EXPECT_EQ(f.cursor(), p.city ? Qt::PointingHandCursor : Qt::ArrowCursor);
            f.press(x, y);
            EXPECT_EQ(f.openedfor, p.city);
        }
    }
}

TEST(MapWindow, TheSharpestPictureThatFitsIsDrawn)
{
    MapFixture f;
    // Three versions of the picture, told apart by their sizes.
    for (int times = 1; times <= 3; ++times) {
        QImage picture(402 * times, 388 * times, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        const QString suffix = times == 1 ? QString() : QStringLiteral("@%1x").arg(times);
        ASSERT_TRUE(picture.save(QString::fromStdString((f.root.path() / "data").string()) + "/map" + suffix + ".jpg"));
    }
    // The files were written after the widget was built, so it has to be told to read them.
    f.main.Image1->loadpictures();
    ASSERT_FALSE(f.main.Image1->pixmap().isNull());
    EXPECT_EQ(f.main.Image1->pixmap().width(), 402); // the picture itself stands for the map
    // The smallest version at least as large as the scale is taken: 1.2 needs version 2 and 2.5
    // needs version 3. Below 1.0 the plain picture serves, and 4.0 falls back on the largest there
    // is.
    const struct {
        double scale;
        int version;
    } cases[] = {{0.7, 1}, {1.0, 1}, {1.2, 2}, {2.0, 2}, {2.5, 3}, {3.0, 3}, {4.0, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scale);
        f.main.Image1->setscale(c.scale);
        EXPECT_EQ(f.main.Image1->chosenversion(), c.version * 1);
    }
    // Without the sharper versions the picture itself is drawn at any size.
    std::filesystem::remove(f.root.path() / "data" / "map@2x.jpg");
    std::filesystem::remove(f.root.path() / "data" / "map@3x.jpg");
    f.main.Image1->loadpictures();
    f.main.Image1->setscale(2.5);
    EXPECT_EQ(f.main.Image1->chosenversion(), 1);
}

// In another language the map is the one the build drew with its names in
// that language (map.en.jpg), and the Korean one where there is none.
TEST(MapWindow, TheMapOfTheChosenLanguageIsDrawnWhereThereIsOne)
{
    MapFixture f;
    const std::string data = (f.root.path() / "data").string();
    for (const auto& [name, colour] : {std::pair{"map", Qt::darkGreen}, std::pair{"map.en", Qt::darkBlue}}) {
        QImage picture(402, 388, QImage::Format_RGB32);
        picture.fill(colour);
        ASSERT_TRUE(picture.save(QString::fromStdString(data + "/" + name + ".jpg")));
    }
    // The language is global. A destructor sets it back however the test is left, including by a
    // failed ASSERT that returns early.
    struct KoreanAfterwards {
        ~KoreanAfterwards() { setlanguage("ko"); }
    } korean;
    // Reloads the pictures and samples one pixel. JPEG does not keep colours exactly, so blue is
    // compared with green instead of testing for darkBlue itself.
    auto shownblue = [&] {
        f.main.Image1->loadpictures();
        QColor c = f.main.Image1->pixmap().toImage().pixelColor(200, 200);
        return c.blue() > c.green();
    };
    EXPECT_FALSE(shownblue()) << "the Korean game drew another map";
    setlanguage("en");
    EXPECT_TRUE(shownblue()) << "the English game did not draw its own map";
    // The language is still English here, so only the missing file can bring the other picture
    // back.
    std::filesystem::remove(f.root.path() / "data" / "map.en.jpg");
    EXPECT_FALSE(shownblue()) << "without an English map the Korean one stands";
}

TEST(MapWindow, TheKeyboardStepsThroughTheCitiesAndEnterOpensTheMarkedOne)
{
    MapFixture f;
    f.main.show();
    QApplication::setActiveWindow(&f.main);
    f.main.Image1->setFocus();
    ASSERT_TRUE(f.main.Image1->hasFocus());
    EXPECT_EQ(f.main.Image1->markedcity(), 1); // the focus marks the first city
    EXPECT_FALSE(f.main.Image1->markshown());  // but the map looks as always until a key is used
    // Each step starts from the city the last one marked, beginning at 1. With two cities the
    // second Right goes from 2 round to 1, and the Left after it from 1 round to 2; Down and Up
    // step forward and back in the same way.
    const struct {
        Qt::Key key;
        int marked;
    } steps[] = {{Qt::Key_Right, 2}, {Qt::Key_Right, 1}, {Qt::Key_Left, 2}, {Qt::Key_Down, 1}, {Qt::Key_Up, 2},
        {Qt::Key_Home, 1}, {Qt::Key_End, 2}};
    for (const auto& s : steps) {
        QTest::keyClick(f.main.Image1, s.key);
        EXPECT_EQ(f.main.Image1->markedcity(), s.marked);
    }
    EXPECT_EQ(f.opened, 0); // stepping opens nothing
    EXPECT_TRUE(f.main.Image1->markshown());
    // End has just marked city 2, so Return opens 2. Home and Space then open city 1, which makes
    // two openings in all.
    QTest::keyClick(f.main.Image1, Qt::Key_Return);
    EXPECT_EQ(f.openedfor, 2);
    QTest::keyClick(f.main.Image1, Qt::Key_Home);
    QTest::keyClick(f.main.Image1, Qt::Key_Space);
    EXPECT_EQ(f.openedfor, 1);
    EXPECT_EQ(f.opened, 2);
    // A click hides the frame again.
    f.press(60, 60);
    EXPECT_FALSE(f.main.Image1->markshown());
    EXPECT_EQ(f.main.Image1->markedcity(), 2); // the click's city is the one marked
    // The keys page names these keys.
    EXPECT_TRUE(keyspage().contains(QStringLiteral("화살표 키: 도시를 차례로 고르기")));
    f.main.Keys1->trigger();
    ASSERT_EQ(f.port.texts("message").size(), 1u);
    EXPECT_EQ(toQ(f.port.texts("message")[0]), keyspage());
}

TEST(MapWindow, AScreenReaderFindsEachCityByNameAndCanOpenIt)
{
    MapFixture f;
    f.main.show();
    // Set after show(), because showing loads the names from city.txt over whatever stands here.
    citynames[1] = cp("브림홀드");
    citynames[2] = cp("카에델");
    QAccessibleInterface* map = QAccessible::queryAccessibleInterface(f.main.Image1);
    ASSERT_NE(map, nullptr);
    EXPECT_FALSE(map->text(QAccessible::Name).isEmpty());
    ASSERT_EQ(map->childCount(), 2); // the city count, not the rectangles beyond it
    resizearea(f.main, 1.5, 1.5);
    const char* names[] = {"브림홀드", "카에델"};
    // Accessible children count from 0 and cities from 1, so child k is city k + 1.
    for (int k = 0; k < 2; ++k) {
        QAccessibleInterface* city = map->child(k);
        ASSERT_NE(city, nullptr);
        EXPECT_EQ(city->text(QAccessible::Name), QString::fromUtf8(names[k]));
        EXPECT_EQ(map->indexOfChild(city), k);
        EXPECT_EQ(city->parent(), map);
        // Its place on the screen follows the scaled map.
        const cityrect& r = citylocs[k + 1];
        // A point just inside the scaled bottom right corner. For city 1 it is 48 * 1.5 = 72, well
        // past the unscaled border at 50, so a rectangle that ignored the scale would not contain
        // it.
        const QPoint inside = f.main.Image1->mapToGlobal(QPoint(int((r.right - 2) * 1.5), int((r.bottom - 2) * 1.5)));
        EXPECT_TRUE(city->rect().contains(inside));
        // City 1 is 40 wide and should be about 60 on the screen; the bound of 56 leaves room for
        // rounding.
        EXPECT_GT(city->rect().width(), (r.right - r.left) * 1.4);
        ASSERT_NE(city->actionInterface(), nullptr);
        city->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        EXPECT_EQ(f.openedfor, k + 1);
    }
    // (60, 60) becomes (90, 90), inside city 2's scaled 60 to 120 by 45 to 105 and beyond city
    // 1's, which ends at 75.
    const QPoint second = f.main.Image1->mapToGlobal(QPoint(int(60 * 1.5), int(60 * 1.5)));
    EXPECT_EQ(map->childAt(second.x(), second.y()), map->child(1));
}

TEST(MapWindow, TheScaleChoiceIsKeptAndSetsQtsScaleFactorAtTheNextStart)
{
    FreshSettings s;
    MapFixture f;
    qunsetenv("QT_SCALE_FACTOR");
    // Applying the scale changes this variable for the whole process, so its value is kept here
    // and put back at the end.
    const QByteArray highdpi = qgetenv("QT_ENABLE_HIGHDPI_SCALING");
    QMenu* scales = f.title.Scale1->menu();
    ASSERT_NE(scales, nullptr);
    EXPECT_EQ(menutexts(scales), (QStringList{"화면에 맞춤|", "100 %|", "125 %|", "150 %|", "175 %|", "200 %|"}));
    // Collects all the marked entries instead of the first, so two marks at once would fail too.
    // The signal comes first because the marks are refreshed by it.
    auto checked = [](QMenu* menu) {
        emit menu->aboutToShow();
        QStringList on;
        for (QAction* a : menu->actions())
            if (a->isChecked())
                on << a->text();
        return on;
    };
    // Nothing kept: Qt follows the screen.
    EXPECT_EQ(checked(scales), QStringList{"화면에 맞춤"});
    // The result is the percentage put into effect, and 0 means that the environment was left as
    // it was.
    EXPECT_EQ(applyscalesetting(), 0);
    EXPECT_TRUE(qEnvironmentVariableIsEmpty("QT_SCALE_FACTOR"));

    scales->actions()[3]->trigger(); // 150 %
    EXPECT_EQ(QSettings(s.file(), QSettings::IniFormat).value("display/scale").toString(), QStringLiteral("150"));
    ASSERT_EQ(f.port.texts("message").size(), 1u);
    EXPECT_EQ(toQ(f.port.texts("message")[0]), QStringLiteral("화면 배율은 게임을 다시 시작하면 적용됩니다."));
    // The map window's menu shows the same choice.
    EXPECT_EQ(checked(f.main.Scale1->menu()), QStringList{"150 %"});
    scales->actions()[3]->trigger(); // the same again: nothing to tell
    EXPECT_EQ(f.port.texts("message").size(), 1u);

    // 150 percent becomes the factor "1.5", and Qt's own high-DPI scaling is switched off beside
    // it.
    EXPECT_EQ(applyscalesetting(), 150);
    EXPECT_EQ(qgetenv("QT_SCALE_FACTOR"), QByteArray("1.5"));
    EXPECT_EQ(qgetenv("QT_ENABLE_HIGHDPI_SCALING"), QByteArray("0"));
    // A factor the player set in the environment wins.
    qputenv("QT_SCALE_FACTOR", "1.25");
    EXPECT_EQ(applyscalesetting(), 0);
    EXPECT_EQ(qgetenv("QT_SCALE_FACTOR"), QByteArray("1.25"));
    qunsetenv("QT_SCALE_FACTOR");

    // Back to following the screen: the choice is taken out of the file.
    scales->actions()[0]->trigger();
    EXPECT_FALSE(QSettings(s.file(), QSettings::IniFormat).contains("display/scale"));
    EXPECT_EQ(keptscalepercent(), 0);
    // A value that is not one of ours is no choice.
    for (const char* damaged : {"130", "abc", "-100", ""}) {
        SCOPED_TRACE(damaged);
        s.write(QByteArray("[display]\nscale=") + damaged + "\n");
        EXPECT_EQ(keptscalepercent(), 0);
        EXPECT_EQ(checked(scales), QStringList{"화면에 맞춤"});
    }
    // A valid value written in the same way is read back, so the zeros above came from the values
    // and not from a file that went unread.
    s.write("[display]\nscale=200\n");
    EXPECT_EQ(keptscalepercent(), 200);
    // qgetenv gives a null array for a variable that was not set, which differs from one set to
    // nothing; the first must be removed again, not set to an empty text.
    if (highdpi.isNull())
        qunsetenv("QT_ENABLE_HIGHDPI_SCALING");
    else
        qputenv("QT_ENABLE_HIGHDPI_SCALING", highdpi);
}
