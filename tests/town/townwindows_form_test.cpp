#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "dice.h"
#include "formutil.h"
#include "platform/qt/windowset.h"
#include "platform/random.h"
#include "script/scriptfixture.h"
#include "town/fame_form.h"
#include "town/pub_form.h"
#include "town/talk.h"
#include "town/talk_form.h"
#include "town/townwindows_form.h"
#include "town/tradingpost_form.h"
#include "town/visit_form.h"
#include "world/world.h"

namespace {

// The town's six windows in a small world whose guild stands in city 2.
class TownWindows : public ScriptTest {
public:
    void SetUp() override
    {
        ScriptTest::SetUp();
        chrnum = 0;
        curcity = 2;
        mainchrnum = 0;
        gold = 0;
        citynames[1] = "Aldmoor";
        citynames[2] = "Brim";
        citynames[3] = "Corran";
    }
    void TearDown() override
    {
        setgameclock({});
        ScriptTest::TearDown();
    }

    // The pub event file adds 1 GP at each run, so the purse counts the runs.
    void countingpubevent() { write("pubevent0.evn", block({}, {":gp", "1"})); }

    std::vector<std::string> messages() const { return port.texts("message"); }

    WindowSet windows;
    TPubForm& pub = windows.get<TPubForm>();
    Ttalkwithform& talk = windows.get<Ttalkwithform>();
    Tttadvenform& adven = windows.get<Tttadvenform>();
    Tfamform& fam = windows.get<Tfamform>();
    Tgoform& go = windows.get<Tgoform>();
    Ttradecform& trade = windows.get<Ttradecform>();
};

// Shows each message as a real box that takes the focus and is closed at
// once, as the player would. With givefocusback the box hands the focus back
// to the window that had it, as the desktop does; a run of boxes deeper than
// four stops doing so, so a nesting fault fails instead of overflowing.
class BoxPort : public ScriptedDialogs {
public:
    bool givefocusback = false;
    int depth = 0;
    int deepest = 0;

    void message(const std::string& text) override
    {
        ScriptedDialogs::message(text);
        QWidget* before = QApplication::activeWindow();
        ++depth;
        deepest = std::max(deepest, depth);
        {
            QMessageBox box(QMessageBox::Information, QStringLiteral("The Brimwold"), toQ(text));
            box.show();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&box));
            box.close();
        }
        if (givefocusback && before && depth < 4) {
            before->activateWindow();
            QTest::qWait(20);
        }
        --depth;
    }
};

QList<int> selectedrows(const QListWidget* box)
{
    QList<int> rows;
    for (auto* item : box->selectedItems())
        rows << box->row(item);
    return rows;
}

void clickline(QListWidget* box, int row)
{
    QTest::mouseClick(box->viewport(), Qt::LeftButton, {}, box->visualItemRect(box->item(row)).center());
}

