/*
 * Drives the character editor's window through its own controls and menu and holds the record
 * behind it, the files it writes and the texts it shows against each other. A test works on an
 * EditorFixture: it changes a control or triggers an action, then turns form.editadv into a map of
 * named fields to compare the whole record at once. File choices come from the fixture's queues,
 * so an answer has to be queued before the action that asks for it. The scripted port records
 * message boxes; an act whose error should become a box has to run through the application's event
 * handling.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTest>
#include <QTimer>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>

#include "adventurers/adven.h"
#include "editor/chreditor_form.h"
#include "formutil.h"
#include "readernames.h"
#include "platform/errors.h"
#include "platform/qt/qtext.h"
#include "platform/scripted_dialogs.h"
#include "testutil.h"

namespace {

using Fields = std::map<std::string, std::string>;

// Every field of a record by name, so that one comparison names what differs.
Fields fields(const TAdven& a)
{
    // The abilities lie in stats in the order of the keys from str to hlt; the control of the
    // fifth one is named chrchr, its key here cha.
    auto n = [](int v) { return std::to_string(v); };
    return {{"name", a.name}, {"fname", a.fname}, {"sex", n(a.sex)}, {"city", n(a.city)}, {"inguild", n(a.inguild)},
        {"reserved", n(a.reserved)}, {"onadven", n(a.onadven)}, {"align", n(a.align)}, {"mtype", n(a.mtype)},
        {"race", n(a.race)}, {"job", n(a.job)}, {"wp1", n(a.wp1)}, {"wp2", n(a.wp2)}, {"armor", n(a.armor)},
        {"helmet", n(a.helmet)}, {"age", n(a.age)}, {"fixed", n(a.fixed)}, {"str", n(a.stats[0])},
        {"int", n(a.stats[1])}, {"wis", n(a.stats[2])}, {"dex", n(a.stats[3])}, {"cha", n(a.stats[4])},
        {"hlt", n(a.stats[5])}};
}

// The record that the controls' first texts stand for.
Fields firstrecord()
{
    // Fields that are not set here keep a new TAdven's values and are compared as well. The ones
    // and the armor 10 are the numbers at the end of the first item in each box.
    TAdven a;
    a.name = cp("이름 입력");
    a.fname = cp("성 입력");
    a.sex = a.align = a.job = 1;
    a.race = 1;
    a.age = 20;
    a.armor = 10;
    a.stats.fill(1);
    return fields(a);
}

// What a control shows: a line edit's text, a combo box's place and item.
QString shown(QWidget* control)
{
    // A box gives its place as well as its text, as in 0:1 for the first ability item, so an item
    // out of order is noticed.
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        return edit->text();
    // A control that is no line edit is taken to be a combo box; for another kind, or for null,
    // this pointer would be null.
    auto* box = qobject_cast<QComboBox*>(control);
    return QStringLiteral("%1:%2").arg(box->currentIndex()).arg(box->currentText());
}

// Members are built from the top down and destroyed in reverse, so the folder and the dialog scope
// are in place before the form is made and outlast it. Keep form below them.
struct EditorFixture {
    TempRoot root;
    ScriptedDialogs port{false};
    DialogScope scope{port};
    Tchreditform form;
    // Answers of the file dialogs; an empty path is a cancel.
    std::deque<std::filesystem::path> openanswers, saveanswers;
    int openasks = 0, saveasks = 0;

    EditorFixture()
    {
        // Both callbacks hold this, so a fixture must stay where it was built and not be copied or
        // moved.
        form.askopenname = [this] { return answer(openanswers, openasks); };
        form.asksavename = [this] { return answer(saveanswers, saveasks); };
    }

    // Takes the next queued path and counts the request, even one that finds no answer. An
    // unplanned request is recorded as a failure and answered like a cancel, so the test runs on
    // without a real dialog waiting for a user.
    static std::filesystem::path answer(std::deque<std::filesystem::path>& queue, int& asks)
    {
        ++asks;
        if (queue.empty()) {
            ADD_FAILURE() << "a file dialog was not expected";
            return {};
        }
        auto path = queue.front();
        queue.pop_front();
        return path;
    }

    // Finds a control by its Qt object name. A wrong name is reported here, yet null goes back to
    // the caller, since a fatal assertion cannot leave a function that returns a value.
    QWidget* control(const char* name)
    {
        auto* found = form.findChild<QWidget*>(name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // Chooses an item of a combo box or types a line edit's text, as the user would.
    void set(const char* name, const char* text)
    {
        QWidget* target = control(name);
        if (auto* edit = qobject_cast<QLineEdit*>(target)) {
            edit->setText(QString::fromUtf8(text));
            return;
        }
        auto* box = qobject_cast<QComboBox*>(target);
        int index = box->findText(QString::fromUtf8(text));
        ASSERT_GE(index, 0) << name << " has no item " << text;
        // Choosing the item that is already current sends no change signal, so the form's handler
        // does not run then.
        box->setCurrentIndex(index);
    }

    void open(const std::filesystem::path& path)
    {
        // trigger() runs the handler before it returns, so the answer has to be waiting already.
        openanswers.push_back(path);
        form.Open1->trigger();
    }

    std::filesystem::path file(const char* name) const { return root.path() / "data" / name; }

    // Runs act from the event loop, so that an error it lets through reaches
    // the application's catch point as it does in the running program.
    static void throughapp(const std::function<void()>& act)
    {
        // Queued on the application object, act is called while an event is delivered;
        // sendPostedEvents does that at once, so act has finished when this returns and may refer
        // to the caller's locals.
        QMetaObject::invokeMethod(qApp, act, Qt::QueuedConnection);
        QCoreApplication::sendPostedEvents();
    }
};

// True when text is an item for code: it ends in exactly that number.
bool itemforcode(const QString& text, int code)
{
    QString number = QString::number(code);
    if (!text.endsWith(number))
        return false;
    // A digit in front means a longer number: 420 ends in 20 but is not the item for 20, and 410
    // is not the item for 0. An item that is the number alone, such as 7, has nothing in front,
    // and before is -1.
    qsizetype before = text.size() - number.size() - 1;
    return before < 0 || !text[before].isDigit();
}

QStringList items(QComboBox* box)
{
    QStringList list;
    for (int i = 0; i < box->count(); ++i)
        list << box->itemText(i);
    return list;
}

// In the order of the boxes, each with its code at the end. No formula leads from code to place:
// 0, 110, 120 and 130 are places 0 to 3, but 210 is place 5.
const QStringList weapons
    = {"None0", "양손검110", "바스타드120", "장검130", "단도140", "워해머210", "해머220", "지팡이230", "메이스240",
        "배틀액스310", "액스320", "손도끼330", "롱보우410", "쇼트보우420", "바람총510", "채찍520"};
const QStringList abilities = {"1", "2", "3", "4", "5", "6", "7"};

} // namespace

TEST(CharacterEditor, CaptionLabelsAndMenu)
{
    EditorFixture t;
    EXPECT_EQ(t.form.windowTitle(), QStringLiteral("The Brimwold 캐릭터 생성기"));
    QStringList labels;
    for (QLabel* label : t.form.labels)
        labels << label->text();
    EXPECT_EQ(labels,
        (QStringList{"이름: ", "성", "성별:", "가치관", "직업", "종족", "나이", "힘", "지능", "지혜", "민첩", "매력",
            "건강", "마법타입", "무기1", "무기2", "갑옷", "투구", "모험중여부"}));
    EXPECT_EQ(t.form.Button1->text(), QStringLiteral("임의 설정"));

    EXPECT_EQ(t.form.File1->text(), QStringLiteral("&File"));
    // Separators become a dash, so their places in the menu are checked as well.
    QStringList menu;
    for (QAction* a : t.form.File1->menu()->actions())
        menu << (a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(menu, (QStringList{"&New...", "-", "&Open...", "&Save File...", "Save File &As...", "-", "E&xit"}));
    // Beside it only the language, the editor's own addition.
    ASSERT_EQ(t.form.menuBar()->actions().size(), 2);
    EXPECT_EQ(t.form.menuBar()->actions()[1]->text(), QStringLiteral("언어 / Language"));
}

TEST(CharacterEditor, ControlsStartWithTheirFirstTextsAndHoldTheirItems)
{
    EditorFixture t;
    struct Start {
        const char* control;
        QString text;
        QStringList items; // empty for a line edit
    };
    // Both items of chronadven and of chrhelmet end in 0, so the number in the text does not tell
    // them apart; only the place does.
    const Start starts[] = {
        {"chrname", "이름 입력", {}},
        {"chrfname", "성 입력", {}},
        {"chrsex", "0:남성1", {"남성1", "여성2"}},
        {"chralign", "0:도덕적1", {"도덕적1", "중도적2", "이기적3"}},
        {"chrjob", "0:전사1", {"전사1", "마법사2", "성직자3", "도적4"}},
        {"chrrace", "0:인간1", {"인간1", "엘프2", "드워프3", "하프링4"}},
        {"Edit1", "20", {}},
        {"chrstr", "0:1", abilities},
        {"chrint", "0:1", abilities},
        {"chrwis", "0:1", abilities},
        {"chrdex", "0:1", abilities},
        {"chrchr", "0:1", abilities},
        {"chrhlt", "0:1", abilities},
        {"chrmtype", "0:None0", {"None0", "매지션1", "컨져러2", "뉴에이지3", "네크로맨서4"}},
        {"chronadven", "0:없다0", {"없다0", "있다0"}},
        {"chrwp1", "0:None0", weapons},
        {"chrwp2", "0:None0", weapons},
        {"chrarmor", "0:플레이트 아머10", {"플레이트 아머10", "체인 아머20", "레더 아머 30", "옷 40"}},
        {"chrhelmet", "0:없다0", {"없다0", "있다0"}},
    };
    for (const Start& s : starts) {
        QWidget* c = t.control(s.control);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(shown(c), s.text) << s.control;
        if (auto* box = qobject_cast<QComboBox*>(c))
            EXPECT_EQ(items(box), s.items) << s.control;
        else
            EXPECT_TRUE(s.items.isEmpty()) << s.control << " should be a combo box";
    }
}

// Without this match, saving an untouched window would write something other than what it shows.
TEST(CharacterEditor, RecordMatchesTheControlsFromTheStart)
{
    EditorFixture t;
    EXPECT_EQ(fields(t.form.editadv), firstrecord());
    EXPECT_TRUE(t.form.editfile.empty());
}

TEST(CharacterEditor, EachControlSetsItsOwnFieldAtOnce)
{
    struct Case {
        const char* control;
        // The way back to a box's first item can be tested only after another item was chosen.
        const char* from; // chosen first, when not null
        const char* to;
        const char* field;
        std::string expected;
    };
    // An item's value is the number at its end, except that the second item of chronadven stands
    // for 1 and that of chrhelmet for 10, though both texts end in 0. In Edit1 a blank before the
    // 7 is accepted, while names keep their blanks as typed.
    const Case cases[] = {
        {"chrname", nullptr, "길동", "name", cp("길동")},
        {"chrname", nullptr, "  Kim ", "name", "  Kim "},
        {"chrfname", nullptr, "홍", "fname", cp("홍")},
        {"chrsex", nullptr, "여성2", "sex", "2"},
        {"chrsex", "여성2", "남성1", "sex", "1"},
        {"chralign", nullptr, "중도적2", "align", "2"},
        {"chralign", nullptr, "이기적3", "align", "3"},
        {"chrjob", nullptr, "마법사2", "job", "2"},
        {"chrjob", nullptr, "도적4", "job", "4"},
        {"chrrace", nullptr, "엘프2", "race", "2"},
        {"chrrace", nullptr, "하프링4", "race", "4"},
        {"Edit1", nullptr, "35", "age", "35"},
        {"Edit1", nullptr, " 7", "age", "7"},
        {"Edit1", nullptr, "", "age", "20"}, // an empty box changes nothing
        {"chrstr", nullptr, "7", "str", "7"},
        {"chrint", nullptr, "2", "int", "2"},
        {"chrwis", nullptr, "3", "wis", "3"},
        {"chrdex", nullptr, "4", "dex", "4"},
        {"chrchr", nullptr, "5", "cha", "5"},
        {"chrhlt", nullptr, "6", "hlt", "6"},
        {"chrmtype", nullptr, "매지션1", "mtype", "1"},
        {"chrmtype", nullptr, "네크로맨서4", "mtype", "4"},
        {"chrmtype", "컨져러2", "None0", "mtype", "0"},
        {"chronadven", nullptr, "있다0", "onadven", "1"},
        {"chronadven", "있다0", "없다0", "onadven", "0"},
        {"chrwp1", nullptr, "채찍520", "wp1", "520"},
        {"chrwp1", "채찍520", "None0", "wp1", "0"},
        {"chrwp1", nullptr, "바스타드120", "wp1", "120"},
        {"chrwp2", nullptr, "손도끼330", "wp2", "330"},
        {"chrwp2", nullptr, "쇼트보우420", "wp2", "420"},
        {"chrarmor", nullptr, "체인 아머20", "armor", "20"},
        {"chrarmor", nullptr, "레더 아머 30", "armor", "30"},
        {"chrarmor", nullptr, "옷 40", "armor", "40"},
        {"chrhelmet", nullptr, "있다0", "helmet", "10"},
        {"chrhelmet", "있다0", "없다0", "helmet", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.control) + " -> " + c.to);
        EditorFixture t;
        if (c.from)
            t.set(c.control, c.from);
        // Taken after the preparing choice and compared as a whole, so a control that also writes
        // some other field fails the case.
        Fields expected = fields(t.form.editadv);
        expected[c.field] = c.expected;
        t.set(c.control, c.to);
        EXPECT_EQ(fields(t.form.editadv), expected);
    }
}

TEST(CharacterEditor, RandomButtonAlwaysMakesAnElfAndShowsIt)
{
    EditorFixture t;
    // The first line of each list is the number of names that follow.
    t.root.write("data/malename.txt", crlf({"2", cp("철수"), cp("영호")}));
    t.root.write("data/fmlname.txt", crlf({"1", cp("미나")}));
    t.root.write("data/fnames.txt", crlf({"2", cp("김"), cp("바람")}));
    // The draws are not fixed, so the checks compare the window with whatever record came out; the
    // set shows only that the job varies over the 40 clicks.
    std::set<int> jobs;
    for (int i = 0; i < 40; ++i) {
        t.form.Button1->click();
        const TAdven& a = t.form.editadv;
        ASSERT_EQ(a.race, 2);
        jobs.insert(a.job);
        EXPECT_EQ(shown(t.form.chrrace), QStringLiteral("1:엘프2"));
        EXPECT_EQ(t.form.chrname->text(), toQ(a.name));
        EXPECT_EQ(t.form.chrfname->text(), toQ(a.fname));
        // Codes that start at 1 are one above their item's place, while mtype starts at 0 and is
        // the place itself. Dividing by 10 and taking off one turns armor 10 to 40 into places 0
        // to 3; dividing alone turns helmet 0 or 10 into 0 or 1.
        EXPECT_EQ(t.form.chrsex->currentIndex(), a.sex - 1);
        EXPECT_EQ(t.form.chrjob->currentIndex(), a.job - 1);
        EXPECT_EQ(t.form.chralign->currentIndex(), a.align - 1);
        EXPECT_EQ(t.form.chrmtype->currentIndex(), a.mtype);
        EXPECT_EQ(t.form.Edit1->text(), QString::number(a.age));
        EXPECT_EQ(t.form.chrarmor->currentIndex(), a.armor / 10 - 1);
        EXPECT_EQ(t.form.chrhelmet->currentIndex(), a.helmet / 10);
        EXPECT_EQ(t.form.chronadven->currentIndex(), a.onadven);
        // A weapon's place cannot be computed from its code, so the item's text is checked.
        EXPECT_TRUE(itemforcode(t.form.chrwp1->currentText(), a.wp1)) << a.wp1;
        EXPECT_TRUE(itemforcode(t.form.chrwp2->currentText(), a.wp2)) << a.wp2;
        QComboBox* boxes[] = {t.form.chrstr, t.form.chrint, t.form.chrwis, t.form.chrdex, t.form.chrchr, t.form.chrhlt};
        for (int s = 0; s < 6; ++s) {
            // An ability above 7 has no item: its box shows nothing.
            if (a.stats[s] > 7)
                EXPECT_EQ(boxes[s]->currentIndex(), -1);
            else
                EXPECT_EQ(boxes[s]->currentText(), QString::number(a.stats[s]));
        }
    }
    EXPECT_GT(jobs.size(), 1u);
}

TEST(CharacterEditor, RandomButtonWithoutNameListsShowsTheErrorAndKeepsTheRecord)
{
    EditorFixture t;
    // Called directly, the click would let the error out into the test instead of the box.
    EditorFixture::throughapp([&] { t.form.Button1->click(); });
    auto errors = t.port.of("error");
    ASSERT_EQ(errors.size(), 1u);
    // The given-name list of the drawn sex is the first file it needs.
    const std::string& text = errors[0].text;
    EXPECT_TRUE(text.find("malename.txt") != std::string::npos || text.find("fmlname.txt") != std::string::npos)
        << text;
    // A sex has been drawn by the time the list is read, but nothing of the failed draw may reach
    // the window's record.
    EXPECT_EQ(fields(t.form.editadv), firstrecord());
}

TEST(CharacterEditor, OpensAnAdventurerFileTheGameWroteAndShowsEveryField)
{
    EditorFixture t;
    // Almost all values differ from the window's first ones, so a field that was not loaded shows
    // up. The fields city, inguild, reserved and fixed have no control and can be checked only in
    // the record and the saved bytes.
    TAdven game;
    game.name = cp("아린");
    game.fname = cp("바람");
    game.sex = 2;
    game.city = 7;
    game.inguild = 1;
    game.reserved = 3;
    game.onadven = 1;
    game.align = 3;
    game.mtype = 2;
    game.race = 2;
    game.job = 2;
    game.wp1 = 230;
    game.wp2 = 510;
    game.armor = 40;
    game.helmet = 10;
    game.age = 31;
    game.fixed = 1;
    game.stats = {2, 6, 7, 3, 4, 1};
    auto path = t.file("save/save1/adv5.adv");
    std::filesystem::create_directories(path.parent_path());
    game.writefile(path);
    // Read before the editor opens the file, as the standard for the save at the end.
    const std::string written = t.root.read("data/save/save1/adv5.adv");

    t.open(path);

    EXPECT_EQ(fields(t.form.editadv), fields(game));
    EXPECT_EQ(t.form.editfile, path);
    const std::pair<const char*, QString> expected[] = {
        {"chrname", "아린"},
        {"chrfname", "바람"},
        {"chrsex", "1:여성2"},
        {"chralign", "2:이기적3"},
        {"chrjob", "1:마법사2"},
        {"chrrace", "1:엘프2"},
        {"Edit1", "31"},
        {"chrstr", "1:2"},
        {"chrint", "5:6"},
        {"chrwis", "6:7"},
        {"chrdex", "2:3"},
        {"chrchr", "3:4"},
        {"chrhlt", "0:1"},
        {"chrmtype", "2:컨져러2"},
        {"chronadven", "1:있다0"},
        {"chrwp1", "7:지팡이230"},
        {"chrwp2", "14:바람총510"},
        {"chrarmor", "3:옷 40"},
        {"chrhelmet", "1:있다0"},
    };
    for (const auto& [name, text] : expected)
        EXPECT_EQ(shown(t.control(name)), text) << name;

    // Saving it back goes to the same file and leaves it byte for byte as it was,
    // the fields that the window does not show included.
    t.form.SaveFile1->trigger();
    EXPECT_EQ(t.saveasks, 0);
    EXPECT_EQ(t.root.read("data/save/save1/adv5.adv"), written);
}

TEST(CharacterEditor, AbilitiesAboveSevenLeaveTheirBoxEmptyAndKeepTheirValue)
{
    EditorFixture t;
    TAdven strong;
    strong.stats = {8, 9, 1, 2, 3, 4};
    strong.writefile(t.file("strong.chr"));
    t.open(t.file("strong.chr"));
    EXPECT_EQ(t.form.chrstr->currentIndex(), -1);
    EXPECT_EQ(t.form.chrint->currentIndex(), -1);
    EXPECT_EQ(t.form.chrstr->currentText(), QString());
    EXPECT_EQ(t.form.chrwis->currentText(), QStringLiteral("1"));
    EXPECT_EQ(t.form.editadv.stats[0], 8);
    EXPECT_EQ(t.form.editadv.stats[1], 9);
    // An edit elsewhere must not read the two empty boxes back into the record, which would lose
    // the 8 and the 9.
    t.set("chrwis", "5");
    EXPECT_EQ(t.form.editadv.stats[0], 8);
    EXPECT_EQ(t.form.editadv.stats[1], 9);
}

TEST(CharacterEditor, FileSavedByTheEditorLoadsInTheGameAsTheSameRecord)
{
    EditorFixture t;
    t.set("chrname", "세린");
    t.set("chrfname", "하늘");
    t.set("chrsex", "여성2");
    t.set("chrrace", "드워프3");
    t.set("chrjob", "성직자3");
    t.set("chralign", "중도적2");
    t.set("Edit1", "44");
    t.set("chrhlt", "7");
    t.set("chronadven", "있다0");
    t.set("chrwp1", "메이스240");
    t.set("chrarmor", "체인 아머20");
    t.set("chrhelmet", "있다0");
    t.saveanswers.push_back(t.file("serin.chr"));
    t.form.SaveFileAs1->trigger();

    TAdven game;
    game.readfile(t.file("serin.chr"));
    // The record read back is compared first with the editor's own; the values below are written
    // out, so that an error shared by both sides, such as a wrong code for the helmet, would still
    // be caught.
    EXPECT_EQ(fields(game), fields(t.form.editadv));
    EXPECT_EQ(game.name, cp("세린"));
    EXPECT_EQ(game.race, 3);
    EXPECT_EQ(game.age, 44);
    EXPECT_EQ(game.helmet, 10);
    EXPECT_EQ(game.onadven, 1);
}

TEST(CharacterEditor, SaveAsksForANameOnlyWithoutACurrentFile)
{
    EditorFixture t;
    // What a freshly opened window writes is what it shows.
    t.saveanswers.push_back(t.file("first.chr"));
    t.form.SaveFile1->trigger();
    EXPECT_EQ(t.saveasks, 1);
    EXPECT_EQ(t.form.editfile, t.file("first.chr"));
    EXPECT_EQ(t.root.read("data/first.chr"),
        crlf({cp("이름 입력"), cp("성 입력"), "1", "0", "0", "0", "1", "0", "1", "1", "0", "0", "10", "0", "1", "1",
            "1", "1", "1", "1", "20", "0", "0"}));

    // The second save goes to first.chr without a question and replaces the age 20 there.
    t.set("Edit1", "21");
    t.form.SaveFile1->trigger();
    EXPECT_EQ(t.saveasks, 1);
    TAdven back;
    back.readfile(t.file("first.chr"));
    EXPECT_EQ(back.age, 21);

    // Save As always asks, and the new file becomes the current one.
    t.saveanswers.push_back(t.file("second.chr"));
    t.form.SaveFileAs1->trigger();
    EXPECT_EQ(t.saveasks, 2);
    EXPECT_EQ(t.form.editfile, t.file("second.chr"));
    // Nothing was edited between the two saves, so both files hold the age 21.
    EXPECT_EQ(t.root.read("data/second.chr"), t.root.read("data/first.chr"));
}

TEST(CharacterEditor, CancelledDialogsChangeNothing)
{
    EditorFixture t;
    TAdven other;
    other.name = "Other";
    other.writefile(t.file("other.chr"));
    t.saveanswers.push_back(t.file("mine.chr"));
    // Gives the window a current file, which the cancelled requests below must leave in place.
    // This save is the first of the two counted at the end.
    t.form.SaveFileAs1->trigger();
    const Fields before = fields(t.form.editadv);

    t.openanswers.push_back({});
    t.form.Open1->trigger();
    t.saveanswers.push_back({});
    t.form.SaveFileAs1->trigger();

    EXPECT_EQ(t.openasks, 1);
    EXPECT_EQ(t.saveasks, 2);
    EXPECT_EQ(fields(t.form.editadv), before);
    EXPECT_EQ(t.form.editfile, t.file("mine.chr"));
    EXPECT_EQ(t.form.chrname->text(), QStringLiteral("이름 입력"));
}

TEST(CharacterEditor, NewStartsAFreshRecordWithoutACurrentFile)
{
    EditorFixture t;
    TAdven opened;
    opened.name = "Opened";
    // The fields city and fixed have no control, and the 9 leaves its box without an item; New has
    // to reset all three, not only what the boxes can show.
    opened.city = 4;
    opened.fixed = 1;
    opened.stats = {3, 3, 3, 3, 3, 9};
    opened.writefile(t.file("opened.chr"));
    t.open(t.file("opened.chr"));

    t.form.New1->trigger();

    EXPECT_EQ(fields(t.form.editadv), firstrecord());
    EXPECT_TRUE(t.form.editfile.empty());
    EXPECT_EQ(t.form.chrname->text(), QStringLiteral("이름 입력"));
    EXPECT_EQ(shown(t.form.chrhlt), QStringLiteral("0:1"));
    t.saveanswers.push_back(t.file("new.chr"));
    t.form.SaveFile1->trigger();
    // The request proves that the path of opened.chr was dropped; otherwise Save would have
    // written over it.
    EXPECT_EQ(t.saveasks, 1);
}

TEST(CharacterEditor, AgeThatIsNotANumberShowsTheErrorBoxAndTheAgeStays)
{
    EditorFixture t;
    t.form.Edit1->setFocus();
    // Puts the cursor behind the 20 without marking it, so the typed x makes 20x and does not
    // replace the text.
    t.form.Edit1->end(false);
    // Typed keys go through the application, whose catch point shows the box.
    QTest::keyClick(t.form.Edit1, Qt::Key_X);
    auto errors = t.port.of("error");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].text, "'20x' is not a valid integer value");
    EXPECT_EQ(t.form.editadv.age, 20);

    // The window goes on: the next keys fix the age.
    QTest::keyClick(t.form.Edit1, Qt::Key_Backspace);
    // After Backspace the text is 20 again, so the 5 makes 205; both texts are numbers and raise
    // no further box.
    QTest::keyClick(t.form.Edit1, Qt::Key_5);
    EXPECT_EQ(t.form.Edit1->text(), QStringLiteral("205"));
    EXPECT_EQ(t.form.editadv.age, 205);
    EXPECT_EQ(t.port.of("error").size(), 1u);

    // The handler itself raises the conversion error.
    {
        // Blocks the change signal, so that setText does not run the handler by itself and the
        // error comes from the direct call below.
        QSignalBlocker quiet(t.form.Edit1);
        t.form.Edit1->setText(QStringLiteral("열"));
    }
    EXPECT_THROW(t.form.Edit1Change(), EConvertError);
    EXPECT_EQ(t.form.editadv.age, 205);
}

TEST(CharacterEditor, TextTypedIntoAComboBoxIsTakenKeyByKeyOrShowsTheErrorBox)
{
    struct Case {
        const char* control;
        const char* typed; // keys typed over the box's whole text
        const char* field;
        std::string expected;            // the field after the last key
        std::vector<const char*> errors; // the error boxes the keys raised, in order
    };
    // The armor case in full: two keys without a number raise a box each, the third gives 4 and
    // the fourth 40. For 520 the handler sees 5, 52 and 520, all of them numbers.
    const Case cases[] = {
        {"chrstr", "5", "str", "5", {}},
        {"chrhlt", "9", "hlt", "9", {}}, // a score that no item shows
        {"chrsex", "2", "sex", "2", {}},
        {"chrwp2", "520", "wp2", "520", {}},
        // Each key is read at once: the text is no number until its digits come.
        {"chrarmor", "옷 40", "armor", "40",
            {"'옷' is not a valid integer value", "'옷 ' is not a valid integer value"}},
        {"chrstr", "x", "str", "1", {"'x' is not a valid integer value"}},
        {"chrsex", "여", "sex", "1", {"'여' is not a valid integer value"}},
        // An ability is the whole text, not a number at its end; a bad key
        // leaves the score the earlier keys gave.
        {"chrint", "3x5", "int", "3", {"'3x' is not a valid integer value", "'3x5' is not a valid integer value"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.control) + " <- " + c.typed);
        EditorFixture t;
        Fields expected = fields(t.form.editadv);
        expected[c.field] = c.expected;
        auto* box = qobject_cast<QComboBox*>(t.control(c.control));
        ASSERT_NE(box, nullptr);
        QLineEdit* edit = box->lineEdit();
        ASSERT_NE(edit, nullptr) << "the box takes no typing";
        edit->setFocus();
        // Marks the old text, so that the first key replaces it and does not extend it.
        edit->selectAll();
        // Key presses go through the application, whose catch point shows the box.
        for (QChar key : QString::fromUtf8(c.typed))
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(key), Qt::NoModifier);
        EXPECT_EQ(box->currentText(), QString::fromUtf8(c.typed));
        EXPECT_EQ(fields(t.form.editadv), expected);
        // Compared as whole lists, so a missing, an extra or a misplaced box fails.
        std::vector<std::string> shownerrors, experrors;
        for (const auto& call : t.port.of("error"))
            shownerrors.push_back(call.text);
        for (const char* e : c.errors)
            experrors.push_back(cp(e));
        EXPECT_EQ(shownerrors, experrors);
    }
}

TEST(CharacterEditor, BrokenFileShowsTheErrorBoxAndLeavesTheWindowAsItWas)
{
    EditorFixture t;
    // The name and the saved file give the window a state to lose: each failed open has to leave
    // both.
    t.set("chrname", "Kept");
    t.saveanswers.push_back(t.file("kept.chr"));
    t.form.SaveFileAs1->trigger();
    const Fields before = fields(t.form.editadv);

    struct Broken {
        const char* file;
        std::string bytes; // empty: the file does not exist
        const char* message;
    };
    // The first file fails at its third line, after two names; the second ends after four lines,
    // so a later number is missing; the third is never written.
    const Broken broken[] = {
        {"badsex.chr", crlf({"Bad", "File", "x"}), "'x' is not a valid integer value"},
        {"short.chr", crlf({"Short", "File", "1", "0"}), "not a valid integer value"},
        {"missing.chr", "", "missing.chr"},
    };
    for (const Broken& b : broken) {
        SCOPED_TRACE(b.file);
        if (!b.bytes.empty())
            t.root.write(std::string("data/") + b.file, b.bytes);
        // Drops the boxes of the case before, so that exactly one is expected each time.
        t.port.calls.clear();
        t.openanswers.push_back(t.file(b.file));
        EditorFixture::throughapp([&] { t.form.Open1->trigger(); });
        auto errors = t.port.of("error");
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].text.find(b.message), std::string::npos) << errors[0].text;
        // Two names stand before the bad line of badsex.chr, so a load straight into editadv could
        // have left Bad here.
        EXPECT_EQ(fields(t.form.editadv), before);
        EXPECT_EQ(t.form.chrname->text(), QStringLiteral("Kept"));
        EXPECT_EQ(t.form.editfile, t.file("kept.chr"));
    }

    // The window still works: a good file opens.
    TAdven good;
    good.name = "Good";
    good.writefile(t.file("good.chr"));
    t.open(t.file("good.chr"));
    EXPECT_EQ(t.form.chrname->text(), QStringLiteral("Good"));
    EXPECT_EQ(t.form.editfile, t.file("good.chr"));
}

TEST(CharacterEditor, FileDialogsOfferCharacterFilesInTheDataFolder)
{
    EditorFixture t;
    for (bool save : {false, true}) {
        std::unique_ptr<QFileDialog> dialog(t.form.makefiledialog(save));
        EXPECT_EQ(dialog->nameFilters(), QStringList{"Brimwold Charecter File(*.chr)"});
        // The dialog finds the pattern in that text and lists only *.chr files.
        auto* model = dialog->findChild<QFileSystemModel*>();
        ASSERT_NE(model, nullptr);
        EXPECT_EQ(model->nameFilters(), QStringList{"*.chr"});
        EXPECT_EQ(dialog->defaultSuffix(), QStringLiteral("chr"));
        // Both sides are absolute paths, as the dialog gives its folder that way even when the
        // root is relative.
        EXPECT_EQ(std::filesystem::path(dialog->directory().absolutePath().toStdString()),
            std::filesystem::absolute(t.root.path() / "data"));
        EXPECT_EQ(dialog->acceptMode(), save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    }
}

TEST(CharacterEditor, ExitEndsTheProgram)
{
    EditorFixture t;
    // Runs once the loop below has started; an exit before exec() would have no loop to end.
    QTimer::singleShot(0, [&] { t.form.Exit1->trigger(); });
    // Guard against a hang with a timer that dies with the test: a pending
    // exit() would end whatever window a later test runs.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QApplication::exit(99); });
    guard.start(5000);
    // Exit gives 0; the guard's 99 after five seconds would show that it did not end the loop.
    EXPECT_EQ(QApplication::exec(), 0);
}

TEST(CharacterEditor, ClosingAfterAnEditSinceTheLastOpenNewOrSaveAsksFirst)
{
    const std::string question = cp("저장하지 않은 변경은 사라집니다. 정말 나가시겠습니까?");
    struct Case {
        const char* what;
        std::function<void(EditorFixture&)> before;
        bool asks;
    };
    // The cases with a save differ in order: an edit before it is kept on disk and asks nothing,
    // an edit after it asks.
    const Case cases[] = {
        {"nothing done", [](EditorFixture&) {}, false},
        {"a name typed", [](EditorFixture& t) { t.set("chrname", "Aldo"); }, true},
        {"an item chosen", [](EditorFixture& t) { t.set("chrwp1", "채찍520"); }, true},
        {"the random button",
            [](EditorFixture& t) {
                t.root.write("data/malename.txt", crlf({"1", "Aldo"}));
                t.root.write("data/fmlname.txt", crlf({"1", "Mina"}));
                t.root.write("data/fnames.txt", crlf({"1", "Brand"}));
                t.form.Button1->click();
            },
            true},
        {"an edit, then saved",
            [](EditorFixture& t) {
                t.set("Edit1", "33");
                t.saveanswers.push_back(t.file("kept.chr"));
                t.form.SaveFile1->trigger();
            },
            false},
        {"an edit, then a file opened",
            [](EditorFixture& t) {
                TAdven other;
                other.name = "Other";
                other.writefile(t.file("other.chr"));
                t.set("chrname", "Aldo");
                t.open(t.file("other.chr"));
            },
            false},
        {"an edit, then New",
            [](EditorFixture& t) {
                t.set("chrsex", "여성2");
                t.form.New1->trigger();
            },
            false},
        {"saved, then edited",
            [](EditorFixture& t) {
                t.saveanswers.push_back(t.file("kept.chr"));
                t.form.SaveFileAs1->trigger();
                t.set("chrfname", "Brand");
            },
            true},
    };
    for (const Case& c : cases) {
        // The menu item and the window's close have to ask alike, so each case runs twice, on a
        // new window each time.
        for (bool byexit : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (byexit ? ", E&xit" : ", closed"));
            EditorFixture t;
            // Shown first, as the checks below tell a refused close from an accepted one by
            // visibility.
            t.form.show();
            c.before(t);
            // E&xit also leaves the event loop, which does not run here.
            auto leave = [&] { byexit ? t.form.Exit1->trigger() : void(t.form.close()); };
            if (c.asks) {
                // The first answer refuses, so the window must stay open; the second agrees.
                // Together they make the two questions counted below.
                t.port.confirms = {false};
                leave();
                EXPECT_EQ(t.port.texts("confirm"), std::vector<std::string>{question});
                EXPECT_TRUE(t.form.isVisible());
                t.port.confirms = {true};
            }
            leave();
            EXPECT_EQ(t.port.texts("confirm").size(), c.asks ? 2u : 0u);
            EXPECT_FALSE(t.form.isVisible());
        }
    }
}

TEST(CharacterEditor, EveryControlHasANameAScreenReaderCanSay)
{
    EditorFixture f;
    // The controls found are joined into one text, so a failure lists each one that has no name.
    EXPECT_EQ(unnamedcontrols(&f.form).join(", ").toStdString(), "");
}
