/*
 * Drives the scrolling story window and the dialogue window as a player would, and checks layout,
 * text, timing and the ways each one closes. Both windows block while shown, so runwindow()
 * schedules a test's actions first, then shows the window and lets the actions run inside its
 * loop. Results leave those actions through captured locals that are checked once the window has
 * closed. ticktoclose() replaces waiting with direct timer calls wherever the number of steps
 * matters. Late tests repeat the showings through QtDialogs and with keys sent to the focused
 * widget.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "formutil.h"
#include "platform/qt/qtdialogs.h"
#include "platform/qt/qtext.h"
#include "platform/qt/windowset.h"
#include "script/announce_form.h"
#include "script/dialogue_form.h"
#include "script/storywindows_form.h"

namespace {
const std::vector<std::string> storylines = {cp("북쪽 성문이 열렸다."), cp("길드의 첫날이 밝는다.")};

// Runs show(), which blocks in the window's own loop, with act scheduled once
// the window is up. A guard ends a window that never closes; the result says
// whether the window closed before the guard ran out.
bool runwindow(QDialog& window, const std::function<void()>& show, const std::function<void()>& act, int guardms = 5000)
{
    // The guard is a local timer, so it is gone once the function returns and cannot close a later
    // showing of the same window.
    bool guarded = false;
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [&] {
        guarded = true;
        window.done(0);
    });
    guard.start(guardms);
    // Queued before show() because show() does not return until the window closes. The zero delay
    // means act runs as soon as the window's loop handles events.
    QTimer::singleShot(0, act);
    show();
    return !guarded;
}

// Ticks the scroll timer by hand until the window closes; the number of moves.
int ticktoclose(Tannounceform& w)
{
    // No events are handled inside this loop, so the window's own timer cannot add ticks between
    // these calls. The tick that closes the window leaves the panel where it is and is not
    // counted. The limit of 1000 ends the loop if the window stays open.
    int moves = 0;
    while (w.isVisible() && moves < 1000) {
        int top = w.Panel1->y();
        w.Timer1Timer();
        if (w.Panel1->y() != top) {
            EXPECT_EQ(w.Panel1->y(), top - 3);
            ++moves;
        }
    }
    return moves;
}
} // namespace

// The panel and its text are taller than the window, which shows just the part that has scrolled
// into view. Equal minimum and maximum sizes mean the player cannot resize it. The button starts
// hidden, yet other tests can still use click(), which Qt allows on a hidden button.
TEST(ScrollWindow, LayoutAndFixedSettings)
{
    Tannounceform w;
    EXPECT_EQ(w.windowTitle(), QStringLiteral("시나리오"));
    EXPECT_EQ(w.size(), QSize(465, 383));
    EXPECT_EQ(w.minimumSize(), w.maximumSize());
    EXPECT_FALSE(w.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(w.windowFlags() & Qt::WindowSystemMenuHint);
    EXPECT_EQ(w.pos(), QPoint(197, 111));
    EXPECT_EQ(w.Panel1->geometry(), QRect(8, 8, 453, 541));
    EXPECT_EQ(w.anmemo->parentWidget(), w.Panel1);
    EXPECT_EQ(w.anmemo->geometry(), QRect(4, 4, 441, 2000));
    EXPECT_TRUE(w.anmemo->isReadOnly());
    EXPECT_EQ(w.anmemo->frameShape(), QFrame::NoFrame);
    EXPECT_EQ(w.anmemo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(w.anmemo->font().pixelSize(), 13);
    EXPECT_EQ(w.Button1->text(), QStringLiteral("다음"));
    EXPECT_EQ(w.Button1->geometry(), QRect(380, 344, 77, 29));
    EXPECT_TRUE(w.Button1->isHidden());
    EXPECT_EQ(w.Timer1->interval(), 90);
    EXPECT_FALSE(w.Timer1->isActive());
}

TEST(ScrollWindow, ScrollsFromTheStartToTheStopAndClosesOnTheNextTick)
{
    struct Case {
        const char* caption;
        int stop;
        std::vector<std::string> lines;
        int moves;
        int endtop;
    };
    // The panel starts at 364 and rises 3 pixels a tick until it is at or above the stop. For a
    // stop of 50 that is 314 / 3, rounded up to 105 moves, ending at 364 - 315 = 49. For -350 it
    // is 714 / 3 = 238 moves, which lands exactly on the stop.
    const Case cases[] = {
        {"시나리오", 50, storylines, 105, 49}, {"프롤로그", -350, storylines, 238, -350},
        {"엔딩", -500, storylines, 288, -500},
        {"시나리오", 50, {}, 105, 49}, // an empty text scrolls and closes as usual
    };
    // One window serves all cases, so each later case also proves that showtext() resets the
    // position, caption and text left by the one before.
    Tannounceform w;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption + std::to_string(c.stop));
        // Stays at -1 if the scheduled action does not run, which no expected count can match.
        int moves = -1;
        bool closed = runwindow(
            w, [&] { w.showtext(cp(c.caption), c.stop, c.lines); },
            [&] {
                // Every showing starts at the bottom, whatever the last one left.
                EXPECT_EQ(w.Panel1->y(), 364);
                EXPECT_EQ(w.Panel1->x(), 8);
                EXPECT_TRUE(w.Timer1->isActive());
                EXPECT_EQ(w.windowTitle(), QString::fromUtf8(c.caption));
                QStringList text;
                for (const auto& line : c.lines)
                    text << toQ(line);
                EXPECT_EQ(w.anmemo->toPlainText(), text.join('\n'));
                moves = ticktoclose(w);
            });
        EXPECT_TRUE(closed);
        EXPECT_EQ(moves, c.moves);
        EXPECT_EQ(w.Panel1->y(), c.endtop);
        EXPECT_FALSE(w.Timer1->isActive());
    }
}

TEST(ScrollWindow, RealTimerClosesTheWindowAfterItsTicks)
{
    Tannounceform w;
    QElapsedTimer clock;
    clock.start();
    // The action is empty, so nothing but the window's own timer can close it before the guard
    // does. From 364 to a stop of 340 is 24 pixels, or eight moves; the ninth tick closes.
    bool closed = runwindow(
        w, [&] { w.showtext(cp("시나리오"), 340, storylines); }, [] {});
    qint64 elapsed = clock.elapsed();
    EXPECT_TRUE(closed);
    // The bound below works out as 9 * 90 * 95 / 100 = 769 in whole numbers, less 10, so at least
    // 759 ms. The upper limit is the guard of 5 seconds.
    EXPECT_EQ(w.Panel1->y(), 340);
    // Eight moves and the closing tick, 90 ms apart (a coarse timer may run 5% early).
    EXPECT_GE(elapsed, 9 * 90 * 95 / 100 - 10);
    EXPECT_FALSE(w.isVisible());
}

TEST(ScrollWindow, ClosesAtOnceOnClicksDoubleClickKeyAndButton)
{
    struct Trigger {
        const char* name;
        std::function<void(Tannounceform&)> act;
    };
    // The click points are chosen to miss the text. x = 3 lies left of the panel, which begins at
    // 8. x = 449 on the panel lies right of the text, which ends at 4 + 441 = 445, and inside the
    // panel's width of 453. The double click goes to the viewport because that is the widget that
    // receives mouse events in a text edit.
    const Trigger triggers[] = {
        {"double click on the text",
            [](Tannounceform& w) { QTest::mouseDClick(w.anmemo->viewport(), Qt::LeftButton); }},
        {"key to the window", [](Tannounceform& w) { QTest::keyClick(&w, Qt::Key_A); }},
        {"click on the window surface",
            [](Tannounceform& w) { QTest::mouseClick(&w, Qt::LeftButton, {}, QPoint(3, 100)); }},
        {"click on the panel",
            [](Tannounceform& w) { QTest::mouseClick(w.Panel1, Qt::LeftButton, {}, QPoint(449, 5)); }},
        {"click on the button", [](Tannounceform& w) { w.Button1->click(); }},
    };
    Tannounceform w;
    for (const Trigger& t : triggers) {
        SCOPED_TRACE(t.name);
        bool closedatonce = false;
        bool closed = runwindow(
            w, [&] { w.showtext(cp("엔딩"), -500, storylines); },
            [&] {
                // A failed assertion leaves just this lambda; the guard then ends the window and
                // the check on closed fails too.
                ASSERT_TRUE(w.isVisible());
                w.Timer1Timer();
                t.act(w);
                // Read in the same call as the trigger, before the loop runs again, so a close
                // that was merely queued would fail here.
                closedatonce = !w.isVisible() && !w.Timer1->isActive();
            });
        EXPECT_TRUE(closed);
        EXPECT_TRUE(closedatonce);
        EXPECT_EQ(w.Panel1->y(), 361); // one tick, then the trigger
    }
}

TEST(ScrollWindow, SingleClickAndTypingInTheTextDoNothing)
{
    Tannounceform w;
    bool stayedopen = false;
    bool closed = runwindow(
        w, [&] { w.showtext(cp("시나리오"), 50, storylines); },
        [&] {
            // Events go straight to the text widget here, so even Escape and Return must be
            // swallowed by it. StoryKeys covers the other route, where the keys go to whichever
            // widget has the focus.
            QTest::mouseClick(w.anmemo->viewport(), Qt::LeftButton, {}, QPoint(20, 8));
            QTest::keyClick(w.anmemo, Qt::Key_A);
            QTest::keyClick(w.anmemo, Qt::Key_Escape);
            QTest::keyClick(w.anmemo, Qt::Key_Return);
            stayedopen = w.isVisible() && w.Timer1->isActive();
            // Closes the window so that the loop ends before the guard; stayedopen has already
            // been read.
            QTest::mouseDClick(w.anmemo->viewport(), Qt::LeftButton);
        });
    EXPECT_TRUE(stayedopen);
    EXPECT_TRUE(closed);
}

TEST(ScrollWindow, TheWindowManagerCannotCloseIt)
{
    Tannounceform w;
    bool stayedopen = false;
    bool closed = runwindow(
        w, [&] { w.showtext(cp("시나리오"), 50, storylines); },
        [&] {
            // Qt marks events from the window system as spontaneous, and this one is marked by
            // hand to look like a close request from the title bar. The window must refuse it and
            // keep its timer running.
            QCloseEvent fromtitlebar;
            QSpontaneKeyEvent::setSpontaneous(&fromtitlebar);
            qApp->notify(&w, &fromtitlebar); // sendEvent would clear the spontaneous mark
            stayedopen = w.isVisible() && w.Timer1->isActive();
            w.Button1->click();
        });
    EXPECT_TRUE(stayedopen);
    EXPECT_TRUE(closed);
}

// Unlike the scroll window, this one has a close button. The text background is compared with the
// palette's tooltip colour, not a fixed value, so the check holds under any colour scheme.
TEST(DialogueWindow, LayoutAndFixedSettings)
{
    Ttalkform w;
    EXPECT_EQ(w.windowTitle(), QStringLiteral("대화"));
    EXPECT_EQ(w.size(), QSize(461, 197));
    EXPECT_TRUE(w.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(w.mannamep->geometry(), QRect(4, 4, 77, 33));
    EXPECT_EQ(w.mannamep->palette().color(QPalette::Window), QColor(0x80, 0, 0));
    EXPECT_TRUE(w.mannamep->autoFillBackground());
    EXPECT_EQ(w.manname->parentWidget(), w.mannamep);
    EXPECT_EQ(w.manname->alignment(), Qt::AlignCenter);
    EXPECT_EQ(w.manname->palette().color(QPalette::WindowText), QColor(Qt::white));
    EXPECT_TRUE(w.manname->font().bold());
    EXPECT_EQ(w.manname->font().pixelSize(), 13);
    EXPECT_EQ(w.dlgmemo->geometry(), QRect(84, 4, 361, 117));
    EXPECT_TRUE(w.dlgmemo->isReadOnly());
    EXPECT_EQ(w.dlgmemo->frameShape(), QFrame::NoFrame);
    EXPECT_EQ(w.dlgmemo->palette().color(QPalette::Base), w.palette().color(QPalette::ToolTipBase));
    EXPECT_EQ(w.Button1->text(), QStringLiteral("다음"));
    EXPECT_EQ(w.Button1->geometry(), QRect(352, 128, 93, 33));
}

TEST(DialogueWindow, ShowsTheSpeakerAndWaitsForNext)
{
    Ttalkform w;
    bool shown = false;
    bool waiting = false;
    bool closed = runwindow(
        w, [&] { w.showtalk(cp("아리엔"), storylines); },
        [&] {
            shown = w.isVisible() && w.manname->text() == QStringLiteral("아리엔")
                && w.dlgmemo->toPlainText() == toQ(storylines[0]) + '\n' + toQ(storylines[1]);
            // Escape would normally reject a QDialog, so it is tried on both the window and the
            // text, and neither may close it.
            QTest::keyClick(&w, Qt::Key_Escape);
            QTest::keyClick(w.dlgmemo, Qt::Key_Escape);
            // The wait gives a delayed close time to happen before visibility is read. The inner
            // timer fires in the same blocking loop, well within the guard's 5 seconds, and its
            // click then ends the showing.
            QTimer::singleShot(300, [&] {
                waiting = w.isVisible();
                QTest::mouseClick(w.Button1, Qt::LeftButton);
            });
        });
    EXPECT_TRUE(shown);
    EXPECT_TRUE(waiting);
    EXPECT_TRUE(closed);
    EXPECT_FALSE(w.isVisible());
}

TEST(DialogueWindow, CloseButtonEndsItAndTheNextTalkReplacesTheText)
{
    Ttalkform w;
    // close() called from code is not spontaneous, and here it must end the talk. The same window
    // is then shown again to prove that neither the old name nor the old text remains.
    bool closed = runwindow(
        w, [&] { w.showtalk(cp("아리엔"), storylines); }, [&] { w.close(); });
    EXPECT_TRUE(closed);
    QString second;
    closed = runwindow(
        w, [&] { w.showtalk(cp("경비병"), {cp("멈춰라!")}); },
        [&] {
            second = w.manname->text() + "|" + w.dlgmemo->toPlainText();
            w.Button1->click();
        });
    EXPECT_TRUE(closed);
    EXPECT_EQ(second, QStringLiteral("경비병|멈춰라!"));
}

TEST(StoryWindowsThroughThePort, AnnounceAndTalkRunTheRealWindows)
{
    // The windows exist and stay hidden after installation; announce() and talk() show them and
    // block until they close, which is why runwindow() can wrap a port call as it wraps a direct
    // one.
    QtDialogs port;
    WindowSet windows;
    installstorywindows(windows, port);
    EXPECT_FALSE(windows.get<Tannounceform>().isVisible());
    EXPECT_FALSE(windows.get<Ttalkform>().isVisible());

    // A prologue and then a scenario text, each with its own caption and stop.
    QStringList seen;
    std::vector<int> moves;
    for (auto [caption, stop] : {std::pair{"프롤로그", -350}, std::pair{"시나리오", 50}}) {
        bool closed = runwindow(
            windows.get<Tannounceform>(), [&] { port.announce(cp(caption), stop, storylines); },
            [&] {
                // The position is read before any tick. The second entry must be 364 again
                // although the prologue left the panel at -350.
                seen << windows.get<Tannounceform>().windowTitle() + "|"
                        + QString::number(windows.get<Tannounceform>().Panel1->y()) + "|"
                        + windows.get<Tannounceform>().anmemo->toPlainText().section('\n', 0, 0);
                moves.push_back(ticktoclose(windows.get<Tannounceform>()));
            });
        EXPECT_TRUE(closed);
    }
    EXPECT_EQ(seen,
        (QStringList{
            QStringLiteral("프롤로그|364|북쪽 성문이 열렸다."), QStringLiteral("시나리오|364|북쪽 성문이 열렸다.")}));
    // The same counts as in the direct scroll test, so the stop reaches the window unchanged
    // through the port.
    EXPECT_EQ(moves, (std::vector<int>{238, 105}));

    QString spoken;
    bool closed = runwindow(
        windows.get<Ttalkform>(), [&] { port.talk(cp("아리엔"), storylines); },
        [&] {
            spoken = windows.get<Ttalkform>().manname->text();
            windows.get<Ttalkform>().Button1->click();
        });
    EXPECT_TRUE(closed);
    EXPECT_EQ(spoken, QStringLiteral("아리엔"));
}

TEST(StoryKeys, EnterAndEscapeCloseTheScrollWindowAndEnterGoesOnInEveryDialogue)
{
    // The key goes where the player's keyboard goes: to the focus, else the window.
    auto press = [](QWidget& window, Qt::Key key) {
        // A focused widget counts only if it belongs to the window under test; otherwise the key
        // goes to the window itself.
        QWidget* target = QApplication::focusWidget();
        QTest::keyClick(target && target->window() == &window ? target : &window, key);
    };
    Tannounceform story;
    // Qt gives the main Return key and the keypad's Enter separate codes, so both are tried.
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
        SCOPED_TRACE(key);
        bool closedatonce = false;
        bool closed = runwindow(
            story, [&] { story.showtext(cp("시나리오"), -500, storylines); },
            [&] {
                // A click into the text first: the keys still reach the window.
                QTest::mouseClick(story.anmemo->viewport(), Qt::LeftButton, {}, QPoint(20, 8));
                press(story, key);
                closedatonce = !story.isVisible();
            });
        EXPECT_TRUE(closed);
        EXPECT_TRUE(closedatonce);
    }

    Ttalkform talk;
    // Escape is left out because the dialogue ignores it, as ShowsTheSpeakerAndWaitsForNext
    // checks.
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        SCOPED_TRACE(key);
        bool wenton = false;
        bool closed = runwindow(
            talk, [&] { talk.showtalk(cp("아리엔"), storylines); },
            [&] {
                QTest::mouseClick(talk.dlgmemo->viewport(), Qt::LeftButton, {}, QPoint(20, 8));
                press(talk, key);
                wenton = !talk.isVisible();
            });
        EXPECT_TRUE(closed);
        EXPECT_TRUE(wenton);
    }
}