// The events of a real double click: press, release, double click, release.
void doubleclickline(QListWidget* box, int row)
{
    QPoint at = box->visualItemRect(box->item(row)).center();
    QTest::mouseClick(box->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(box->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(box->viewport(), Qt::LeftButton, {}, at);
}

// How many lists of the adventurers present were drawn since the seed was
// `from` (each list draws once for every slot); -1 when no count fits.
int listsdrawn(std::uint32_t from)
{
    std::uint32_t seed = from;
    for (int lists = 0; lists <= 20; ++lists) {
        if (seed == randseed())
            return lists;
        for (int i = 0; i < maxadvs; ++i)
            seed = seed * multiplier + 1u;
    }
    return -1;
}

// The clock reading whose reseed makes a drink's draw come out as c.
void clockfor(int c)
{
    for (std::uint32_t ms = 0; ms < 100000; ++ms) {
        setgameclock([ms] { return ms; });
        randomize();
        if (Random(100) == c) {
            setgameclock([ms] { return ms; }); // starts the reseeds afresh
            return;
        }
    }
    ADD_FAILURE() << "no clock reading draws " << c;
}

TEST_F(TownWindows, CaptionsSizesAndBorders)
{
    const Qt::WindowFlags minmax = Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint;
    struct Case {
        QWidget* window;
        QString caption;
        QSize size;
        bool tool;
    };
    const Case cases[] = {
        {&pub, QStringLiteral("Pub"), {157, 192}, false},
        {&talk, QStringLiteral("talkwithform"), {185, 262}, false},
        {&adven, QStringLiteral("모험가와 대화"), {329, 276}, false},
        {&fam, QStringLiteral("명성 창"), {332, 158}, true},
        {&go, QStringLiteral("이동"), {271, 96}, false},
        {&trade, QStringLiteral("교역소"), {216, 348}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption.toStdString());
        EXPECT_EQ(c.window->windowTitle(), c.caption);
        EXPECT_EQ(c.window->size(), c.size);
        EXPECT_EQ(c.window->minimumSize(), c.size);
        EXPECT_EQ(c.window->maximumSize(), c.size);
        EXPECT_EQ(c.window->windowType() == Qt::Tool, c.tool);
    }
    // The pub has the system menu alone in its title bar.
    EXPECT_TRUE(pub.windowFlags() & Qt::WindowSystemMenuHint);
    EXPECT_FALSE(pub.windowFlags() & minmax);
    EXPECT_TRUE(pub.Label1->isHidden());
}

// The pub event runs when the pub comes to the front, and again whenever a
// window or box that the pub opened closes.
TEST_F(TownWindows, ThePubRunsItsEventAtEachActivation)
{
    countingpubevent();
    write("gossip/gossip.txt", {"1", ":start", "Wolves in the hills.", ":start"});
    BoxPort boxes;
    DialogScope scope(boxes);

    pub.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&pub));
    EXPECT_EQ(gold, 1);

    QWidget* opened = nullptr;
    int goldinside = -1;
    QPushButton* closer = nullptr;
    pub.showmodally = [&](QDialog& w) {
        opened = &w;
        w.show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
        QTest::qWait(20);
        goldinside = gold;
        closer->click();
    };
    struct Case {
        const char* what;
        QPushButton* button;
        QWidget* window;
        QPushButton* close;
    };
    const Case cases[] = {
        {"the conversation window", pub.Button2, &talk, talk.Button3},
        {"the fame window", pub.Button3, &fam, fam.Button1},
        {"a rumour box", pub.Button4, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int before = gold;
        opened = nullptr;
        closer = c.close;
        c.button->click();
        EXPECT_EQ(opened, c.window);
        if (c.window) {
            EXPECT_EQ(goldinside, before) << "the event ran while the window was open";
            EXPECT_FALSE(c.window->isVisible());
        }
        EXPECT_TRUE(QTest::qWaitFor([&] { return gold == before + 1; }, 2000));
        QTest::qWait(30);
        EXPECT_EQ(gold, before + 1);
    }
    EXPECT_EQ(boxes.of("message").size(), 1u);
    EXPECT_EQ(boxes.of("message").back().text, "Wolves in the hills.\r\n");

    pub.Button1->click();
    EXPECT_FALSE(pub.isVisible());
}

TEST_F(TownWindows, APubEventThatShowsABoxBeforeItsSwitchDoesNotNest)
{
    write("pubevent0.evn", block({":switch", "&off", "4"}, {":dlg", "A stranger waves.", ":switch", "&on", "4"}));
    BoxPort boxes;
    boxes.givefocusback = true;
    DialogScope scope(boxes);

    pub.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&pub));
    QTest::qWait(30);
    EXPECT_EQ(boxes.of("message").size(), 1u);
    EXPECT_EQ(boxes.deepest, 1);
    EXPECT_TRUE(switches[4]);

    // Once the run is over, the pub's next activation runs it again.
    switches[4] = false;
    pub.showmodally = [&](QDialog& w) {
        w.show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
        w.close();
    };
    pub.Button3->click();
    EXPECT_TRUE(QTest::qWaitFor([&] { return boxes.of("message").size() == 2; }, 2000));
    EXPECT_EQ(boxes.deepest, 1);
    pub.close();
}

// A missing pub event file is reported once; the error box giving the focus
// back does not report it again, the pub's next window does.
TEST_F(TownWindows, AMissingPubEventIsReportedOncePerActivationOfThePlayer)
{
    pub.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&pub));
    ASSERT_EQ(port.of("error").size(), 1u);
    EXPECT_NE(port.of("error")[0].text.find("pubevent0.evn"), std::string::npos);
    sendactivate(&pub);
    EXPECT_EQ(port.of("error").size(), 1u);

    pub.showmodally = [&](QDialog& w) {
        w.show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
        w.close();
    };
    pub.Button3->click();
    EXPECT_TRUE(QTest::qWaitFor([&] { return port.of("error").size() == 2; }, 2000));
    pub.close();
}

