// Where the windows open, under a real window manager: run by windowmanager.sh
// inside a virtual X display with openbox, never on the offscreen platform,
// where windows have no frame and nothing places them.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QTest>
#include <QTimer>
#include <functional>
#include <vector>

#include "adventurers/chrinfo_form.h"
#include "formutil.h"
#include "platform/qt/controls.h"
#include "platform/qt/qtdialogs.h"
#include "platform/qt/windowset.h"
#include "platform/scripted_dialogs.h"
#include "saves/slot_form.h"
#include "script/announce_form.h"
#include "shell/brimwold_form.h"
#include "shell/comm_form.h"
#include "shell/inspector_form.h"
#include "shell/journal_form.h"
#include "shell/main_form.h"
#include "shell/newgame_form.h"
#include "shell/startup_form.h"
#include "sim/smallworld.h"
#include "testutil.h"
#include "world/world.h"

namespace {
// The game's windows as the program makes them, over a small world.
struct Game {
    TempRoot root;
    ScriptedDialogs quiet{false};
    DialogScope scope{quiet};
    QtDialogs port;
    WindowSet windows;
    SmallWorld world{root};

    Game()
    {
        root.write("data/endless_rain[1].mid", "MThd");
        clearworld();
        createwindows(windows, port, std::make_unique<SilentEngine>());
    }
    ~Game()
    {
        destroywindows(windows, port);
        clearworld();
    }
};

// The window's frame once the window manager has mapped and framed it and the
// frame has stopped moving; an empty rectangle when that never happened.
QRect settledframe(QWidget& w)
{
    if (!QTest::qWaitForWindowExposed(&w, 5000)) {
        ADD_FAILURE() << w.objectName().toStdString() << " was not shown on the screen";
        return {};
    }
    // Framed: the client area lies below the title bar.
    if (!QTest::qWaitFor([&] { return w.geometry().top() > w.frameGeometry().top(); }, 5000)) {
        ADD_FAILURE() << w.objectName().toStdString() << " got no frame from the window manager";
        return {};
    }
    // Still for five looks in a row, 20 ms apart, within five seconds.
    QRect last = w.frameGeometry();
    for (int still = 0, looks = 0; still < 5 && looks < 250; ++looks) {
        QTest::qWait(20);
        QRect now = w.frameGeometry();
        still = now == last ? still + 1 : 0;
        last = now;
    }
    return last;
}

// Shows a modal window through its own loop and closes it once it settled.
QRect settledmodal(QDialog& w)
{
    QRect frame;
    QTimer::singleShot(0, &w, [&] {
        frame = settledframe(w);
        w.done(0);
    });
    w.exec();
    return frame;
}

QRect settledmodeless(QWidget& w)
{
    w.show();
    QRect frame = settledframe(w);
    w.hide();
    QTest::qWait(50); // the window manager takes the frame away
    return frame;
}

class UnderAWindowManager : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "needs an X display with a window manager (tests/shell/windowmanager.sh)";
    }
    Game g;
};
} // namespace

TEST_F(UnderAWindowManager, EachDialogOpensWhereItStoodTheFirstTimeOverFiveShowings)
{
    TForm1& title = g.windows.get<TForm1>();
    title.show();
    ASSERT_FALSE(settledframe(title).isEmpty()) << "the window manager framed no window";

    struct Case {
        const char* what;
        std::function<QRect()> show;
    };
    const Case cases[] = {
        {"save window, placed by Qt", [&] { return settledmodal(g.windows.get<Tsaveform>()); }},
        {"load window, placed by Qt", [&] { return settledmodal(g.windows.get<Tloadform>()); }},
        {"story window, at its own place", [&] { return settledmodal(g.windows.get<Tannounceform>()); }},
        {"new game window, modeless", [&] { return settledmodeless(g.windows.get<TNewGameForm>()); }},
        {"journal of the map", [&] { return settledmodeless(*showjournal(&g.windows.get<TMainForm>())); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<QRect> frames;
        for (int showing = 0; showing < 5; ++showing)
            frames.push_back(c.show());
        ASSERT_FALSE(frames[0].isEmpty());
        for (int showing = 1; showing < 5; ++showing)
            EXPECT_EQ(frames[showing], frames[0]) << "showing " << showing + 1;
    }
    g.windows.get<TForm1>().hide();
}

TEST_F(UnderAWindowManager, TitleMapAndToolWindowsStayPutAcrossGames)
{
    TForm1& title = g.windows.get<TForm1>();
    TMainForm& map = g.windows.get<TMainForm>();
    Tcommform& commands = g.windows.get<Tcommform>();
    Tinsform& status = g.windows.get<Tinsform>();
    title.show();
    const QRect titleframe = settledframe(title);
    ASSERT_FALSE(titleframe.isEmpty()) << "the window manager framed no window";

    QRect mapframe;
    for (int game = 1; game <= 5; ++game) {
        SCOPED_TRACE(game);
        // A game starts: the title goes and the map comes with its tool windows.
        title.hide();
        map.show();
        QRect now = settledframe(map);
        if (game == 1)
            mapframe = now;
        EXPECT_EQ(now, mapframe);
        // The two tool windows stand where they belong, frame and all.
        EXPECT_EQ(settledframe(commands).topLeft(), QPoint(556, 278));
        EXPECT_EQ(settledframe(status).topLeft(), QPoint(556, 88));
        // The game is left: the map closes and the title comes back.
        map.close();
        ASSERT_FALSE(map.isVisible());
        EXPECT_EQ(settledframe(title), titleframe);
    }
}

TEST_F(UnderAWindowManager, AWindowShownBesideAModalWindowStandsBesideItWhereverThatIs)
{
    Tsaveform& opener = g.windows.get<Tsaveform>();
    Tinfoform& beside = g.windows.get<Tinfoform>();
    // The second time the opener stands elsewhere: the window follows it
    // rather than going back to where it stood before.
    for (QPoint at : {QPoint(100, 120), QPoint(520, 300)}) {
        SCOPED_TRACE(at.x());
        opener.move(at);
        QRect openerframe, besideframe;
        QTimer::singleShot(0, &opener, [&] {
            openerframe = settledframe(opener);
            showmodeless(beside);
            besideframe = settledframe(beside);
            beside.hide();
            opener.done(0);
        });
        opener.exec();
        ASSERT_FALSE(besideframe.isEmpty());
        EXPECT_EQ(besideframe.topLeft(), openerframe.topRight() + QPoint(8, 0));
    }
}
