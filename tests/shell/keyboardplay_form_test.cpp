// A new game played with the keyboard alone, from the title window to the
// return of the first quest: every control is reached with Tab, lists and
// boxes with the arrow keys, buttons with Enter, windows closed with Escape,
// and the boxes of the rules answered through the scripted port.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QDialog>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "expeditions/adventureorder_form.h"
#include "expeditions/commandwindow_form.h"
#include "formutil.h"
#include "parties/guild_form.h"
#include "parties/partysetup_form.h"
#include "platform/qt/qtdialogs.h"
#include "platform/qt/windowset.h"
#include "platform/scripted_dialogs.h"
#include "shell/brimwold_form.h"
#include "shell/comm_form.h"
#include "shell/main_form.h"
#include "shell/newgame_form.h"
#include "shell/startup_form.h"
#include "sim/smallworld.h"
#include "testutil.h"
#include "world/world.h"

namespace {
// The key goes where the keyboard goes: to the widget with the focus, else
// to the active window.
void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget* target = QApplication::focusWidget();
    if (!target)
        target = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : QApplication::activeWindow();
    ASSERT_NE(target, nullptr) << "no window has the keyboard";
    QTest::keyClick(target, key, modifiers);
}

// Presses Tab until the control has the focus; false when the tab order of
// its window never reaches it.
bool tabto(QWidget* control)
{
    for (int k = 0; k < 40 && QApplication::focusWidget() != control; ++k)
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : control->window(), Qt::Key_Tab);
    return QApplication::focusWidget() == control;
}

// Steps that wait for their window: each runs once the window before it is
// up, from whichever event loop is running (a modal window runs its own).
class Steps : public QObject {
public:
    struct Step {
        const char* what;
        std::function<bool()> ready;
        std::function<void()> act;
    };
    std::vector<Step> steps;
    size_t done = 0;
    std::string stuck;

    void run()
    {
        QTimer tick;
        QObject::connect(&tick, &QTimer::timeout, [&] { next(); });
        tick.start(5);
        // Should a step never come, whatever stayed open is closed, from
        // within its own loop, so the test ends.
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, [&] {
            if (done < steps.size() && stuck.empty())
                stuck = steps[done].what;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible())
                    d->done(0);
            guard.start(100);
        });
        guard.start(20000);
        while (done < steps.size() && stuck.empty())
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    }

private:
    bool busy_ = false;
    void next()
    {
        if (busy_ || done >= steps.size() || !steps[done].ready())
            return;
        busy_ = true;
        Step& step = steps[done++];
        // The step may open a modal window, whose loop runs the next steps;
        // a timer does not fire again inside its own slot, so the step runs
        // from a slot of its own.
        QTimer::singleShot(0, this, [this, act = step.act] {
            busy_ = false;
            act();
        });
    }
};

bool modalis(QWidget& w) { return QApplication::activeModalWidget() == &w && w.isVisible(); }
} // namespace