// The list of adventurers present is drawn at each paint of the window; the
// window's controls repainting themselves never repaint the window.
TEST_F(TownWindows, TheConversationListIsDrawnAnewAtEachPaint)
{
    adventurer(1, "Ada", {5, 5, 5, 5, 5, 5});
    adventurer(2, "Bo", {5, 5, 5, 5, 5, 5});
    adventurer(3, "Cy", {5, 5, 5, 5, 5, 5}).city = 3;
    adventurer(4, "Hero", {5, 5, 5, 5, 5, 5});
    mainchrnum = 4;
    for (int n = 5; n <= 60; ++n) // enough people for lists of changing length
        adventurer(n, "Extra" + std::to_string(n), {5, 5, 5, 5, 5, 5});

    talk.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&talk));
    QTest::qWait(30);
    std::uint32_t start = randseed();
    QTest::qWait(100);
    EXPECT_EQ(listsdrawn(start), 0) << "the window keeps repainting itself";

    setdraws({{100, 0}, {100, 99}});
    start = randseed();
    talk.repaint();
    EXPECT_EQ(listsdrawn(start), 1);
    EXPECT_EQ(listed(talk.adlist).mid(0, 1), QStringList({"Ada"}));
    EXPECT_EQ(talk.talkmap.front(), 1);
    EXPECT_EQ(static_cast<int>(talk.talkmap.size()), talk.adlist->count());

    // Choosing a line, the buttons and the list repainting themselves: the
    // list stays, and so does the line chosen.
    start = randseed();
    clickline(talk.adlist, 0);
    QTest::mouseMove(talk.Button2);
    talk.Button2->update();
    talk.Button3->update();
    talk.adlist->viewport()->update();
    QTest::qWait(100);
    EXPECT_EQ(listsdrawn(start), 0);
    EXPECT_EQ(selectedrows(talk.adlist), QList<int>({0}));

    // A paint of the window draws a new list and loses the line chosen.
    setdraws({{100, 99}, {100, 0}, {100, 0}, {100, 0}}); // Cy and the hero are drawn too
    start = randseed();
    talk.repaint();
    EXPECT_EQ(listsdrawn(start), 1);
    EXPECT_EQ(listed(talk.adlist).mid(0, 1), QStringList({"Bo"}));
    EXPECT_EQ(talk.talkmap.front(), 2);
    EXPECT_TRUE(selectedrows(talk.adlist).isEmpty());
    for (int n : talk.talkmap)
        EXPECT_TRUE(n != 3 && n != 4) << n << " is not in the pub";
    talk.close();
}

TEST_F(TownWindows, TalkingNeedsALineAndOffersTheInvitationToStrangersOnly)
{
    adventurer(1, "Ada", {5, 5, 5, 5, 5, 5}).fname = "Holt";
    adventurer(2, "Bo", {5, 5, 5, 5, 5, 5}).fname = "Marr";
    guildmembers[1][5] = 2;
    talk.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&talk));

    QWidget* opened = nullptr;
    QString greeting;
    bool invitation = false;
    talk.showmodally = [&](QDialog& w) {
        opened = &w;
        w.show();
        greeting = adven.adsaid->toPlainText();
        invitation = adven.joinus->isEnabled();
        adven.goodbyebtn->click();
    };
    struct Case {
        const char* what;
        int row; // -1: no line chosen
        int talked;
        QString greeting;
        bool invitation;
    };
    const Case cases[] = {
        {"no line chosen: nothing happens", -1, 0, "", false},
        {"a stranger", 0, 1, QStringLiteral("안녕하십니가?\n제 이름은 Ada이고 Holt가의 사람입니다."), true},
        {"a guild member", 1, 2, QStringLiteral("안녕하십니가?\n제 이름은 Bo이고 Marr가의 사람입니다."), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setdraws({{100, 0}, {100, 0}});
        talk.repaint();
        // The guild's own members are marked in the list.
        ASSERT_EQ(listed(talk.adlist), QStringList({"Ada", QStringLiteral("Bo (길드원)")}));
        if (c.row >= 0)
            talk.adlist->setCurrentRow(c.row);
        opened = nullptr;
        greeting.clear();
        invitation = false;
        std::uint32_t start = randseed();
        talk.Button2->click();
        EXPECT_EQ(opened, c.talked ? &adven : nullptr);
        EXPECT_EQ(adven.adventurer(), c.talked);
        EXPECT_EQ(greeting, c.greeting);
        EXPECT_EQ(invitation, c.invitation);
        EXPECT_FALSE(adven.isVisible());
        // The talk window's going away repaints the list.
        QTest::qWait(50);
        EXPECT_EQ(listsdrawn(start), c.talked ? 1 : 0);
    }
    talk.Button3->click();
    EXPECT_FALSE(talk.isVisible());
}

