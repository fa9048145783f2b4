/*
 * Exercises the command window's buttons against a small world held in global variables, with
 * event scripts written to a temporary data folder. A click either calls a hook that a test has
 * set, or runs game code that asks and reports through the scripted dialogs. CommandFixture sets
 * up world and files before each test and clears the world afterwards. Tests queue answers in the
 * port before clicking, then compare the recorded calls with the changed globals. Hooks that are
 * global must be emptied again, since the lambdas in them refer to locals of one test.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <functional>

#include "formutil.h"
#include "platform/qt/qtext.h"
#include "platform/scripted_dialogs.h"
#include "script/scenariorunner.h"
#include "shell/comm_form.h"
#include "shell/main_form.h"
#include "testutil.h"
#include "world/world.h"

namespace {
// The port, which also notes the command window's state whenever a message
// comes up in the middle of the work.
class WatchingDialogs : public ScriptedDialogs {
public:
    // Runs before the message is recorded, while the code that raised it is still at work. Left
    // empty, it is skipped.
    std::function<void()> onmessage;
    void message(const std::string& text) override
    {
        if (onmessage)
            onmessage();
        ScriptedDialogs::message(text);
    }
};

// The command window over a world of three cities, with the first city's
// date event and one contact in the data folder.
struct CommandFixture {
    // The dialog scope is in place before the window is built and outlives it, so the window never
    // meets other dialogs.
    TempRoot root;
    WatchingDialogs port;
    DialogScope scope{port};
    Tcommform w;

    CommandFixture()
    {
        initworld();
        // City numbers start at 1 here. The current city is 2, so messages that name the city say
        // "카에델".
        citycount = 3;
        citynames[1] = cp("브림홀드");
        citynames[2] = cp("카에델");
        curcity = 2;
        chrnum = 0;
        year = 200;
        month = 4;
        week = 1;
        turn = 1;
        // The date event runs at the end of a turn and shows one message, which makes a completed
        // turn visible in the port.
        root.write("data/dateevn/dateevn0.evn", crlf({"[START]", "-optend-", ":dlg", "A day passes", "[END]"}));
        root.write("data/contact/list.txt", crlf({"Margo", "contact\\margo.evn"}));
        root.write("data/contact/margo.evn", crlf({"[START]", "-optend-", ":dlg", "Margo whispers", "[END]"}));
    }
    ~CommandFixture()
    {
        // The hook is a global that outlives the fixture. A lambda left in it would refer to
        // variables of a finished test.
        showcommandwindow = nullptr;
        clearworld();
    }

    // Clicks through the event loop, so that an error reaches the
    // application's catch point as it does when the player clicks.
    void clicklikeaplayer(QPushButton* button)
    {
        QMetaObject::invokeMethod(
            &w, [button] { button->click(); }, Qt::QueuedConnection);
        // Delivers the queued click now, so its effects can be checked as soon as the helper
        // returns.
        QApplication::processEvents();
    }

    std::vector<std::string> messages() const { return port.texts("message"); }
};
} // namespace

TEST(CommandWindow, ToolWindowWithItsEightButtons)
{
    CommandFixture f;
    EXPECT_EQ(f.w.windowTitle(), QStringLiteral("Command"));
    EXPECT_EQ(f.w.size(), QSize(203, 200));
    EXPECT_EQ(f.w.pos(), QPoint(556, 278));
    EXPECT_EQ(f.w.windowType(), Qt::Tool);
    EXPECT_FALSE(f.w.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(f.w.windowFlags() & Qt::WindowSystemMenuHint);
    const std::pair<QPushButton*, const char*> buttons[] = {
        {f.w.guildbutton, "길드 관리"},
        {f.w.pubbutton, "주점"},
        {f.w.Button2, "교역소"},
        {f.w.gotobotton, "방문"},
        {f.w.contactbtn, "접선"},
        {f.w.Button1, "명령"},
        {f.w.image1, "장비"},
        {f.w.skipturnbtn, "완료"},
    };
    // Starts above the window, so that a first button at y 0 would still count as lower.
    int top = -1;
    for (const auto& [button, caption] : buttons) {
        EXPECT_EQ(button->text(), QString::fromUtf8(caption));
        EXPECT_GT(button->y(), top) << caption; // top to bottom in this order
        EXPECT_LE(button->geometry().bottom(), 200) << caption;
        top = button->y();
    }
}

// With one branch elsewhere, opening another here needs a politics value of 300: 299 is refused
// and 300 is enough. Where a branch already stands the value plays no part, as the first case
// shows with 0.
TEST(CommandWindow, GuildButtonOpensTheRosterOrABranchByThePoliticsRule)
{
    struct Case {
        const char* what;
        bool branchhere;
        int politics;
        // Answers to queue for the question. An empty queue also means that no question may come,
        // because the number of confirms is compared with its size.
        std::deque<bool> answers;
        bool rosteropened;
        bool branchafter;
        std::vector<std::string> messages;
    };
    const Case cases[] = {
        {"a branch here opens the roster without a question", true, 0, {}, true, true, {}},
        {"answering No changes nothing", false, 1000, {false}, false, false, {}},
        {"politics 299 is refused for the second branch", false, 299, {true}, false, false,
            {cp("국가에서 길드 지부의 제작을 거부했습니다.")}},
        {"politics 300 opens the second branch", false, 300, {true}, false, true,
            {cp("카에델에 새로운 길드 지부가 생겼습니다.")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CommandFixture f;
        // Makes the branch in city 2 the second one, which is what brings the politics rule into
        // play.
        branches[1] = true; // one branch elsewhere
        branches[2] = c.branchhere;
        fame[2] = c.politics;
        f.port.confirms = c.answers;
        int rosters = 0;
        f.w.showguildroster = [&] { ++rosters; };
        f.w.guildbutton->click();
        EXPECT_EQ(rosters, c.rosteropened ? 1 : 0);
        EXPECT_EQ(branches[2], c.branchafter);
        EXPECT_EQ(f.messages(), c.messages);
        EXPECT_EQ(f.port.of("confirm").size(), c.answers.size());
        if (!c.answers.empty())
            EXPECT_EQ(
                f.port.of("confirm")[0].text, cp("이 곳에는 길드 지부가 존재하지 않습니다. 지부를 개설하시겠습니까?"));
    }
}

// The typed name must match the list exactly: "margo" is refused although margo.evn exists, so the
// lookup goes by the listed name "Margo" and not by the file.
TEST(CommandWindow, ContactRunsTheEventOfTheNamedPerson)
{
    struct Case {
        std::string typed;
        std::string said;
    };
    const Case cases[] = {
        {"Margo", "Margo whispers"}, {"margo", cp("그런 사람과는 접선할 수 없었습니다.")},
        {"", cp("그런 사람과는 접선할 수 없었습니다.")}, // a cancelled box gives the empty name
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        CommandFixture f;
        // Queued before the click, because the box is answered while click() is still running.
        f.port.inputs = {c.typed};
        f.w.contactbtn->click();
        auto asked = f.port.of("input");
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].caption, cp("접선할 상대의 이름을 적어 주세요."));
        EXPECT_EQ(asked[0].text, cp("접선"));
        EXPECT_EQ(f.messages(), std::vector<std::string>{c.said});
    }
}

TEST(CommandWindow, ButtonsOfWindowsStillToComeDoNothingUntilTheirWindowExists)
{
    CommandFixture f;
    struct Entry {
        QPushButton* button;
        // A pointer to the window's own hook, so that the loop can empty and fill it for each
        // button in turn.
        std::function<void()>* hook;
    };
    const Entry entries[] = {
        {f.w.pubbutton, &f.w.showpub},
        {f.w.Button2, &f.w.showtrade},
        {f.w.gotobotton, &f.w.showvisit},
        {f.w.image1, &f.w.showequip},
    };
    for (const Entry& e : entries) {
        SCOPED_TRACE(e.button->text().toStdString());
        *e.hook = nullptr;
        e.button->click();
        EXPECT_TRUE(e.button->isEnabled());
        // Lives for one pass of the loop, which is why the hook that captures it is emptied again
        // before the pass ends.
        int opened = 0;
        *e.hook = [&] { ++opened; };
        e.button->click();
        EXPECT_EQ(opened, 1);
        *e.hook = nullptr;
    }
    // The party command window's hook takes the city it opens for.
    showcommandwindow = nullptr;
    f.w.Button1->click();
    EXPECT_TRUE(f.w.Button1->isEnabled());
    int opened = 0;
    showcommandwindow = [&](int) { ++opened; };
    f.w.Button1->click();
    EXPECT_EQ(opened, 1);
    showcommandwindow = nullptr;
    EXPECT_TRUE(f.port.calls.empty());
}

TEST(CommandWindow, PartyCommandsOpenForTheCurrentCity)
{
    CommandFixture f;
    // Differs from the fixture's city 2, so seeing 3 shows that the click reads the current city
    // at that moment. The -1 below would remain if the hook were never called.
    curcity = 3;
    int seen = -1;
    showcommandwindow = [&](int city) { seen = city; };
    f.w.Button1->click();
    EXPECT_EQ(seen, 3);
}

// Both buttons can come back in several ways. The test disables them and tries the global hook,
// then showing the window for the guild button and repainting it for the contact button.
TEST(CommandWindow, EnableCommandsEnablesTheGuildAndContactButtons)
{
    CommandFixture f;
    onenablecommands = [&] { f.w.enablecommands(); };
    f.w.guildbutton->setEnabled(false);
    f.w.contactbtn->setEnabled(false);
    onenablecommands();
    EXPECT_TRUE(f.w.guildbutton->isEnabled());
    EXPECT_TRUE(f.w.contactbtn->isEnabled());
    // Emptied by the test itself, since the fixture does not reset this hook and the lambda refers
    // to f.
    onenablecommands = nullptr;

    f.w.guildbutton->setEnabled(false);
    f.w.show();
    EXPECT_TRUE(f.w.guildbutton->isEnabled());
    // A repaint needs a window that is really on the screen, so the test waits for that first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f.w));
    f.w.contactbtn->setEnabled(false);
    f.w.repaint();
    EXPECT_TRUE(f.w.contactbtn->isEnabled());
}

TEST(CommandWindow, EndOfTurnAsksThenRunsWithTheWindowBusy)
{
    CommandFixture f;
    f.port.confirms = {false};
    f.w.skipturnbtn->click();
    ASSERT_EQ(f.port.of("confirm").size(), 1u);
    EXPECT_EQ(f.port.of("confirm")[0].text, cp("턴을 마치시겠습니까?"));
    EXPECT_EQ(turn, 1);
    EXPECT_TRUE(f.messages().empty());

    // Both start with the opposite of what is expected later, so the checks fail if no message
    // comes up during the turn.
    bool enabledduring = true;
    Qt::CursorShape cursorduring = Qt::ArrowCursor;
    f.port.onmessage = [&] {
        enabledduring = f.w.isEnabled();
        cursorduring = f.w.cursor().shape();
    };
    f.port.confirms = {true};
    f.w.skipturnbtn->click();
    EXPECT_EQ(turn, 2);
    // Exactly one message in total: the refused attempt before it ran no date event.
    EXPECT_EQ(f.messages(), std::vector<std::string>{"A day passes"});
    EXPECT_EQ(f.port.of("refreshstatus").size(), 1u);
    EXPECT_FALSE(enabledduring);
    EXPECT_EQ(cursorduring, Qt::WaitCursor);
    EXPECT_TRUE(f.w.isEnabled());
    EXPECT_EQ(f.w.cursor().shape(), Qt::ArrowCursor);
}

// Without the date event file the turn end fails halfway. The turn counter stays advanced from 1
// to 2, but the window must be enabled with its normal cursor again, or the player could not go
// on.
TEST(CommandWindow, AnErrorDuringTheTurnEndIsShownAndTheWindowComesBack)
{
    CommandFixture f;
    std::filesystem::remove(f.root.path() / "data" / "dateevn" / "dateevn0.evn");
    f.port.confirms = {true};
    f.clicklikeaplayer(f.w.skipturnbtn);
    auto errors = f.port.of("error");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].text.find("dateevn0.evn"), std::string::npos) << errors[0].text;
    EXPECT_EQ(turn, 2); // the calendar had moved before the error
    EXPECT_TRUE(f.w.isEnabled());
    EXPECT_EQ(f.w.cursor().shape(), Qt::ArrowCursor);

    // The next turn end works once the file is back.
    f.root.write("data/dateevn/dateevn0.evn", crlf({"[START]", "-optend-", "[END]"}));
    f.port.confirms = {true};
    // Goes from turn 2 to 3. The new script has no dialog, and the error count stays at the one
    // from before.
    f.clicklikeaplayer(f.w.skipturnbtn);
    EXPECT_EQ(turn, 3);
    EXPECT_EQ(f.port.of("error").size(), 1u);
}
