#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <string>

#include "adventurers/advdt_form.h"
#include "adventurers/advlist_form.h"
#include "adventurers/chrinfo_form.h"
#include "parties/adventureorder_form.h"
#include "parties/commandwindow.h"
#include "parties/commandwindow_form.h"
#include "parties/equipment_form.h"
#include "parties/expedition.h"
#include "parties/guild_form.h"
#include "parties/partysetup_form.h"
#include "parties/partysheet_form.h"
#include "parties/strength.h"
#include "parties/travel_form.h"
#include "platform/qt/qtdialogs.h"
#include "platform/scripted_dialogs.h"
#include "script/announce_form.h"
#include "script/scenariorunner.h"
#include "script/dialogue_form.h"
#include "shell/brimwold_form.h"
#include "shell/comm_form.h"
#include "shell/inspector_form.h"
#include "shell/main_form.h"
#include "saves/autosave.h"
#include "saves/savefile.h"
#include "saves/slot_form.h"
#include "shell/newgame.h"
#include "shell/newgame_form.h"
#include "shell/startup_form.h"
#include "sim/smallworld.h"
#include "world/loaders.h"
#include "formutil.h"
#include "testutil.h"
#include "world/world.h"

namespace {
// Creates the game's windows as the program does and takes them down again.
struct Started {
    TempRoot root;
    ScriptedDialogs quiet{false};
    DialogScope scope{quiet};
    QtDialogs port;

    Started()
    {
        root.write("data/endless_rain[1].mid", "MThd");
        root.write("data/chrname0.txt", crlf({"Alfric", "-", "-"}));
        clearworld();
        createwindows(port, std::make_unique<SilentEngine>());
    }
    ~Started()
    {
        destroywindows(port);
        clearworld();
    }

    // A party in city 1 of the adventurers firstadv, firstadv + 1, ...
    static TParty& form(int number, const std::string& name, int firstadv, int members)
    {
        TParty& p = party(number);
        p.inuse = true;
        p.name = name;
        p.city = 1;
        for (int a = firstadv; a < firstadv + members; ++a) {
            adv(a).name = name + std::to_string(a);
            adv(a).city = 1;
            p.addmember(a);
        }
        p.leader = p.members[1];
        return p;
    }
};
} // namespace

TEST(StartUp, CreatesTheShellWindowsHiddenAndWiresThemTogether)
{
    Started s;
    for (QWidget* w : std::initializer_list<QWidget*>{Form1, NewGameForm, MainForm, insform, commform, crworldform,
                                                     talkform, announceform}) {
        ASSERT_NE(w, nullptr);
        EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
    }

    // "N&ew Game" shows the new game window without waiting and disables the title window.
    Form1->NewGame1->trigger();
    EXPECT_TRUE(NewGameForm->isVisible());
    EXPECT_FALSE(NewGameForm->isModal());
    EXPECT_FALSE(Form1->isEnabled());
    NewGameForm->Button1->click();
    EXPECT_TRUE(Form1->isEnabled());

    // Rules code refreshes the status window through the port.
    gold = 777;
    s.port.refreshstatus();
    EXPECT_EQ(insform->goldstat->text(), QStringLiteral("777"));

    // The open-branch command reaches the command window's buttons.
    commform->guildbutton->setEnabled(false);
    commform->contactbtn->setEnabled(false);
    ASSERT_TRUE(onenablecommands);
    onenablecommands();
    EXPECT_TRUE(commform->guildbutton->isEnabled());
    EXPECT_TRUE(commform->contactbtn->isEnabled());
}

TEST(StartUp, TheExpeditionOrderOpensTheOrderWindowForTheCommandCity)
{
    Started s;
    initworld();
    curcity = 2;
    commandform->prepare(1);
    questlist[4] = {"Rats", "quest\\rats.scn"};
    questbool[4] = true;
    Started::form(1, "Delvers", 10, 2);
    commandform->fill();
    commandform->partylist->setCurrentRow(0);
    ASSERT_TRUE(commandform->advbtn->isEnabled());

    QDialog* shown = nullptr;
    QString name;
    int city = 0;
    commandform->showmodally = [&](QDialog& w) {
        shown = &w;
        name = doadvform->namelabel->text();
        city = doadvform->preparedcity();
        w.show();
        doadvform->typecombo->setCurrentIndex(questkind);
        emit doadvform->typecombo->activated(questkind);
        doadvform->datacombo->setCurrentIndex(0);
        doadvform->startbtn->click();
    };
    commandform->advbtn->click();
    EXPECT_EQ(shown, doadvform);
    EXPECT_EQ(name, QStringLiteral("파티명: Delvers"));
    EXPECT_EQ(city, 1);
    EXPECT_FALSE(doadvform->isVisible());
    EXPECT_TRUE(party(1).onadven);
    EXPECT_FALSE(questbool[4]);
    EXPECT_FALSE(commandform->advbtn->isEnabled());
    EXPECT_FALSE(commandform->movebtn->isEnabled());
}