TEST_F(TownWindows, TheConversationAnswersSellsDrinksAndRecruits)
{
    adventurer(1, "Ada", {5, 5, 5, 5, 5, 5}, 1).fname = "Holt"; // statsum 30: fame 300 needed
    fame = {};
    gold = 0;
    talk.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&talk));

    struct Step {
        const char* what;
        std::function<void()> before;
        QPushButton* button;
        QString said;
        bool invitation;
        int member; // guild entry 1
        int gold;
        std::vector<std::string> notices; // what the refusal lacked, after it
    };
    const QString drink = QStringLiteral("한턱 내시는 겁니까? 오늘은 운이 좋군!");
    const QString refusal = QStringLiteral("미안하지만 사양하겠습니다.");
    const std::string needs = cp("이 모험가를 데려오려면 세 명성의 합이 300 이상이어야 합니다. 지금은 ");
    const Step steps[] = {
        {"the job", [] {}, adven.yourjob, QStringLiteral("제 직업은 전사입니다."), true, 0, 0, {}},
        {"no fame: a refusal", [] {}, adven.joinus, refusal, true, 0, 0, {needs + cp("0입니다.")}},
        {"a drink on an empty purse", [] { clockfor(85); }, adven.buydrink, drink, true, 0, -1, {}},
        {"one short, the three fames summed",
            [] {
                fame[2] = 150;
                fame[3] = 149;
            },
            adven.joinus, refusal, true, 0, -1, {needs + cp("299입니다.")}},
        {"enough fame: joins without a word", [] { fame[1] = 1; }, adven.joinus, refusal, false, 1, -1, {}},
    };
    bool talked = false;
    talk.showmodally = [&](QDialog& w) {
        talked = true;
        w.show();
        for (const Step& s : steps) {
            SCOPED_TRACE(s.what);
            s.before();
            port.notices.clear();
            s.button->click();
            EXPECT_EQ(port.notices, s.notices);
            EXPECT_EQ(adven.adsaid->toPlainText(), s.said);
            EXPECT_EQ(adven.joinus->isEnabled(), s.invitation);
            EXPECT_EQ(guildmembers[1][1], s.member);
            EXPECT_EQ(gold, s.gold);
        }
        adven.goodbyebtn->click();
    };
    setdraws({{100, 0}});
    talk.repaint();
    talk.adlist->setCurrentRow(0);
    talk.Button2->click();
    EXPECT_TRUE(talked);
    EXPECT_EQ(port.of("refreshstatus").size(), 1u);

    // Talking to her again: she is a member now.
    bool invitation = true;
    talk.showmodally = [&](QDialog& w) {
        w.show();
        invitation = adven.joinus->isEnabled();
        adven.goodbyebtn->click();
    };
    setdraws({{100, 0}});
    talk.repaint();
    talk.adlist->setCurrentRow(0);
    talk.Button2->click();
    EXPECT_FALSE(invitation);
    talk.close();
}