TEST(KeyboardPlay, ANewGameToTheFirstQuestsReturnWithKeysAlone)
{
    TempRoot root;
    SmallWorld world(root);
    root.write("data/endless_rain[1].mid", "MThd");
    root.write("data/chrname0.txt", crlf({cp("알프레드"), cp("남성"), cp("브림홀드"), cp("근위대 출신의 기사.")}));
    root.write("data/chrname1.txt", crlf({cp("세레나"), cp("여성"), cp("카에델"), cp("떠돌이 마법사.")}));
    TAdven richard;
    richard.name = "Richard";
    richard.writefile(root.path() / "data" / "richard.txt");
    world.write("quests/questlist.txt", {"1", "Escort", "quests\\escort.scn"});
    world.write("quests/questbool.txt", {"[START]", "1"});
    world.write("quests/escort.scn", {"[START]", "-optend-", ":dlg", "The escort is home.", ":gp", "100",
                                         ":stopquest", ":exitfile", "[END]"});

    ScriptedDialogs scripted(false);
    DialogScope scope(scripted);
    // The rules' own boxes: the pick lists choose the first line, and every
    // question (the end of each turn) is answered yes.
    scripted.picks = {1, 1, 1};
    for (int k = 0; k < 40; ++k)
        scripted.confirms.push_back(true);
    QtDialogs port;
    WindowSet windows;
    clearworld();
    createwindows(windows, port, std::make_unique<SilentEngine>());
    TForm1& title = windows.get<TForm1>();
    title.show();
    QApplication::setActiveWindow(&title);

    TNewGameForm& newgame = windows.get<TNewGameForm>();
    TMainForm& map = windows.get<TMainForm>();
    Tcommform& commands = windows.get<Tcommform>();
    Tguildform& guild = windows.get<Tguildform>();
    Tpsform& setup = windows.get<Tpsform>();
    Tcommandform& order = windows.get<Tcommandform>();
    Tdoadvform& orderwindow = windows.get<Tdoadvform>();
    int gold0 = 0;

    Steps s;
    s.steps = {
        {"Ctrl+N on the title", [] { return true; }, [] { press(Qt::Key_N, Qt::ControlModifier); }},
        {"random play in the new game window", [&] { return newgame.isVisible() && newgame.isActiveWindow(); },
            [&] {
                ASSERT_TRUE(tabto(newgame.Button3));
                press(Qt::Key_Return);
            }},
        {"F6 from the map to the command window", [&] { return map.isVisible() && commands.isVisible(); },
            [&] {
                QApplication::setActiveWindow(&map);
                gold0 = gold;
                press(Qt::Key_F6);
            }},
        {"the guild roster", [&] { return commands.isActiveWindow(); },
            [&] {
                ASSERT_TRUE(tabto(commands.guildbutton));
                press(Qt::Key_Return);
            }},
        {"the party setup", [&] { return modalis(guild); },
            [&] {
                ASSERT_TRUE(tabto(guild.partycon));
                press(Qt::Key_Return);
            }},
        {"a new party with a second member", [&] { return modalis(setup); },
            [&] {
                ASSERT_TRUE(tabto(setup.Button3));
                press(Qt::Key_Return); // the leader from the pick list
                ASSERT_TRUE(tabto(setup.partylist));
                press(Qt::Key_Space); // the line with the focus, the new party
                ASSERT_NE(setup.selectedparty(), 0);
                ASSERT_TRUE(tabto(setup.addbtn));
                press(Qt::Key_Return); // a member from the pick list
                press(Qt::Key_Escape);
            }},
        {"back from the roster", [&] { return modalis(guild); }, [] { press(Qt::Key_Escape); }},
        {"back to the command window with F6", [&] { return !guild.isVisible(); },
            [&] {
                // The keyboard goes back to the map, as a window manager gives
                // it to the window below a closed one; F6 passes it on to the
                // command window.
                if (!QApplication::activeWindow())
                    QApplication::setActiveWindow(&map);
                if (!commands.isActiveWindow())
                    press(Qt::Key_F6);
            }},
        {"the party command window", [&] { return commands.isActiveWindow(); },
            [&] {
                ASSERT_TRUE(tabto(commands.Button1));
                press(Qt::Key_Return);
            }},
        {"the expedition order", [&] { return modalis(order); },
            [&] {
                ASSERT_TRUE(tabto(order.partylist));
                press(Qt::Key_Space);
                ASSERT_TRUE(tabto(order.advbtn));
                press(Qt::Key_Return);
            }},
        {"the quest", [&] { return modalis(orderwindow); },
            [&] {
                ASSERT_TRUE(tabto(orderwindow.typecombo));
                press(Qt::Key_Down); // 퀘스트
                ASSERT_TRUE(tabto(orderwindow.datacombo));
                press(Qt::Key_Down); // the first open quest
                ASSERT_TRUE(tabto(orderwindow.startbtn));
                press(Qt::Key_Return);
            }},
        {"out of the party command window", [&] { return modalis(order); }, [] { press(Qt::Key_Escape); }},
        {"the keyboard back after the party command window", [&] { return !order.isVisible(); },
            [&] {
                if (!QApplication::activeWindow())
                    QApplication::setActiveWindow(&map);
            }},
        {"turns ended with Ctrl+E until the party is back", [&] { return QApplication::activeWindow() != nullptr; },
            [&] {
                ASSERT_TRUE(party(1).onadven) << "the quest did not start";
                for (int k = 0; k < 10 && party(1).onadven; ++k)
                    press(Qt::Key_E, Qt::ControlModifier);
            }},
    };
    s.run();
    EXPECT_EQ(s.stuck, "") << "the play stopped waiting for a window";
    EXPECT_EQ(s.done, s.steps.size());

    // The party of two went on the quest and came back.
    EXPECT_TRUE(party(1).inuse);
    EXPECT_EQ(party(1).membercount(), 2);
    EXPECT_FALSE(party(1).onadven);
    EXPECT_FALSE(questbool[1]);
    EXPECT_EQ(gold, gold0 + 100);
    std::vector<std::string> said;
    for (const auto& call : scripted.calls) {
        said.push_back(call.text);
        said.insert(said.end(), call.lines.begin(), call.lines.end());
    }
    EXPECT_NE(std::find(said.begin(), said.end(), "The escort is home."), said.end());
    EXPECT_GT(turn + 5 * (week - 1), 1); // time went on

    destroywindows(windows, port);
    clearworld();
}
