#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <functional>

#include "formutil.h"
#include "platform/qt/qtext.h"
#include "platform/qt/settings.h"
#include "platform/scripted_dialogs.h"
#include "saves/journal.h"
#include "shell/comm_form.h"
#include "shell/turnreport_form.h"
#include "testutil.h"
#include "world/world.h"

namespace {
// The port under the journal, as the game's windows are: it writes down what
// reaches the player, questions and all, in one sequence, and whether a
// turn report was open at that moment.
class SeeingDialogs : public ScriptedDialogs {
public:
    SeeingDialogs() : ScriptedDialogs(false) {}
    std::vector<std::string> seen;
    std::function<void()> ontalk;

    void message(const std::string& text) override
    {
        note("message " + text);
        ScriptedDialogs::message(text);
    }
    bool confirm(const std::string& text) override
    {
        note("confirm " + text);
        return ScriptedDialogs::confirm(text);
    }
    bool caution(const std::string& text) override
    {
        note("caution " + text);
        return ScriptedDialogs::caution(text);
    }
    void talk(const std::string& speaker, const std::vector<std::string>& lines) override
    {
        note("talk " + speaker);
        ScriptedDialogs::talk(speaker, lines);
        if (ontalk)
            ontalk();
    }
    void error(const std::string& text) override
    {
        note("error");
        ScriptedDialogs::error(text);
    }

private:
    void note(const std::string& what)
    {
        bool reportopen = false;
        for (QWidget* w : QApplication::topLevelWidgets())
            reportopen = reportopen || (qobject_cast<Tturnreportform*>(w) && w->isVisible());
        seen.push_back(reportopen ? what + " (over the report)" : what);
    }
};

// What a turn report showed, read while it was open; then it is left by
// the button the test names.
struct ReportSeen {
    QString date;
    QStringList lines;
    bool journalbutton = false;
    size_t seenbefore = 0; // how much had reached the player when it opened
};

class ReportWatch {
public:
    ReportWatch(const SeeingDialogs& port, bool byjournal) : port_(port), byjournal_(byjournal)
    {
        QObject::connect(&timer_, &QTimer::timeout, [this] { look(); });
        timer_.start(5);
    }
    std::vector<ReportSeen> shown;

private:
    void look()
    {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* report = qobject_cast<Tturnreportform*>(w);
            if (!report || !report->isVisible())
                continue;
            shown.push_back({report->datelabel->text(), listed(report->messagelist), !report->journalbutton->isHidden(),
                port_.seen.size()});
            (byjournal_ ? report->journalbutton : report->closebutton)->click();
        }
    }
    const SeeingDialogs& port_;
    bool byjournal_;
    QTimer timer_;
};

// The command window over a world whose turn end says three things with
// OK only, asks one question and has one dialogue between them.
struct ReportFixture {
    TempRoot root;
    FreshSettings settings;
    SeeingDialogs port;
    JournalDialogs recorder{port};
    DialogScope scope{recorder};
    Tcommform w;
    int journalsopened = 0;

    ReportFixture()
    {
        initworld();
        journal().clear();
        citycount = 1;
        citynames[1] = cp("브림홀드");
        curcity = 1;
        chrnum = 0;
        year = 200;
        month = 4;
        week = 1;
        turn = 1;
        root.write("data/dateevn/dateevn0.evn",
            crlf({"[START]", "-optend-", ":dlg", "First news", "[END]", "[START]", ":confirm", "Open the gate?",
                "-optend-", ":dlg", "The gate opens", ":talk", "Guard", "&start", "Halt", "&end", "[END]", "[START]",
                "-optend-", ":dlg", "Last news", "[END]"}));
        w.showjournal = [this] { ++journalsopened; };
    }
    ~ReportFixture()
    {
        journal().clear();
        clearworld();
    }

    void endturn()
    {
        port.confirms = {true};
        w.skipturnbtn->click();
    }
    // Clicks through the event loop, so that an error reaches the
    // application's catch point as it does when the player clicks.
    void endturnlikeaplayer()
    {
        port.confirms = {true};
        QMetaObject::invokeMethod(
            &w, [this] { w.skipturnbtn->click(); }, Qt::QueuedConnection);
        QApplication::processEvents();
    }
    std::vector<std::string> journaltexts() const
    {
        std::vector<std::string> texts;
        for (const JournalEntry& e : journal())
            texts.push_back(e.kind + " " + e.text);
        return texts;
    }
};

const std::vector<std::string> asked = {"confirm " + cp("턴을 마치시겠습니까?"), "caution Open the gate?"};
} // namespace