TEST_F(TownWindows, FameGaugesShowTheirValuesHeldInRange)
{
    struct Case {
        std::array<int, 3> fame;
        std::array<int, 3> values;
        std::array<QString, 3> texts;
    };
    const Case cases[] = {
        {{2500, -5, 6000}, {2500, 0, 5000}, {"50%", "0%", "100%"}},
        {{6000, 2500, -5}, {5000, 2500, 0}, {"100%", "50%", "0%"}},
        {{2549, 4999, 49}, {2549, 4999, 49}, {"50%", "99%", "0%"}},
    };
    const std::array<QProgressBar*, 3> gauges{fam.advguage, fam.jungguage, fam.backguage};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fame[0]);
        for (int k = 1; k <= 3; ++k)
            fame[k] = c.fame[static_cast<size_t>(k - 1)];
        fam.show();
        for (size_t g = 0; g < 3; ++g) {
            EXPECT_EQ(gauges[g]->value(), c.values[g]) << g;
            EXPECT_EQ(gauges[g]->text(), c.texts[g]) << g;
        }
        fam.Button1->click();
        EXPECT_FALSE(fam.isVisible());
    }

    // The bars' colours; all three percentages are drawn in one readable font.
    const QColor colours[] = {QColor(0, 0, 0x80), QColor(0, 0x80, 0), QColor(0x80, 0, 0)};
    for (size_t g = 0; g < 3; ++g) {
        EXPECT_EQ(gauges[g]->minimum(), 0);
        EXPECT_EQ(gauges[g]->maximum(), 5000);
        EXPECT_EQ(gauges[g]->palette().color(QPalette::Highlight), colours[g]) << g;
        EXPECT_TRUE(gauges[g]->isTextVisible());
        EXPECT_EQ(gauges[g]->font(), fam.font()) << g;
    }
    for (QLabel* label : {fam.Label1, fam.Label2, fam.Label3}) {
        EXPECT_EQ(label->font().pixelSize(), 16);
        EXPECT_TRUE(label->font().bold());
        EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(0, 0, 0x80));
    }
}

// The pub's event raises the politics fame at each activation: the fame
// window opened twice from the pub shows the new value the second time.
TEST_F(TownWindows, TheFameWindowShowsFameChangedSinceItsLastOpening)
{
    write("pubevent0.evn", block({}, {":famadd", "2", "100"}));
    fame[2] = 1000;
    pub.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&pub));
    ASSERT_EQ(fame[2], 1100);

    std::vector<std::pair<int, QString>> seen;
    pub.showmodally = [&](QDialog& w) {
        w.show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
        seen.push_back({fam.jungguage->value(), fam.jungguage->text()});
        fam.Button1->click();
    };
    pub.Button3->click();
    EXPECT_TRUE(QTest::qWaitFor([] { return fame[2] == 1200; }, 2000));
    pub.Button3->click();
    EXPECT_TRUE(QTest::qWaitFor([] { return fame[2] == 1300; }, 2000));
    EXPECT_EQ(seen, (std::vector<std::pair<int, QString>>{{1100, "22%"}, {1200, "24%"}}));
    pub.close();
}

TEST_F(TownWindows, VisitingListsTheCitysPlacesAndRunsTheChosenOnesEvent)
{
    gocities[1] = true;
    gocities[3] = true;
    const std::string inn = cp("여관");
    gocount[2] = 3;
    golist[2][1] = {inn, "go\\inn1.evn"};
    golist[2][2] = {"Tower", "go\\tower.evn"};
    golist[2][3] = {inn, "go\\inn3.evn"};
    gocount[1] = 1;
    golist[1][1] = {"Elsewhere", "go\\far.evn"};
    // Each place's event turns on a switch of its own.
    write("go/inn1.evn", block({}, {":switch", "&on", "11"}));
    write("go/inn3.evn", block({}, {":switch", "&on", "12", ":addgoto", "2", "Cellar", "go\\cellar.evn"}));
    write("go/cellar.evn", block({}, {":switch", "&on", "13"}));
    write("go/far.evn", block({}, {":switch", "&on", "14"}));

    go.loadcities();
    EXPECT_EQ(combolines(go.citycombo), QStringList({"Aldmoor", "Corran"}));
    EXPECT_EQ(go.citycombo->currentText(), "Aldmoor");
    EXPECT_EQ(go.citylines, (std::vector<int>{1, 3}));
    EXPECT_EQ(go.realcombo->count(), 0);
    EXPECT_TRUE(go.citycombo->isHidden());
    EXPECT_TRUE(go.Label1->isHidden());

    const QString qinn = QStringLiteral("여관");
    struct Visit {
        const char* what;
        int city;
        int choice; // -1: none
        QStringList places;
        int ran; // the switch of the event that ran, 0 for none
        std::vector<std::string> said;
    };
    const Visit visits[] = {
        {"nothing chosen", 2, -1, {qinn, "Tower", qinn}, 0, {cp("이동할 곳을 선택하지 않으셨습니다.")}},
        {"of two places of one name, the later", 2, 0, {qinn, "Tower", qinn}, 12, {}},
        {"the place that event added", 2, 3, {qinn, "Tower", qinn, "Cellar"}, 13, {}},
        {"another city's places only", 1, 0, {"Elsewhere"}, 14, {}},
    };
    for (const Visit& v : visits) {
        SCOPED_TRACE(v.what);
        port.calls.clear();
        for (int k = 11; k <= 14; ++k)
            switches[k] = false;
        curcity = v.city;
        go.show();
        EXPECT_EQ(combolines(go.realcombo), v.places);
        EXPECT_EQ(go.realcombo->currentIndex(), -1);
        go.realcombo->setCurrentIndex(v.choice);
        go.movebutton->click();
        EXPECT_FALSE(go.isVisible());
        for (int k = 11; k <= 14; ++k)
            EXPECT_EQ(switches[k], k == v.ran) << k;
        EXPECT_EQ(messages(), v.said);
    }
}

