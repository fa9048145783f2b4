/*
 * Drives the three character windows as a player would and checks what they show and return. Two
 * of them only display: an adventurer goes in and the label texts are compared, first with one
 * record and then with another on the same window, so stale text would be noticed. The pick list
 * blocks in its own event loop, so runwindow queues the clicks first and then opens it, with a
 * timer that ends a hung window. Values seen while the list is open are stored in locals and
 * checked after it closes.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <utility>

#include "adventurers/advdt_form.h"
#include "adventurers/advlist_form.h"
#include "adventurers/chrinfo_form.h"
#include "formutil.h"
#include "platform/qt/qtdialogs.h"
#include "platform/qt/qtext.h"
#include "platform/qt/windowset.h"
#include "world/world.h"

namespace {
// The three windows as the game makes them, removed again after the test.
struct CharacterWindows {
    // Members are destroyed in reverse order, so the windows go before the port they were
    // installed with.
    QtDialogs port;
    WindowSet windows;
    CharacterWindows() { installcharacterwindows(windows, port); }
};

// Runs show(), which blocks in the window's own loop, with act scheduled once
// the window is up; true when the window closed before the guard ran out.
bool runwindow(QDialog& window, const std::function<void()>& show, const std::function<void()>& act)
{
    bool guarded = false;
    // The timer is local and dies with this call, so its references to guarded and window cannot
    // outlive them. After 5000 ms it ends the dialog's loop, and the test fails instead of
    // hanging.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [&] {
        guarded = true;
        window.done(0);
    });
    guard.start(5000);
    // This must be queued before show(), which does not return until the window closes; the zero
    // timer fires once the window's loop runs.
    QTimer::singleShot(0, act);
    show();
    return !guarded;
}

void closefromtitlebar(QWidget* w)
{
    QCloseEvent fromtitlebar;
    QSpontaneKeyEvent::setSpontaneous(&fromtitlebar);
    // The event goes through notify() because sendEvent() would clear the spontaneous flag, and
    // with it the mark of a close that came from the window system and not from a call to close().
    qApp->notify(w, &fromtitlebar);
}

using LabelTexts = std::vector<std::pair<QLabel*, QString>>;

void expecttexts(const LabelTexts& expected)
{
    for (const auto& [label, text] : expected)
        EXPECT_EQ(label->text(), text) << label->objectName().toStdString();
}
} // namespace

TEST(InfoWindow, ShowinfoFillsTheLabelsFromInfoadvWithoutShowingTheWindow)
{
    CharacterWindows w;
    Tinfoform& f = w.windows.get<Tinfoform>();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("infoform"));
    EXPECT_FALSE(f.isModal());

    auto a = std::make_shared<TAdven>();
    a->name = cp("아린");
    a->fname = cp("바람결");
    a->sex = 2;
    a->race = 3;
    a->job = 2;
    a->align = 3;
    a->mtype = 4;
    a->wp1 = 130;
    a->wp2 = 0;
    a->armor = 20;
    // Six different scores, in the order strength, intelligence, wisdom, dexterity, charisma,
    // health, so that two swapped labels would show.
    a->stats = {1, 8, 9, 7, 3, 4};
    infoadv = a;
    f.showinfo(infoadv.get());
    EXPECT_FALSE(f.isVisible());
    expecttexts({
        {f.Label1, QStringLiteral("이름: ")},
        {f.chrname, QStringLiteral("아린")},
        {f.chrfname, QStringLiteral("바람결")},
        {f.Label2, QStringLiteral("성별:")},
        {f.chrsex, QStringLiteral("여성")},
        {f.Label9, QStringLiteral("직업")},
        {f.chrjob, QStringLiteral("마법사")},
        {f.Label10, QStringLiteral("종족")},
        {f.chrrace, QStringLiteral("드워프")},
        {f.label3, QStringLiteral("힘")},
        {f.label4, QStringLiteral("지능")},
        {f.label5, QStringLiteral("지혜")},
        {f.Label6, QStringLiteral("민첩")},
        {f.Label7, QStringLiteral("매력")},
        {f.Label8, QStringLiteral("건강")},
        {f.chrstr, "1"},
        {f.chrint, "8"},
        {f.chrwis, "9"},
        {f.chrdex, "7"},
        {f.chrchr, "3"},
        {f.chrhlt, "4"},
        {f.chrwp1, QStringLiteral("장검")},
        {f.chrwp2, "None"},
        {f.chrarmor, QStringLiteral("체인 메일")},
        {f.Label11, QStringLiteral("마법타입")},
        {f.chrmtype, QStringLiteral("네크로맨서")},
        {f.Label13, QStringLiteral("가치관")},
        {f.chralign, QStringLiteral("이기적")},
    });

    // The window shows whoever infoadv holds when showinfo runs.
    auto b = std::make_shared<TAdven>();
    // Family name, magic type and second weapon stay at their defaults. The empty and "None" texts
    // expected below prove that the first adventurer's texts were overwritten.
    b->name = "Bram";
    b->sex = 1;
    b->race = 1;
    b->job = 4;
    b->align = 1;
    b->wp1 = 520;
    b->armor = 40;
    b->stats = {2, 2, 2, 2, 2, 6};
    infoadv = b;
    f.showinfo(infoadv.get());
    expecttexts({
        {f.chrname, "Bram"},
        {f.chrfname, ""},
        {f.chrsex, QStringLiteral("남성")},
        {f.chrjob, QStringLiteral("도적")},
        {f.chrrace, QStringLiteral("인간")},
        {f.chrhlt, "6"},
        {f.chrwp1, QStringLiteral("채찍")},
        {f.chrarmor, QStringLiteral("옷")},
        {f.chrmtype, "None"},
        {f.chralign, QStringLiteral("도덕적")},
    });
    // infoadv is global and would otherwise keep this adventurer alive for later tests.
    infoadv.reset();
}

TEST(AbilitySheet, ShowsheetFillsRatingsEquipmentAndHelmetAndShowsTheWindow)
{
    CharacterWindows w;
    Tadvdtform& f = w.windows.get<Tadvdtform>();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("캐릭터 능력"));
    EXPECT_FALSE(f.isModal());
    EXPECT_EQ(f.Button1->text(), QStringLiteral("닫다"));
    EXPECT_EQ(f.namelabel->parentWidget(), f.Panel1);
    EXPECT_EQ(f.Label1->parentWidget(), f.Panel2);
    EXPECT_EQ(f.helmetlabel->parentWidget(), f.Panel3);

    TAdven armed;
    armed.name = cp("아린");
    armed.fname = cp("바람결");
    armed.sex = 2;
    armed.race = 2;
    armed.job = 3;
    armed.align = 2;
    armed.wp1 = 110;
    armed.wp2 = 410;
    armed.armor = 10;
    armed.helmet = 10;
    // Scores 2 to 7 cover each named step of the scale once, from Poor to Excellent.
    armed.stats = {2, 3, 4, 5, 6, 7};
    f.showsheet(armed);
    EXPECT_TRUE(f.isVisible());
    expecttexts({
        {f.namelabel, QStringLiteral("이름: 아린 바람결")},
        {f.sexlabel, QStringLiteral("성: 여성")},
        {f.racelabel, QStringLiteral("종족: 엘프")},
        {f.joblabel, QStringLiteral("직업: 성직자")},
        {f.algnlabel, QStringLiteral("중도적")},
        {f.Label1, QStringLiteral("힘: Poor")},
        {f.Label2, QStringLiteral("지능: Mediocre")},
        {f.Label3, QStringLiteral("지혜: Fair")},
        {f.Label4, QStringLiteral("민첩: Good")},
        {f.Label5, QStringLiteral("매력: Great")},
        {f.Label6, QStringLiteral("건강: Excellent")},
        {f.wp1label, QStringLiteral("무기1: 양손검")},
        {f.wp2label, QStringLiteral("무기2: 롱보우")},
        {f.armorlabel, QStringLiteral("갑옷: 플레이트 아머")},
        {f.helmetlabel, QStringLiteral("투구 장착")},
    });

    // Scores the scale does not name read "Terrible"; no weapon reads "None".
    TAdven plain;
    plain.name = "Bram";
    plain.fname = "Oak";
    plain.sex = 1;
    plain.race = 4;
    plain.job = 1;
    plain.align = 1;
    plain.armor = 30;
    plain.helmet = 0;
    // Values on both sides of the scale: 0 and 1 below it, 8, 9 and 255 above it. Only the last
    // score, 7, has a name of its own.
    plain.stats = {8, 9, 1, 0, 255, 7};
    f.showsheet(plain);
    expecttexts({
        {f.namelabel, QStringLiteral("이름: Bram Oak")},
        {f.racelabel, QStringLiteral("종족: 하프링")},
        {f.Label1, QStringLiteral("힘: Terrible")},
        {f.Label2, QStringLiteral("지능: Terrible")},
        {f.Label3, QStringLiteral("지혜: Terrible")},
        {f.Label4, QStringLiteral("민첩: Terrible")},
        {f.Label5, QStringLiteral("매력: Terrible")},
        {f.Label6, QStringLiteral("건강: Excellent")},
        {f.wp1label, QStringLiteral("무기1: None")},
        {f.wp2label, QStringLiteral("무기2: None")},
        {f.armorlabel, QStringLiteral("갑옷: 레더 아머")},
        {f.helmetlabel, QStringLiteral("투구 미착용")},
    });

    // Any helmet value of 10 or more is worn, anything below is not.
    const std::pair<int, QString> helmets[] = {
        {0, QStringLiteral("투구 미착용")},
        {9, QStringLiteral("투구 미착용")},
        {10, QStringLiteral("투구 장착")},
        {20, QStringLiteral("투구 장착")},
    };
    for (const auto& [helmet, text] : helmets) {
        plain.helmet = helmet;
        f.showsheet(plain);
        EXPECT_EQ(f.helmetlabel->text(), text) << "helmet " << helmet;
    }

    f.Button1->click();
    EXPECT_FALSE(f.isVisible());
}

TEST(PickList, ButtonsAndClosingDecideTheResult)
{
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        int select; // -1: leave the list unselected
        std::function<void(Tadvlists&)> act;
        int result;
    };
    // Only the OK button with a selected line yields a row, counted from 0: row 2 of three gives
    // 2. Cancel, Escape and the title bar give -1 even with a line selected.
    auto ok = [](Tadvlists& f) { QTest::mouseClick(f.ok_btn, Qt::LeftButton); };
    auto cancel = [](Tadvlists& f) { QTest::mouseClick(f.cancel_btn, Qt::LeftButton); };
    const std::vector<std::string> three = {cp("아린"), "Bram", "Cedd(*)"};
    // The cases run in order on one window, so a result left over from an
    // earlier use would show.
    const Case cases[] = {
        {"확인 without a selection", three, -1, ok, -1},
        {"확인 with a line", three, 2, ok, 2},
        {"title-bar close with a line selected", three, 1, [](Tadvlists& f) { closefromtitlebar(&f); }, -1},
        {"확인 with the first line", {"Dov", "Esk"}, 0, ok, 0},
        {"취소 with a line selected", three, 1, cancel, -1},
        {"Escape with a line selected", three, 0, [](Tadvlists& f) { QTest::keyClick(&f, Qt::Key_Escape); }, -1},
        {"title-bar close without a selection", three, -1, [](Tadvlists& f) { closefromtitlebar(&f); }, -1},
        {"an empty list", {}, -1, ok, -1},
    };
    CharacterWindows w;
    Tadvlists& f = w.windows.get<Tadvlists>();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("선택하십시오."));
    EXPECT_EQ(f.ok_btn->text(), QStringLiteral("확인"));
    EXPECT_EQ(f.cancel_btn->text(), QStringLiteral("취소"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList shown;
        bool modal = false;
        // Neither a row nor the -1 of a cancelled list, so a result that was not assigned is
        // noticed.
        int result = -99;
        bool closed = runwindow(
            f, [&] { result = pickline(f, c.lines); },
            [&] {
                // Both facts hold only while the dialog is open, so they are taken here and
                // checked after it closes.
                modal = f.isVisible() && QApplication::activeModalWidget() == &f;
                shown = listed(f.advlistbox);
                // A focused list has a current line even when none is selected.
                EXPECT_TRUE(QTest::qWaitForWindowActive(&f));
                // With focus the list has a current row but no selection. OK must go by the
                // selection: the first case expects -1, where a check of the current row would
                // give 0.
                f.advlistbox->setFocus(Qt::TabFocusReason);
                if (c.select >= 0)
                    f.advlistbox->setCurrentRow(c.select);
                c.act(f);
            });
        EXPECT_TRUE(closed);
        EXPECT_TRUE(modal);
        QStringList expected;
        for (const auto& line : c.lines)
            expected << toQ(line);
        EXPECT_EQ(shown, expected);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(f.advlistresult, c.result);
    }
}

// Here the list and its numbers are filled by hand, without pickline, so the stored number and the
// row differ: row 1 must return 40.
TEST(PickList, OkReturnsTheNumberStoredBehindTheLine)
{
    CharacterWindows w;
    Tadvlists& f = w.windows.get<Tadvlists>();
    f.advlistbox->clear();
    for (auto [line, number] : {std::pair{"Ann", 12}, std::pair{"Bo", 40}, std::pair{"Cy", 7}}) {
        // count() is read before the line is added, so it is the row the line is about to get: 12
        // goes to index 0, 40 to 1 and 7 to 2.
        f.advlistnums[static_cast<size_t>(f.advlistbox->count())] = number;
        f.advlistbox->addItem(line);
    }
    bool closed = runwindow(
        f, [&] { f.exec(); },
        [&] {
            f.advlistbox->setCurrentRow(1);
            f.ok_btn->click();
        });
    EXPECT_TRUE(closed);
    EXPECT_EQ(f.advlistresult, 40);
}

TEST(PickList, PickadvThroughThePortReturnsTheChosenAdventurer)
{
    initworld();
    adv(3).name = "Ann";
    adv(7).name = "Bo";
    adv(9).name = "Cy";
    for (int n : {3, 7}) {
        adv(n).city = 2;
        adv(n).inguild = 1;
    }
    adv(9).city = 5; // another city
    adv(9).inguild = 1;
    // The main character's line gets the "(*)" mark, hence "Bo(*)" below.
    mainchrnum = 7;

    CharacterWindows w;
    EXPECT_FALSE(w.windows.get<Tinfoform>().isVisible());
    EXPECT_FALSE(w.windows.get<Tadvdtform>().isVisible());
    EXPECT_FALSE(w.windows.get<Tadvlists>().isVisible());
    // pickadv takes no window, so the port has to be put in place for it. The scope is declared
    // after w and therefore ends before the windows are destroyed.
    DialogScope scope(w.port);

    QStringList shown;
    int picked = -99;
    bool closed = runwindow(
        w.windows.get<Tadvlists>(), [&] { picked = pickadv(2, 1, 0); },
        [&] {
            shown = listed(w.windows.get<Tadvlists>().advlistbox);
            QListWidget* box = w.windows.get<Tadvlists>().advlistbox;
            // Item views receive mouse input on their viewport, and the item's rectangle is in
            // viewport coordinates.
            QTest::mouseClick(box->viewport(), Qt::LeftButton, {}, box->visualItemRect(box->item(1)).center());
            QTest::mouseClick(w.windows.get<Tadvlists>().ok_btn, Qt::LeftButton);
        });
    EXPECT_TRUE(closed);
    EXPECT_EQ(shown, (QStringList{"Ann", "Bo(*)"}));
    // The adventurer's number, not the row, which was 1.
    EXPECT_EQ(picked, 7);

    // picked still holds 7 from the first run, so the -1 below must come from this call.
    closed = runwindow(
        w.windows.get<Tadvlists>(), [&] { picked = pickadv(2, 1, 0); },
        [&] {
            w.windows.get<Tadvlists>().advlistbox->setCurrentRow(0);
            w.windows.get<Tadvlists>().cancel_btn->click();
        });
    EXPECT_TRUE(closed);
    EXPECT_EQ(picked, -1);
    // Drops the adventurers and mainchrnum set above, which live in the global world.
    clearworld();
}
