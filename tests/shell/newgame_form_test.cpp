/*
 * Drives the new game window and the progress window by clicking their real buttons, then checks
 * which windows are visible, what the dialog port recorded and what the global game state holds.
 * Every test works through a Shell, which provides temporary data files and the title window
 * already disabled. A start goes through clickandwait, since the click returns only after the
 * progress window's own loop has ended, so answers to questions must be queued in the port first.
 * WatchingDialogs and OnFirstHide take snapshots in the middle of that click, of states that are
 * gone once it returns.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <filesystem>
#include <functional>

#include "formutil.h"
#include "platform/qt/qtext.h"
#include "platform/qt/windowset.h"
#include "platform/scripted_dialogs.h"
#include "script/scenariorunner.h"
#include "shell/brimwold_form.h"
#include "shell/comm_form.h"
#include "shell/inspector_form.h"
#include "shell/main_form.h"
#include "shell/newgame.h"
#include "shell/newgame_form.h"
#include "sim/smallworld.h"
#include "testutil.h"
#include "world/world.h"

namespace {
// The port, which also notes what was on screen when an error box came up.
class WatchingDialogs : public ScriptedDialogs {
public:
    // Empty unless a test sets it; error() then only records the call.
    std::function<void()> onerror;
    void error(const std::string& text) override
    {
        // The probe runs before the base class handles the error, so it sees the windows exactly
        // as they stood when the box was raised.
        if (onerror)
            onerror();
        ScriptedDialogs::error(text);
    }
};

// Runs a probe the first time a window is hidden.
class OnFirstHide : public QObject {
public:
    // The filter sees the window's events only while this object lives, so it must be created
    // before the click that shows and hides the window.
    OnFirstHide(QWidget* window, std::function<void()> probe) : probe_(std::move(probe))
    {
        window->installEventFilter(this);
    }
    // Returns false for each event, so the window still handles its own hiding; the probe observes
    // without changing the outcome.
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Hide && probe_) {
            probe_();
            // Dropping the probe makes later hides pass unnoticed, so the snapshot of the first
            // one is not overwritten.
            probe_ = nullptr;
        }
        return false;
    }

private:
    std::function<void()> probe_;
};

// The shell's windows over a small world, with the title window up and
// disabled as the "N&ew Game" item leaves it.
struct Shell {
    // The order of these members matters: each is built from those above it and destroyed before
    // them. The world needs the root, the scope needs the port, and the window references need the
    // set. The windows therefore come up after the dialog scope and go away before it ends.
    TempRoot root;
    SmallWorld world{root};
    WatchingDialogs port;
    DialogScope scope{port};
    WindowSet windows;
    TForm1& title = windows.adopt(new TForm1(std::make_unique<SilentEngine>()));
    TMainForm& main = windows.get<TMainForm>();
    Tinsform& ins = windows.get<Tinsform>();
    Tcommform& comm = windows.get<Tcommform>();
    TNewGameForm& newgame = windows.get<TNewGameForm>();
    Tcrworldform& crworld = windows.get<Tcrworldform>();

    Shell()
    {
        root.write("data/endless_rain[1].mid", "MThd");
        // Lines one to three are name, sex and place, and the rest is the description. This
        // character has two description lines and the next has one, so browsing must cope with
        // different lengths.
        root.write("data/chrname0.txt",
            crlf({cp("알프레드"), cp("남성"), cp("브림홀드"), cp("근위대 출신의 기사."), cp("길드를 세운다.")}));
        root.write("data/chrname1.txt", crlf({cp("세레나"), cp("여성"), cp("카에델"), cp("떠돌이 마법사.")}));
        TAdven richard;
        richard.name = "Richard";
        richard.writefile(root.path() / "data" / "richard.txt");
        clearworld();
        // The hook is global and captures this Shell, so the destructor has to clear it before the
        // windows go.
        onenablecommands = [this] { comm.enablecommands(); };
        title.show();
        title.setEnabled(false);
        newgame.show();
        // Called directly so that the first character is loaded without depending on the window
        // system to activate the window.
        newgame.FormActivate();
    }
    ~Shell()
    {
        onenablecommands = nullptr;
        clearworld();
    }

    // Clicks a button that may open the progress window, which runs its own
    // loop; a guard ends that loop should the window never close.
    bool clickandwait(QPushButton* button)
    {
        // Set only by the timeout below. A false return therefore means the loop had to be broken
        // off after 20 seconds, and the callers stop there with ASSERT_TRUE.
        bool guarded = false;
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, [&] {
            guarded = true;
            crworld.done(0);
        });
        guard.start(20000);
        // Blocks while the progress window runs its loop, then returns with the world built, or at
        // once if no game was started.
        button->click();
        // Handles events still queued after the click, so that the checks see the windows settled.
        QApplication::processEvents();
        return !guarded;
    }

    int prologues() const
    {
        // Only announcements carrying the prologue's title count; each comparison adds 0 or 1.
        int count = 0;
        for (const auto& call : port.of("announce"))
            count += call.text == cp("프롤로그");
        return count;
    }
};

int guildsize()
{
    // Counts the non-zero places of guild 1 from place 1 up to maxadvs. The main character is
    // included, so random play gives 15 recruits + 1 = 16.
    int count = 0;
    for (int place = 1; place <= maxadvs; ++place)
        count += guildmembers[1][place] != 0;
    return count;
}
} // namespace

TEST(NewGameWindow, LayoutAndCaptions)
{
    Shell s;
    TNewGameForm& w = s.newgame;
    EXPECT_EQ(w.windowTitle(), QStringLiteral("New Game"));
    EXPECT_EQ(w.size(), QSize(344, 335));
    // Equal minimum and maximum sizes mean the user cannot resize the window.
    EXPECT_EQ(w.minimumSize(), w.maximumSize());
    EXPECT_EQ(w.Label1->text(), QStringLiteral("캐릭터를 선택하세요."));
    EXPECT_EQ(w.GroupBox1->title(), QStringLiteral("캐릭터"));
    for (QWidget* inside :
        {static_cast<QWidget*>(w.chrname), static_cast<QWidget*>(w.chrsex), static_cast<QWidget*>(w.chrlocation),
            static_cast<QWidget*>(w.chrdescription), static_cast<QWidget*>(w.prev), static_cast<QWidget*>(w.fwrd)})
        EXPECT_EQ(inside->parentWidget(), w.GroupBox1) << inside->objectName().toStdString();
    EXPECT_TRUE(w.chrdescription->isReadOnly());
    EXPECT_EQ(w.prev->text(), QStringLiteral("이전"));
    EXPECT_EQ(w.fwrd->text(), QStringLiteral("다음"));
    EXPECT_EQ(w.Button1->text(), QStringLiteral("취소"));
    EXPECT_EQ(w.Button2->text(), QStringLiteral("확인"));
    EXPECT_EQ(w.Button3->text(), QStringLiteral("랜덤 플레이"));
}

TEST(NewGameWindow, BrowsesBothCharactersAndActivationStartsAtTheFirst)
{
    Shell s;
    TNewGameForm& w = s.newgame;
    // The highest character number, not a count: characters 0 and 1 give 1.
    EXPECT_EQ(chrlast, 1);
    EXPECT_EQ(w.shown(), 0);
    EXPECT_EQ(w.chrname->text(), QStringLiteral("이름: 알프레드"));
    EXPECT_EQ(w.chrsex->text(), QStringLiteral("성별: 남성"));
    EXPECT_EQ(w.chrlocation->text(), QStringLiteral("위치: 브림홀드"));
    // Every description line is followed by a line break, the last one too, so two lines give two
    // breaks.
    EXPECT_EQ(w.chrdescription->toPlainText(), QStringLiteral("근위대 출신의 기사.\n길드를 세운다.\n"));
    EXPECT_FALSE(w.prev->isEnabled());
    EXPECT_TRUE(w.fwrd->isEnabled());
    // For a window, focusWidget() names the child that will take the keyboard, even while the
    // window itself is not active.
    EXPECT_EQ(w.focusWidget(), w.Button1);

    w.fwrd->click();
    EXPECT_EQ(w.shown(), 1);
    EXPECT_EQ(w.chrname->text(), QStringLiteral("이름: 세레나"));
    EXPECT_EQ(w.chrlocation->text(), QStringLiteral("위치: 카에델"));
    EXPECT_EQ(w.chrdescription->toPlainText(), QStringLiteral("떠돌이 마법사.\n"));
    EXPECT_TRUE(w.prev->isEnabled());
    EXPECT_FALSE(w.fwrd->isEnabled());

    w.prev->click();
    EXPECT_EQ(w.shown(), 0);
    EXPECT_EQ(w.chrname->text(), QStringLiteral("이름: 알프레드"));
    EXPECT_FALSE(w.prev->isEnabled());

    // Leaves the second character on show, so that the activation has something to reset; both the
    // text and the buttons must return to the first.
    w.fwrd->click();
    w.FormActivate();
    EXPECT_EQ(w.shown(), 0);
    EXPECT_EQ(w.chrname->text(), QStringLiteral("이름: 알프레드"));
    EXPECT_FALSE(w.prev->isEnabled());
    EXPECT_TRUE(w.fwrd->isEnabled());
}

TEST(NewGameWindow, MissingDescriptionIsReportedOnceAndCancelStillWorks)
{
    Shell s;
    // The constructor has already read this file once, so the window must be shown afresh for the
    // loss to be noticed.
    std::filesystem::remove(s.root.path() / "data" / "chrname0.txt");
    s.newgame.hide();
    s.newgame.show();
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(&s.newgame, &activate);
    // Closing an error box activates the window behind it again. Reporting on each activation
    // would bring the box back without end, so the second event must stay silent.
    QApplication::sendEvent(&s.newgame, &activate);
    auto errors = s.port.of("error");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].text.find("chrname0.txt"), std::string::npos) << errors[0].text;
    s.newgame.Button1->click();
    EXPECT_FALSE(s.newgame.isVisible());
    EXPECT_TRUE(s.title.isEnabled());
}

TEST(NewGameWindow, CancelAndClosingHideItAndEnableTheTitleWindow)
{
    // Three separate ways out have to end in the same state; Escape reaches a dialog as reject().
    const std::vector<std::pair<const char*, std::function<void(TNewGameForm&)>>> ways = {
        {"cancel button", [](TNewGameForm& w) { w.Button1->click(); }},
        {"close", [](TNewGameForm& w) { w.close(); }},
        {"escape", [](TNewGameForm& w) { w.reject(); }},
    };
    for (const auto& [name, leave] : ways) {
        SCOPED_TRACE(name);
        // A fresh Shell for each way, since leaving changes the windows and enables the title.
        Shell s;
        leave(s.newgame);
        EXPECT_FALSE(s.newgame.isVisible());
        EXPECT_TRUE(s.title.isEnabled());
        EXPECT_TRUE(s.title.isVisible());
        EXPECT_FALSE(s.main.isVisible());
        // Leaving the window asks no question, as nothing has been started yet.
        EXPECT_TRUE(s.port.of("confirm").empty());
    }
}

TEST(NewGameWindow, ConfirmAnsweredNoChangesNothing)
{
    Shell s;
    s.newgame.fwrd->click();
    // One queued answer for the one question expected.
    s.port.confirms = {false};
    ASSERT_TRUE(s.clickandwait(s.newgame.Button2));
    auto asked = s.port.of("confirm");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].text, cp("이 캐릭터로 결정하시겠습니까?"));
    EXPECT_TRUE(s.newgame.isVisible());
    EXPECT_TRUE(s.title.isVisible());
    // The title stays disabled because the new game window is still up in front of it.
    EXPECT_FALSE(s.title.isEnabled());
    EXPECT_FALSE(s.main.isVisible());
    EXPECT_FALSE(s.crworld.isVisible());
    // Shell cleared the world, and either character would have brought money (2000 or 2500), so
    // zero shows that no creation began.
    EXPECT_EQ(gold, 0);
}

TEST(NewGameWindow, ConfirmedCharacterBuildsItsWorldAndLeavesTheMapInFront)
{
    struct Case {
        int clicksforward;
        int gold;
        int city;
        const char* cityname;
        int prologues;
    };
    // Character 0's stat file gives character number 0, which sees the four prologue parts.
    for (const Case& c : {Case{0, 2000, 2, "Birch", 4}, Case{1, 2500, 3, "Cedar", 0}}) {
        SCOPED_TRACE(c.clicksforward);
        Shell s;
        for (int k = 0; k < c.clicksforward; ++k)
            s.newgame.fwrd->click();
        s.port.confirms = {true};
        ASSERT_TRUE(s.clickandwait(s.newgame.Button2));

        // The streamed text is evaluated only when the check fails, so indexing element 0 does not
        // touch an empty list on success.
        EXPECT_TRUE(s.port.of("error").empty()) << s.port.of("error")[0].text;
        EXPECT_TRUE(s.crworld.chosen());
        EXPECT_EQ(chrnum, c.clicksforward);
        EXPECT_EQ(gold, c.gold);
        EXPECT_EQ(curcity, c.city);
        EXPECT_EQ(s.prologues(), c.prologues);
        // A chosen character starts without a branch in the start city, unlike random play, which
        // gets one in city 1.
        EXPECT_FALSE(branches[c.city]);
        EXPECT_EQ(guildsize(), 1);

        EXPECT_FALSE(s.newgame.isVisible());
        EXPECT_FALSE(s.title.isVisible());
        EXPECT_FALSE(s.crworld.isVisible());
        // Hiding the progress window leaves its gauge at the last value, so the full gauge can
        // still be read here.
        EXPECT_EQ(s.crworld.Gauge1->value(), 100);
        EXPECT_TRUE(s.main.isVisible());
        EXPECT_TRUE(s.ins.isVisible());
        EXPECT_TRUE(s.comm.isVisible());

        // The status window after the new game: start city, start money, 200 년 4 월 1 주 1 턴.
        EXPECT_EQ(s.ins.citystat->text(), QString::fromUtf8(c.cityname));
        EXPECT_EQ(s.ins.goldstat->text(), QString::number(c.gold));
        EXPECT_EQ(s.ins.years->text(), QStringLiteral("200"));
        EXPECT_EQ(s.ins.months->text(), QStringLiteral("4"));
        EXPECT_EQ(s.ins.weeks->text(), QStringLiteral("1"));
        EXPECT_EQ(s.ins.turns->text(), QStringLiteral("1"));
    }
}

TEST(NewGameWindow, RandomPlayAsksNothingAndStartsInTheFirstCityWithFifteenRecruits)
{
    Shell s;
    // Moves to character 1 first, to show that random play ignores the selection: chrnum becomes
    // 200, not 1.
    s.newgame.fwrd->click();
    ASSERT_TRUE(s.clickandwait(s.newgame.Button3)); // the strict port would refuse a question
    EXPECT_TRUE(s.port.of("confirm").empty());
    EXPECT_TRUE(s.port.of("error").empty());
    EXPECT_FALSE(s.crworld.chosen());
    EXPECT_EQ(chrnum, 200);
    EXPECT_EQ(gold, 1000);
    EXPECT_EQ(curcity, 1);
    EXPECT_TRUE(branches[1]);
    EXPECT_EQ(guildsize(), 16);
    EXPECT_EQ(s.prologues(), 1);
    EXPECT_FALSE(s.title.isVisible());
    EXPECT_FALSE(s.crworld.isVisible());
    EXPECT_TRUE(s.main.isVisible());
    EXPECT_EQ(s.ins.citystat->text(), QStringLiteral("Alder"));
    EXPECT_EQ(s.ins.goldstat->text(), QStringLiteral("1000"));
}

TEST(NewGameWindow, AnErrorBeforeTheWorldIsCompleteReturnsToTheTitleAndOneAfterItKeepsTheMap)
{
    // Which windows an error leaves the player with. The dividing point is the completion of the
    // world, so one file can fall on either side: without fnames.txt from the start random play
    // ends at the title, but losing it after the adventurers are made keeps the map.
    enum class Outcome { title, map };
    struct Case {
        bool random;
        const char* missing; // below data/
        // Removed once the adventurers of the world are made (random play
        // enables the command window's buttons then), not before the start.
        bool afternpcs;
        Outcome outcome;
    };
    const Case cases[] = {
        // Read while the world is built.
        {false, "chrstat0.txt", false, Outcome::title},
        {false, "chr/hero0.adv", false, Outcome::title},
        {false, "common/commongo.txt", false, Outcome::title},
        {false, "common/commoncity.txt", false, Outcome::title},
        {false, "chr/golist.txt", false, Outcome::title},
        {false, "chr/gocity.txt", false, Outcome::title},
        {false, "fnames.txt", false, Outcome::title}, // the adventurers of the world
        {false, "citylocs.txt", false, Outcome::title},
        {false, "common/movefile.txt", false, Outcome::title},
        {false, "searchcity.txt", false, Outcome::title},
        {false, "lists/none.txt", false, Outcome::title},
        {false, "lists/noneopen.txt", false, Outcome::title},
        {false, "wars/warlist.txt", false, Outcome::title},
        {false, "wars/warbool.txt", false, Outcome::title},
        {false, "quests/questlist.txt", false, Outcome::title},
        {false, "quests/questbool.txt", false, Outcome::title},
        {false, "dungeonlist.txt", false, Outcome::title},
        {true, "fnames.txt", false, Outcome::title}, // the random main character
        {true, "common/commongo.txt", false, Outcome::title},
        {true, "dungeonlist.txt", false, Outcome::title},
        // Read once the world is complete.
        {false, "common/trade.txt", false, Outcome::map},
        {false, "trade/alder.txt", false, Outcome::map},
        {false, "trade/none.txt", false, Outcome::map},
        {false, "common/citynat.txt", false, Outcome::map},
        {false, "prologue/alfred.txt", false, Outcome::map},
        {false, "prologue/alfred2.txt", false, Outcome::map},
        {false, "prologue/alfred3.txt", false, Outcome::map},
        {false, "prologue/alfred4.txt", false, Outcome::map},
        {true, "common/trade.txt", false, Outcome::map},
        {true, "common/citynat.txt", false, Outcome::map},
        {true, "malename.txt", true, Outcome::map}, // the recruits
        {true, "fmlname.txt", true, Outcome::map},
        {true, "fnames.txt", true, Outcome::map},
        {true, "prologue/common.txt", false, Outcome::map},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.random ? "random play, " : "character 0, ") + c.missing
            + (c.afternpcs ? " (after the adventurers)" : ""));
        Shell s;
        const std::string file = std::string("data/") + c.missing;
        // Kept so that the file can be put back for the second attempt.
        std::string bytes = s.root.read(file);
        auto remove = [&] { std::filesystem::remove(s.root.path() / file); };
        if (c.afternpcs)
            onenablecommands = [&] {
                s.comm.enablecommands();
                remove();
            };
        else
            remove();
        // The flags start on the failing side: mapup for the map outcome, anyofthegame and titleup
        // for the title outcome. A run in which no error box came up therefore cannot pass.
        bool mapup = false;
        bool anyofthegame = true;
        bool progressup = true;
        bool titleup = false;
        s.port.onerror = [&] {
            mapup = s.main.isVisible() && s.ins.isVisible() && s.comm.isVisible();
            // Any single window is enough here, while mapup needs all three, so a half-dismantled
            // map satisfies neither outcome.
            anyofthegame = s.main.isVisible() || s.ins.isVisible() || s.comm.isVisible();
            progressup = s.crworld.isVisible();
            titleup = s.title.isVisible() && s.title.isEnabled();
        };
        QPushButton* start = c.random ? s.newgame.Button3 : s.newgame.Button2;
        // Random play asks nothing and leaves this answer unused.
        s.port.confirms = {true};
        ASSERT_TRUE(s.clickandwait(start));

        auto errors = s.port.of("error");
        // A plain EXPECT, so the window checks below still run and report when the count is wrong;
        // the guard that follows covers the empty list.
        EXPECT_EQ(errors.size(), 1u);
        if (!errors.empty())
            EXPECT_NE(errors[0].text.find(std::filesystem::path(c.missing).filename().string()), std::string::npos)
                << errors[0].text;
        EXPECT_FALSE(progressup);
        EXPECT_FALSE(s.crworld.isVisible());
        EXPECT_FALSE(s.newgame.isVisible());
        if (c.outcome == Outcome::map) {
            // The error box came up over the map, which stays with its world.
            EXPECT_TRUE(mapup);
            EXPECT_FALSE(titleup);
            EXPECT_TRUE(s.main.isVisible());
            EXPECT_TRUE(s.ins.isVisible());
            EXPECT_TRUE(s.comm.isVisible());
            EXPECT_FALSE(s.title.isVisible());
            // The main character keeps slot and place 1000, so the map that stays has a playable
            // guild behind it.
            EXPECT_EQ(mainchrnum, 1000);
            EXPECT_EQ(guildmembers[1][1000], 1000);
            EXPECT_EQ(gold, c.random ? 1000 : 2000);
            // The game goes on from the map, so there is no second start to try.
            continue;
        }
        // The error box came up over the title window, after the game was taken down.
        EXPECT_FALSE(anyofthegame);
        EXPECT_TRUE(titleup);
        EXPECT_FALSE(s.main.isVisible());
        EXPECT_FALSE(s.ins.isVisible());
        EXPECT_FALSE(s.comm.isVisible());
        EXPECT_TRUE(s.title.isVisible());
        EXPECT_TRUE(s.title.isEnabled());

        // With the file back the next new game goes through.
        s.root.write(file, bytes);
        // Puts the title back as the menu item leaves it, since the failed start enabled it again.
        s.title.setEnabled(false);
        s.newgame.show();
        s.newgame.FormActivate();
        s.port.confirms = {true};
        ASSERT_TRUE(s.clickandwait(start));
        // The port keeps its record across both attempts, so one means the earlier error and no
        // new one.
        EXPECT_EQ(s.port.of("error").size(), 1u);
        EXPECT_TRUE(s.main.isVisible());
        EXPECT_FALSE(s.crworld.isVisible());
        EXPECT_EQ(gold, c.random ? 1000 : 2000);
    }
}

TEST(ProgressWindow, StaysUpUntilTheWorldIsCompleteAndGoesBeforeThePrologue)
{
    for (bool random : {false, true}) {
        SCOPED_TRACE(random ? "random play" : "character 0");
        Shell s;
        // What stood when the progress window went away.
        struct {
            // These start values all differ from the ones expected below, so a probe that never
            // ran cannot look like a success. For instance 99 stands against the 0 announcements
            // expected.
            bool hidden = false;
            int gauge = -1;
            int mainchr = 0;
            int cityleft = -1;
            bool dungeons = false;
            int members = -1;
            int jobs = -1;
            size_t prologues = 99;
        } athide;
        // Installed before the click, while the progress window has not been shown yet, so its
        // first hide is the one that ends the build.
        OnFirstHide probe(&s.crworld, [&] {
            athide.hidden = true;
            athide.gauge = s.crworld.Gauge1->value();
            athide.mainchr = mainchrnum;
            athide.cityleft = citylocs[2].left;
            athide.dungeons = dungeonlist[3][1].file == "None"; // read, not cleared
            athide.members = guildsize();
            athide.jobs = SmallWorld::jobsin(1);
            // Counts every announcement, not just the prologue's, so no story window at all may
            // come before the progress window goes.
            athide.prologues = s.port.of("announce").size();
        });
        s.port.confirms = {true};
        ASSERT_TRUE(s.clickandwait(random ? s.newgame.Button3 : s.newgame.Button2));
        ASSERT_TRUE(s.port.of("error").empty()) << s.port.of("error")[0].text;

        ASSERT_TRUE(athide.hidden);
        EXPECT_EQ(athide.gauge, 100);
        // Every table built and the main character placed ...
        EXPECT_EQ(athide.mainchr, 1000);
        EXPECT_EQ(athide.cityleft, 60);
        EXPECT_TRUE(athide.dungeons);
        EXPECT_EQ(athide.members, 1);
        // ... but the trade jobs, the recruits and the prologue come over the map.
        EXPECT_EQ(athide.jobs, 0);
        EXPECT_EQ(athide.prologues, 0u);
        // From here on the state is the one after the click returned, so the differences from
        // athide are what was done over the map: jobs 0 to 1, and in random play members 1 to 16.
        EXPECT_EQ(SmallWorld::jobsin(1), 1);
        EXPECT_EQ(guildsize(), random ? 16 : 1);
        EXPECT_EQ(s.prologues(), random ? 1 : 4);
    }
}

TEST(ProgressWindow, LayoutAndTheTimerClosesItOnlyWhenTheGaugeIsFull)
{
    Shell s;
    Tcrworldform& w = s.crworld;
    EXPECT_EQ(w.windowTitle(), QStringLiteral("데이터 생성 중..."));
    EXPECT_EQ(w.size(), QSize(440, 74));
    EXPECT_EQ(w.minimumSize(), w.maximumSize());
    // Without a close button or system menu the title bar offers no way to dismiss the window
    // halfway through the build.
    EXPECT_FALSE(w.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(w.windowFlags() & Qt::WindowSystemMenuHint);
    EXPECT_EQ(w.Gauge1->minimum(), 0);
    EXPECT_EQ(w.Gauge1->maximum(), 100);
    EXPECT_EQ(w.Gauge1->parentWidget(), w.Panel1);
    EXPECT_EQ(w.Timer1->interval(), 1000);

    // Shown without its loop running, so no world is built here.
    w.show();
    EXPECT_TRUE(w.Timer1->isActive());
    EXPECT_EQ(w.Gauge1->value(), 0);
    // The timer's handler is called by hand, which avoids waiting a second for each tick. At 90 it
    // must leave the window up, and at 100 it must hide it and stop the timer.
    w.Gauge1->setValue(90);
    w.Timer1Timer();
    EXPECT_TRUE(w.isVisible());
    w.Gauge1->setValue(100);
    w.Timer1Timer();
    EXPECT_FALSE(w.isVisible());
    EXPECT_FALSE(w.Timer1->isActive());
    // A hidden window does not start the work it was shown for.
    QApplication::processEvents();
    EXPECT_EQ(gold, 0);
}