class TradingPost : public TownWindows {
public:
    void SetUp() override
    {
        TownWindows::SetUp();
        open();
    }
    // Two jobs in city 2 and one elsewhere, an idle party in city 2, and the
    // window open.
    void open()
    {
        carrynames[2][2] = "Salt run";
        carryjobs[2][2] = {100, 1, 2, 3};
        carrynames[2][5] = "Ore cart";
        carryjobs[2][5] = {250, 4, 5, 6};
        carrynames[1][1] = "Elsewhere";
        carryjobs[1][1] = {999, 1, 1, 1};
        adventurer(1, "Ada", {5, 5, 5, 5, 5, 5});
        awayparty(4, {1}).setonadven(false);
        trade.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&trade));
    }
    void TearDown() override
    {
        trade.close();
        TownWindows::TearDown();
    }
};

TEST_F(TradingPost, ListsTheCitysJobsAndShowsTheFeeOfTheLineClicked)
{
    EXPECT_EQ(listed(trade.clist), QStringList({"Salt run", "Ore cart"}));
    EXPECT_EQ(trade.jobmap, (std::vector<int>{2, 5}));
    EXPECT_EQ(trade.cfeelabel->text(), QStringLiteral("보수: "));
    clickline(trade.clist, 0);
    EXPECT_EQ(trade.cfeelabel->text(), QStringLiteral("보수: 100"));
    clickline(trade.clist, 1);
    EXPECT_EQ(trade.cfeelabel->text(), QStringLiteral("보수: 250"));

    // No line: nothing is asked. A cancelled pick: nothing changes.
    trade.clist->clearSelection();
    trade.caccept->click();
    EXPECT_TRUE(port.of("pick").empty());
    clickline(trade.clist, 1);
    port.picks = {-1};
    trade.caccept->click();
    EXPECT_EQ(port.of("pick").size(), 1u);
    EXPECT_EQ(listed(trade.clist), QStringList({"Salt run", "Ore cart"}));
    EXPECT_EQ(selectedrows(trade.clist), QList<int>({1}));
    EXPECT_EQ(carrynames[2][5], "Ore cart");
    EXPECT_FALSE(party(4).onadven);
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(trade.cfeelabel->text(), QStringLiteral("보수: 250"));

    trade.Button3->click();
    EXPECT_FALSE(trade.isVisible());
}