TEST(StartUp, TheEquipmentButtonShowsTheEquipmentWindowModally)
{
    Started s;
    initworld();
    curcity = 1;
    Started::form(1, "Carriers", 10, 1);
    items[2] = 5;

    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { equipform->done(0); });
    guard.start(5000);
    bool modal = false;
    QStringList parties;
    int itemlines = 0;
    QTimer::singleShot(0, [&] {
        modal = QApplication::activeModalWidget() == equipform;
        for (int i = 0; i < equipform->partylist->count(); ++i)
            parties << equipform->partylist->item(i)->text();
        itemlines = equipform->itemlist->count();
        equipform->Button3->click();
    });
    commform->image1->click();
    EXPECT_TRUE(guard.isActive()) << "the window did not close";
    EXPECT_TRUE(modal);
    EXPECT_EQ(parties, QStringList({"Carriers"}));
    EXPECT_EQ(itemlines, 1);
    // Opening the window puts nothing into the storage.
    EXPECT_EQ(items[1], 0);
    EXPECT_EQ(items[2], 5);
}

TEST(StartUp, TheMainCharactersDeathInATurnEndEndsTheGameAtTheTitle)
{
    Started s;
    s.root.write("data/city.txt", crlf({"1", "Home"}));
    TAdven richard;
    richard.name = "Richard";
    richard.writefile(s.root.path() / "data" / "richard.txt");
    s.root.write("data/dateevn/dateevn0.evn", "");
    s.root.write("data/common/death.txt", crlf({"&start", "The end.", "&end"}));
    initworld();
    curcity = 1;
    mainchrnum = 10;
    // The main character alone on a job that kills a member every turn.
    starttrade(Started::form(1, "Hero", 10, 1), "Salt", 100, 1000, 0, 3);

    Form1->setEnabled(false);
    MainForm->show();
    ASSERT_TRUE(commform->isVisible());
    ASSERT_TRUE(insform->isVisible());
    int turnbefore = turn;
    commform->skipturnbtn->click();

    EXPECT_TRUE(gameover);
    ASSERT_EQ(s.quiet.of("announce").size(), 1u);
    EXPECT_EQ(s.quiet.of("announce")[0].lines, std::vector<std::string>({"The end."}));
    EXPECT_EQ(turn, turnbefore + 1);
    EXPECT_FALSE(MainForm->isVisible());
    EXPECT_TRUE(Form1->isVisible());
    EXPECT_TRUE(Form1->isEnabled());
    EXPECT_FALSE(commform->isVisible());
    EXPECT_FALSE(insform->isVisible());
    // The command window comes back usable with the next game.
    EXPECT_TRUE(commform->isEnabled());
}

TEST(StartUp, SavingFromTheMapAndLoadingFromTheTitle)
{
    Started s;
    SmallWorld world(s.root);
    loadcitylist();
    createrandom();
    gold = 321;

    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] {
        saveform->done(0);
        loadform->done(0);
    });
    guard.start(10000);
    // "&Save" of the map: the first slot.
    QTimer::singleShot(0, [] {
        saveform->filelist->setCurrentRow(0);
        saveform->Button1->click();
    });
    MainForm->Save1->trigger();
    EXPECT_FALSE(saveform->isVisible());

    gold = 1;
    MainForm->hide();
    Form1->show();
    bool modal = false;
    QString line;
    QTimer::singleShot(0, [&] {
        modal = QApplication::activeModalWidget() == loadform;
        line = loadform->filelist->item(0)->text();
        loadform->filelist->setCurrentRow(0);
        loadform->Button1->click();
    });
    Form1->LoadGame1->trigger();
    EXPECT_TRUE(guard.isActive()) << "a window did not close";
    EXPECT_TRUE(modal);
    EXPECT_TRUE(line.endsWith(QStringLiteral(": 200년 4월 1주 1턴"))) << line.toStdString();
    EXPECT_EQ(gold, 321);
    EXPECT_FALSE(Form1->isVisible());
    EXPECT_TRUE(MainForm->isVisible());
    EXPECT_TRUE(commform->isVisible());
    EXPECT_TRUE(commform->guildbutton->isEnabled());
}

TEST(StartUp, TheLastTurnOfAMonthEndedAutosavesAndLeavingTheMapThenAsks)
{
    Started s;
    SmallWorld world(s.root);
    loadcitylist();
    createrandom();
    markkept();
    week = weekspermonth;
    turn = turnsperweek;
    int monthbefore = month;
    Form1->hide();
    MainForm->show();

    commform->skipturnbtn->click(); // the quiet port answers Yes
    ASSERT_EQ(month, monthbefore + 1);
    EXPECT_TRUE(std::filesystem::exists(mainfile(autosaveslot)));
    for (int slot = 1; slot <= saveslots; ++slot)
        EXPECT_FALSE(std::filesystem::exists(mainfile(slot))) << slot;

    // One more turn within the month: no new autosave, but unsaved all the same.
    std::filesystem::remove_all(slotfolder(autosaveslot));
    commform->skipturnbtn->click();
    EXPECT_FALSE(std::filesystem::exists(mainfile(autosaveslot)));
    EXPECT_TRUE(unsavedprogress());

    s.quiet.confirms = {false};
    MainForm->Exit1->trigger();
    EXPECT_EQ(s.quiet.texts("confirm").back(), cp("저장하지 않은 진행은 사라집니다. 정말 나가시겠습니까?"));
    EXPECT_TRUE(MainForm->isVisible());

    // A notice of the port shows in the map's status bar.
    s.port.notice(cp("저장했습니다."));
    EXPECT_EQ(MainForm->statusBar()->currentMessage(), QStringLiteral("저장했습니다."));
    markkept();
}
