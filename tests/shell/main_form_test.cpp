#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QTest>
#include <filesystem>

#include "platform/qt/qtext.h"
#include "platform/scripted_dialogs.h"
#include "platform/qt/windowset.h"
#include "shell/brimwold_form.h"
#include "shell/comm_form.h"
#include "shell/inspector_form.h"
#include "shell/main_form.h"
#include "formutil.h"
#include "testutil.h"
#include "world/world.h"

namespace {
// The map window with its two tool windows and the title window, over a
// world of three cities whose first two rectangles overlap.
struct MapFixture {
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

    MapFixture()
    {
        clearworld();
        root.write("data/endless_rain[1].mid", "MThd");
        root.write("data/city.txt", crlf({"2", cp("브림홀드"), cp("카에델")}));
        TAdven richard;
        richard.name = "Richard";
        richard.writefile(root.path() / "data" / "richard.txt");
        citycount = 2;
        citylocs[1] = cityrect{10, 50, 10, 50};
        citylocs[2] = cityrect{40, 80, 30, 70};
        citylocs[3] = cityrect{100, 140, 100, 140}; // beyond the city count
        gold = 1234;
        curcity = 2;
        year = 200;
        month = 4;
        week = 3;
        turn = 5;
        showcommandwindow = [this](int city) {
            ++opened;
            openedfor = city;
        };
    }
    ~MapFixture()
    {
        showcommandwindow = nullptr;
        clearworld();
    }

    void move(int x, int y)
    {
        QMouseEvent e(QEvent::MouseMove, QPointF(x, y), main.Image1->mapToGlobal(QPointF(x, y)), Qt::NoButton,
                      Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(main.Image1, &e);
    }
    void press(int x, int y, Qt::MouseButton button = Qt::LeftButton)
    {
        QMouseEvent e(QEvent::MouseButtonPress, QPointF(x, y), main.Image1->mapToGlobal(QPointF(x, y)), button,
                      button, Qt::NoModifier);
        QApplication::sendEvent(main.Image1, &e);
    }
    Qt::CursorShape cursor() const { return main.Image1->cursor().shape(); }
    void activate()
{ sendactivate(&main); }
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
    EXPECT_EQ(w.Image1->geometry(), QRect(-4, 0, 405, 389));
    EXPECT_TRUE(w.Image1->hasMouseTracking());
    EXPECT_EQ(f.cursor(), Qt::ArrowCursor);

    QMenu* file = w.File1->menu();
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(w.File1->text(), QStringLiteral("F&ile"));
    EXPECT_EQ(menutexts(file), (QStringList{"&Save|Ctrl+S", "-", "Ex&it|Ctrl+X"}));
    EXPECT_EQ(w.menuBar()->actions().size(), 1);
}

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
    f.press(60, 60);
    EXPECT_EQ(f.opened, 0);
}

TEST(MapWindow, ShowingLoadsTheCitiesAndBringsUpBothToolWindows)
{
    MapFixture f;
    f.main.show();
    EXPECT_TRUE(f.ins.isVisible());
    EXPECT_TRUE(f.comm.isVisible());
    EXPECT_EQ(citynames[2], cp("카에델"));
    EXPECT_EQ(f.ins.citystat->text(), QStringLiteral("카에델"));
    EXPECT_EQ(f.ins.goldstat->text(), QStringLiteral("1234"));
    EXPECT_EQ(f.ins.weeks->text(), QStringLiteral("3"));
    EXPECT_EQ(f.ins.turns->text(), QStringLiteral("5"));
}

TEST(MapWindow, EachActivationReloadsTheCityNamesAndTheInformationAdventurer)
{
    MapFixture f;
    f.main.show();
    infoadv.reset();
    f.activate();
    ASSERT_TRUE(infoadv);
    EXPECT_EQ(infoadv->name, "Richard");
    auto first = infoadv;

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
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f.main));
    gold = 4321;
    f.main.repaint();
    EXPECT_EQ(f.ins.goldstat->text(), QStringLiteral("4321"));
}

TEST(MapWindow, MissingFilesStopTheirEventWithOneErrorBox)
{
    {
        MapFixture f;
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
    f.main.showsave = [&] { ++saves; };
    f.main.Save1->trigger();
    EXPECT_EQ(saves, 1);
}