TEST(TurnReport, OnTheOkBoxesOfATurnEndComeTogetherAtItsEndWhileTheQuestionComesAtItsMoment)
{
    ReportFixture f;
    setturnreportenabled(true);
    ReportWatch watch(f.port, false);
    f.endturn();

    // Only the questions and the dialogue reached the player during the turn end.
    EXPECT_EQ(f.port.seen, (std::vector<std::string>{asked[0], asked[1], "talk Guard"}));
    ASSERT_EQ(watch.shown.size(), 1u);
    const ReportSeen& report = watch.shown[0];
    EXPECT_EQ(report.seenbefore, 3u); // it opened after them
    EXPECT_EQ(report.date, QStringLiteral("200년 4월 1주 2턴"));
    EXPECT_EQ(report.lines, (QStringList{"First news", "The gate opens", "Last news"}));
    EXPECT_TRUE(report.journalbutton);
    EXPECT_EQ(f.journalsopened, 0);
    EXPECT_TRUE(f.w.isEnabled());

    // The journal holds each box at its moment, between the dialogue.
    EXPECT_EQ(f.journaltexts(),
        (std::vector<std::string>{"message First news", "message The gate opens", "talk Halt", "message Last news"}));
    for (const JournalEntry& e : journal())
        EXPECT_EQ(std::vector<int>({e.year, e.month, e.week, e.turn}), std::vector<int>({200, 4, 1, 2}));

    // A turn end that says nothing with OK opens no report.
    f.port.seen.clear();
    f.port.cautionanswers = {false};
    f.root.write("data/dateevn/dateevn0.evn", crlf({"[START]", ":confirm", "Again?", "-optend-", "[END]"}));
    f.endturn();
    EXPECT_EQ(watch.shown.size(), 1u);
    EXPECT_EQ(f.port.seen, (std::vector<std::string>{asked[0], "caution Again?"}));
}

TEST(TurnReport, OffEveryBoxComesAtItsMomentAsAlways)
{
    const std::vector<std::string> asalways
        = {asked[0], "message First news", asked[1], "message The gate opens", "talk Guard", "message Last news"};
    // Off by default, and off when turned off again.
    for (bool turnedoff : {false, true}) {
        SCOPED_TRACE(turnedoff ? "turned off" : "by default");
        ReportFixture f;
        if (turnedoff) {
            setturnreportenabled(true);
            setturnreportenabled(false);
        }
        ReportWatch watch(f.port, false);
        f.endturn();
        QApplication::processEvents();
        EXPECT_EQ(f.port.seen, asalways);
        EXPECT_TRUE(watch.shown.empty());
        EXPECT_EQ(f.journaltexts(),
            (std::vector<std::string>{
                "message First news", "message The gate opens", "talk Halt", "message Last news"}));
    }
}

TEST(TurnReport, TheJournalButtonLeavesTheReportForTheJournal)
{
    for (bool byjournal : {false, true}) {
        SCOPED_TRACE(byjournal ? "기록" : "닫기");
        ReportFixture f;
        setturnreportenabled(true);
        ReportWatch watch(f.port, byjournal);
        f.endturn();
        ASSERT_EQ(watch.shown.size(), 1u);
        EXPECT_EQ(f.journalsopened, byjournal ? 1 : 0);
    }
}

TEST(TurnReport, ATurnEndThatStopsOnAnErrorOrEndsTheGameStillReportsWhatItSaid)
{
    {
        SCOPED_TRACE("an error");
        ReportFixture f;
        setturnreportenabled(true);
        f.root.write("data/dateevn/dateevn0.evn",
            crlf({"[START]", "-optend-", ":dlg", "Before the fault", ":gp", "many", "[END]"}));
        ReportWatch watch(f.port, false);
        f.endturnlikeaplayer();
        ASSERT_EQ(watch.shown.size(), 1u);
        EXPECT_EQ(watch.shown[0].lines, QStringList{"Before the fault"});
        // The error box comes after the report, as the fault came after the box.
        EXPECT_EQ(f.port.seen, (std::vector<std::string>{asked[0], "error"}));
        EXPECT_EQ(watch.shown[0].seenbefore, 1u);
        EXPECT_TRUE(f.w.isEnabled());

        // The next turn end gathers afresh.
        f.root.write("data/dateevn/dateevn0.evn", crlf({"[START]", "-optend-", ":dlg", "Fixed", "[END]"}));
        f.endturn();
        ASSERT_EQ(watch.shown.size(), 2u);
        EXPECT_EQ(watch.shown[1].lines, QStringList{"Fixed"});
    }
    {
        SCOPED_TRACE("the game ends in the dialogue");
        ReportFixture f;
        setturnreportenabled(true);
        f.port.ontalk = [] { gameover = true; };
        ReportWatch watch(f.port, false);
        f.endturn();
        ASSERT_EQ(watch.shown.size(), 1u);
        EXPECT_EQ(watch.shown[0].lines, (QStringList{"First news", "The gate opens", "Last news"}));
        // The map has gone with the game: no journal to open.
        EXPECT_FALSE(watch.shown[0].journalbutton);
    }
}