TEST_F(TradingPost, TakingTheSecondLineHandsOverItsJob)
{
    struct Way {
        const char* what;
        std::function<void()> take;
    };
    const Way ways[] = {
        {"맡다",
            [&] {
                clickline(trade.clist, 1);
                trade.caccept->click();
            }},
        {"a double click on the line", [&] { doubleclickline(trade.clist, 1); }},
    };
    for (const Way& w : ways) {
        SCOPED_TRACE(w.what);
        if (&w != &ways[0]) {
            trade.close();
            TownWindows::SetUp();
            open();
        }
        port.picks = {0};
        w.take();
        const TParty& p = party(4);
        EXPECT_EQ(port.of("pick").size(), 1u);
        EXPECT_EQ(port.of("pick")[0].lines, std::vector<std::string>{"Party4"});
        EXPECT_TRUE(p.onadven);
        EXPECT_EQ(p.advtype, 100);
        EXPECT_EQ(p.advfile, "Ore cart");
        EXPECT_EQ(p.advgold, 250);
        EXPECT_EQ(p.advcount, 6);
        EXPECT_EQ(carrynames[2][5], "None");
        EXPECT_EQ(messages(), std::vector<std::string>{cp("조심해서 다녀오게")});
        // The line is gone at once; the fee shown stays; the other job keeps its fee.
        EXPECT_EQ(listed(trade.clist), QStringList({"Salt run"}));
        EXPECT_EQ(trade.jobmap, std::vector<int>{2});
        EXPECT_EQ(trade.cfeelabel->text(), QStringLiteral("보수: 250"));
        clickline(trade.clist, 0);
        EXPECT_EQ(trade.cfeelabel->text(), QStringLiteral("보수: 100"));
    }
}

TEST_F(TradingPost, TheLineClickedShowsTheJobsDangerDifficultyAndDurationAndTakingItTellsWhoWent)
{
    EXPECT_EQ(trade.cjoblabel->text(), QString());
    clickline(trade.clist, 0);
    EXPECT_EQ(trade.cjoblabel->text(), QStringLiteral("위험도 1, 난이도 2\n기간 3턴"));
    clickline(trade.clist, 1);
    EXPECT_EQ(trade.cjoblabel->text(), QStringLiteral("위험도 4, 난이도 5\n기간 6턴"));
    EXPECT_FALSE(trade.cjoblabel->geometry().intersects(trade.GroupBox1->geometry()));
    EXPECT_FALSE(trade.cjoblabel->geometry().intersects(trade.Button3->geometry()));

    port.picks = {0};
    trade.caccept->click();
    // Beside the trading post's own message, without a box: the party, the job, its turns.
    EXPECT_EQ(messages(), std::vector<std::string>{cp("조심해서 다녀오게")});
    EXPECT_EQ(port.notices, std::vector<std::string>{cp("Party4: 'Ore cart' 의뢰, 6턴")});
}

// The openers make their window on first use and show it modally; the visit
// window gets its city list first. The pub runs its event on coming up.
TEST_F(TownWindows, TheOpenersMakeTheirWindowsAndShowThemModally)
{
    countingpubevent();
    gocities[3] = true;
    struct Case {
        const char* what;
        std::function<void(WindowSet&)> open;
        std::function<QDialog*(WindowSet&)> window;
    };
    const Case cases[] = {
        {"pub", openpub, [](WindowSet& w) -> QDialog* { return w.find<TPubForm>(); }},
        {"trading post", opentradingpost, [](WindowSet& w) -> QDialog* { return w.find<Ttradecform>(); }},
        {"visit", openvisit, [](WindowSet& w) -> QDialog* { return w.find<Tgoform>(); }},
    };
    WindowSet fresh;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(c.window(fresh), nullptr);
        bool modal = false;
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, [&] {
            if (QDialog* w = c.window(fresh))
                w->done(0);
        });
        guard.start(5000);
        QTimer::singleShot(0, [&] {
            QDialog* w = c.window(fresh);
            ASSERT_NE(w, nullptr);
            EXPECT_TRUE(QTest::qWaitForWindowActive(w));
            modal = QApplication::activeModalWidget() == w;
            w->close();
        });
        c.open(fresh);
        EXPECT_TRUE(guard.isActive()) << "the window did not close";
        EXPECT_TRUE(modal);
    }
    EXPECT_EQ(gold, 1);
    ASSERT_NE(fresh.find<Tgoform>(), nullptr);
    EXPECT_EQ(combolines(fresh.find<Tgoform>()->citycombo), QStringList({"Corran"}));
    // The pub's own windows are made only when its buttons ask for them.
    EXPECT_EQ(fresh.find<Ttalkwithform>(), nullptr);
    EXPECT_EQ(fresh.find<Tfamform>(), nullptr);
}
} // namespace
