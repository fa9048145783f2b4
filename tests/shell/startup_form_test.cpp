/*
 * Drives the game's windows together through their real buttons and menu actions, then checks both
 * the widgets and the global game state behind them. Each test builds a Started, which lays out a
 * temporary data folder, clears the world and creates the windows; the test then sets globals such
 * as gold, turn or curcity before it clicks anything. That state outlives a test, so Started
 * clears it on the way in and again on the way out. A click that opens a modal window does not
 * return until the window closes, so the work inside it is queued on a timer beforehand or run
 * through a replaced showmodally hook.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <functional>
#include <string>

#include "adventurers/advdt_form.h"
#include "adventurers/advlist_form.h"
#include "adventurers/chrinfo_form.h"
#include "formutil.h"
#include "expeditions/adventureorder_form.h"
#include "expeditions/commandwindow.h"
#include "expeditions/commandwindow_form.h"
#include "parties/equipment_form.h"
#include "expeditions/expedition.h"
#include "parties/guild_form.h"
#include "parties/partysetup_form.h"
#include "parties/partysheet_form.h"
#include "parties/strength.h"
#include "expeditions/travel_form.h"
#include "platform/qt/qtdialogs.h"
#include "platform/qt/windowset.h"
#include "platform/scripted_dialogs.h"
#include "saves/autosave.h"
#include "saves/savefile.h"
#include "saves/slot_form.h"
#include "script/announce_form.h"
#include "script/dialogue_form.h"
#include "script/scenariorunner.h"
#include "shell/brimwold_form.h"
#include "shell/comm_form.h"
#include "shell/inspector_form.h"
#include "shell/main_form.h"
#include "shell/newgame.h"
#include "shell/newgame_form.h"
#include "shell/startup_form.h"
#include "sim/smallworld.h"
#include "testutil.h"
#include "world/loaders.h"
#include "world/world.h"

namespace {
// Creates the game's windows as the program does and takes them down again.
struct Started {
    // The order of the members matters, as they are built from top to bottom and destroyed in
    // reverse: scope refers to quiet, so quiet has to come first and go last.
    TempRoot root;
    ScriptedDialogs quiet{false};
    DialogScope scope{quiet};
    QtDialogs port;
    WindowSet windows;

    Started()
    {
        // The data files are in place before the first window is created.
        root.write("data/endless_rain[1].mid", "MThd");
        root.write("data/chrname0.txt", crlf({"Alfric", "-", "-"}));
        clearworld();
        createwindows(windows, port, std::make_unique<SilentEngine>());
    }
    ~Started()
    {
        // A destructor's body runs before the members are destroyed, so windows and port are both
        // still alive here. The world is cleared after the windows are gone.
        destroywindows(windows, port);
        clearworld();
    }

    // A party in city 1 of the adventurers firstadv, firstadv + 1, ...
    static TParty& form(int number, const std::string& name, int firstadv, int members)
    {
        // A reference into the global world, so what is set here stays after the return. With
        // number 1, name "Delvers", firstadv 10 and members 2, adventurers 10 and 11 become
        // "Delvers10" and "Delvers11" and join party 1.
        TParty& p = party(number);
        p.inuse = true;
        p.name = name;
        p.city = 1;
        for (int a = firstadv; a < firstadv + members; ++a) {
            adv(a).name = name + std::to_string(a);
            adv(a).city = 1;
            p.addmember(a);
        }
        // Read after the loop, once the members have been added.
        p.leader = p.members[1];
        return p;
    }
};
} // namespace

TEST(StartUp, MakesTheTitleAloneAndTheOtherWindowsHiddenWhenFirstNeeded)
{
    // The counts and null checks below must come before any call of get, because get makes a
    // missing window while find only looks for one.
    Started s;
    // The title needs nothing else: start-up makes it alone.
    EXPECT_EQ(s.windows.madecount(), 1u);
    ASSERT_NE(s.windows.find<TForm1>(), nullptr);
    EXPECT_EQ(s.windows.find<TNewGameForm>(), nullptr);
    EXPECT_EQ(s.windows.find<TMainForm>(), nullptr);

    for (QWidget* w : std::initializer_list<QWidget*>{&s.windows.get<TForm1>(), &s.windows.get<TNewGameForm>(),
             &s.windows.get<TMainForm>(), &s.windows.get<Tinsform>(), &s.windows.get<Tcommform>(),
             &s.windows.get<Tcrworldform>(), &s.windows.get<Ttalkform>(), &s.windows.get<Tannounceform>()}) {
        EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
    }
    // A window is made once and then kept, with what its controls hold.
    s.windows.get<Tinsform>().setProperty("marked", true);
    // The second get has to return the same object: a newly made window would not carry the
    // property set on the first.
    EXPECT_TRUE(s.windows.get<Tinsform>().property("marked").toBool());

    // "N&ew Game" shows the new game window without waiting and disables the title window.
    s.windows.get<TForm1>().NewGame1->trigger();
    EXPECT_TRUE(s.windows.get<TNewGameForm>().isVisible());
    // The trigger has already returned with the window still up, which a modal loop would not
    // allow.
    EXPECT_FALSE(s.windows.get<TNewGameForm>().isModal());
    EXPECT_FALSE(s.windows.get<TForm1>().isEnabled());
    s.windows.get<TNewGameForm>().Button1->click();
    EXPECT_TRUE(s.windows.get<TForm1>().isEnabled());

    // Rules code refreshes the status window through the port.
    gold = 777;
    // Changing the global alone does not prove anything about the label; the text is compared only
    // after the port was asked to refresh it.
    s.port.refreshstatus();
    EXPECT_EQ(s.windows.get<Tinsform>().goldstat->text(), QStringLiteral("777"));

    // The open-branch command reaches the command window's buttons.
    s.windows.get<Tcommform>().guildbutton->setEnabled(false);
    // Both buttons are switched off first, so that finding them enabled afterwards can only be the
    // work of the hook.
    s.windows.get<Tcommform>().contactbtn->setEnabled(false);
    // Stops the test before an empty hook is called.
    ASSERT_TRUE(onenablecommands);
    onenablecommands();
    EXPECT_TRUE(s.windows.get<Tcommform>().guildbutton->isEnabled());
    EXPECT_TRUE(s.windows.get<Tcommform>().contactbtn->isEnabled());
}

TEST(StartUp, TheExpeditionOrderOpensTheOrderWindowForTheCommandCity)
{
    Started s;
    initworld();
    // Set to a different city from the one passed to prepare on the next line, so the check for
    // city 1 further down tells the command window's city from the current one.
    curcity = 2;
    s.windows.get<Tcommandform>().prepare(1);
    questlist[4] = {"Rats", "quest\\rats.scn"};
    questbool[4] = true;
    Started::form(1, "Delvers", 10, 2);
    // Filled after the party was formed, so that row 0 exists and is the Delvers.
    s.windows.get<Tcommandform>().fill();
    s.windows.get<Tcommandform>().partylist->setCurrentRow(0);
    ASSERT_TRUE(s.windows.get<Tcommandform>().advbtn->isEnabled());

    QDialog* shown = nullptr;
    QString name;
    int city = 0;
    // Stands in for the modal loop. The function runs inside the click on advbtn, notes what the
    // order window shows while it is open, and then fills in and starts the expedition as a player
    // would.
    s.windows.get<Tcommandform>().showmodally = [&](QDialog& w) {
        shown = &w;
        name = s.windows.get<Tdoadvform>().namelabel->text();
        city = s.windows.get<Tdoadvform>().preparedcity();
        w.show();
        s.windows.get<Tdoadvform>().typecombo->setCurrentIndex(questkind);
        // Qt sends activated only for a choice made by the user, not for setCurrentIndex, so the
        // signal is sent by hand. It comes before the choice in datacombo.
        emit s.windows.get<Tdoadvform>().typecombo->activated(questkind);
        s.windows.get<Tdoadvform>().datacombo->setCurrentIndex(0);
        s.windows.get<Tdoadvform>().startbtn->click();
    };
    s.windows.get<Tcommandform>().advbtn->click();
    EXPECT_EQ(shown, &s.windows.get<Tdoadvform>());
    EXPECT_EQ(name, QStringLiteral("파티명: Delvers"));
    EXPECT_EQ(city, 1);
    // The function above showed the window, so it was the start button that hid it.
    EXPECT_FALSE(s.windows.get<Tdoadvform>().isVisible());
    EXPECT_TRUE(party(1).onadven);
    // Starting the expedition takes the quest off the open ones, and with the party away the
    // command window no longer offers to send or move it.
    EXPECT_FALSE(questbool[4]);
    EXPECT_FALSE(s.windows.get<Tcommandform>().advbtn->isEnabled());
    EXPECT_FALSE(s.windows.get<Tcommandform>().movebtn->isEnabled());
}

TEST(StartUp, TheEquipmentButtonShowsTheEquipmentWindowModally)
{
    Started s;
    initworld();
    curcity = 1;
    Started::form(1, "Carriers", 10, 1);
    // Only item 2 is given a count, so the item list is expected to have a single line.
    items[2] = 5;

    QTimer guard;
    // A way out if the button fails to close the window: after five seconds the guard ends the
    // modal loop, which would otherwise hang the test. A single-shot timer is inactive once it has
    // fired, so isActive() afterwards means the window closed by itself.
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [&] { s.windows.get<Tequipform>().done(0); });
    guard.start(5000);
    bool modal = false;
    QStringList parties;
    int itemlines = 0;
    // Queued before the click, since the click blocks. The zero timer fires as soon as the
    // window's own event loop runs, when the window is already the active modal one.
    QTimer::singleShot(0, [&] {
        modal = QApplication::activeModalWidget() == &s.windows.get<Tequipform>();
        for (int i = 0; i < s.windows.get<Tequipform>().partylist->count(); ++i)
            parties << s.windows.get<Tequipform>().partylist->item(i)->text();
        itemlines = s.windows.get<Tequipform>().itemlist->count();
        // Ends the modal loop, so the click on image1 returns; the noted values are checked after
        // that.
        s.windows.get<Tequipform>().Button3->click();
    });
    s.windows.get<Tcommform>().image1->click();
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
    // The number given to form below as its first adventurer, which makes the party's one member
    // the main character.
    mainchrnum = 10;
    // The main character alone on a job that kills a member every turn.
    starttrade(Started::form(1, "Hero", 10, 1), "Salt", 100, 1000, 0, 3);

    // Disabled up front, so the check that the title is enabled at the end shows that the end of
    // the game did it.
    s.windows.get<TForm1>().setEnabled(false);
    s.windows.get<TMainForm>().show();
    // Nothing showed these two directly: they came up with the map.
    ASSERT_TRUE(s.windows.get<Tcommform>().isVisible());
    ASSERT_TRUE(s.windows.get<Tinsform>().isVisible());
    int turnbefore = turn;
    // The whole turn end, with the death, the announcement and the change of windows, happens
    // within this click.
    s.windows.get<Tcommform>().skipturnbtn->click();

    EXPECT_TRUE(gameover);
    // ASSERT, because the next line indexes the first announcement. Its text is the line between
    // &start and &end of death.txt.
    ASSERT_EQ(s.quiet.of("announce").size(), 1u);
    EXPECT_EQ(s.quiet.of("announce")[0].lines, std::vector<std::string>({"The end."}));
    // The turn is still counted although the game ended in it.
    EXPECT_EQ(turn, turnbefore + 1);
    EXPECT_FALSE(s.windows.get<TMainForm>().isVisible());
    EXPECT_TRUE(s.windows.get<TForm1>().isVisible());
    EXPECT_TRUE(s.windows.get<TForm1>().isEnabled());
    EXPECT_FALSE(s.windows.get<Tcommform>().isVisible());
    EXPECT_FALSE(s.windows.get<Tinsform>().isVisible());
    // The command window comes back usable with the next game.
    EXPECT_TRUE(s.windows.get<Tcommform>().isEnabled());
}

TEST(StartUp, SavingFromTheMapAndLoadingFromTheTitle)
{
    Started s;
    SmallWorld world(s.root);
    loadcitylist();
    createrandom();
    // The value that tells the saved game from the current one: 321 is saved, 1 is set afterwards,
    // and only a real load brings 321 back.
    gold = 321;

    QTimer guard;
    guard.setSingleShot(true);
    // One guard covers both windows, with ten seconds for the save and the load together.
    QObject::connect(&guard, &QTimer::timeout, [&] {
        s.windows.get<Tsaveform>().done(0);
        s.windows.get<Tloadform>().done(0);
    });
    guard.start(10000);
    // "&Save" of the map: the first slot.
    QTimer::singleShot(0, [&] {
        s.windows.get<Tsaveform>().filelist->setCurrentRow(0);
        s.windows.get<Tsaveform>().Button1->click();
    });
    // Runs the modal save window; the timer queued above picks the slot and presses the button
    // from inside its loop.
    s.windows.get<TMainForm>().Save1->trigger();
    EXPECT_FALSE(s.windows.get<Tsaveform>().isVisible());

    gold = 1;
    s.windows.get<TMainForm>().hide();
    s.windows.get<TForm1>().show();
    bool modal = false;
    QString line;
    QTimer::singleShot(0, [&] {
        // Noted here because the window is closed again by the time trigger returns.
        modal = QApplication::activeModalWidget() == &s.windows.get<Tloadform>();
        line = s.windows.get<Tloadform>().filelist->item(0)->text();
        s.windows.get<Tloadform>().filelist->setCurrentRow(0);
        s.windows.get<Tloadform>().Button1->click();
    });
    s.windows.get<TForm1>().LoadGame1->trigger();
    EXPECT_TRUE(guard.isActive()) << "a window did not close";
    EXPECT_TRUE(modal);
    // Only the end of the line is compared, which holds the date of the saved game.
    EXPECT_TRUE(line.endsWith(QStringLiteral(": 200년 4월 1주 1턴"))) << line.toStdString();
    EXPECT_EQ(gold, 321);
    EXPECT_FALSE(s.windows.get<TForm1>().isVisible());
    EXPECT_TRUE(s.windows.get<TMainForm>().isVisible());
    EXPECT_TRUE(s.windows.get<Tcommform>().isVisible());
    EXPECT_TRUE(s.windows.get<Tcommform>().guildbutton->isEnabled());
}

TEST(StartUp, TheLastTurnOfAMonthEndedAutosavesAndLeavingTheMapThenAsks)
{
    Started s;
    SmallWorld world(s.root);
    loadcitylist();
    createrandom();
    // Starts from a state without unsaved progress, so what is unsaved later comes from the turns
    // ended here.
    markkept();
    // Week and turn are both put at their last value, so a single turn end carries over into the
    // next month.
    week = weekspermonth;
    turn = turnsperweek;
    int monthbefore = month;
    s.windows.get<TForm1>().hide();
    s.windows.get<TMainForm>().show();

    s.windows.get<Tcommform>().skipturnbtn->click(); // the quiet port answers Yes
    ASSERT_EQ(month, monthbefore + 1);
    // The autosave goes to its own slot; the loop below checks that none of the player's slots was
    // written.
    EXPECT_TRUE(std::filesystem::exists(mainfile(autosaveslot)));
    for (int slot = 1; slot <= saveslots; ++slot)
        EXPECT_FALSE(std::filesystem::exists(mainfile(slot))) << slot;

    // One more turn within the month: no new autosave, but unsaved all the same.
    std::filesystem::remove_all(slotfolder(autosaveslot));
    // The autosave folder was removed just before, so a file found there now could only come from
    // a second autosave.
    s.windows.get<Tcommform>().skipturnbtn->click();
    EXPECT_FALSE(std::filesystem::exists(mainfile(autosaveslot)));
    EXPECT_TRUE(unsavedprogress());

    // Scripts the answer No for the next question, in place of the port's usual Yes. The map
    // therefore has to stay open.
    s.quiet.confirms = {false};
    s.windows.get<TMainForm>().Exit1->trigger();
    EXPECT_EQ(s.quiet.texts("confirm").back(), cp("저장하지 않은 진행은 사라집니다. 정말 나가시겠습니까?"));
    EXPECT_TRUE(s.windows.get<TMainForm>().isVisible());

    // A notice of the port shows in the map's status bar.
    s.port.notice(cp("저장했습니다."));
    EXPECT_EQ(s.windows.get<TMainForm>().statusBar()->currentMessage(), QStringLiteral("저장했습니다."));
    // Leaves no unsaved progress behind when the windows are taken down.
    markkept();
}

TEST(StartUp, ACloseRequestForAToolWindowOfTheMapLeavesItUpAndUsable)
{
    Started s;
    SmallWorld world(s.root);
    loadcitylist();
    createrandom();
    markkept();
    s.windows.get<TForm1>().hide();
    TMainForm& map = s.windows.get<TMainForm>();
    map.show();

    // The window manager's close button and Alt+F4 end in the close event.
    const std::pair<const char*, std::function<bool(QWidget&)>> requests[] = {
        {"close()", [](QWidget& w) { return w.close(); }},
        {"close event",
            [](QWidget& w) {
                // A new QCloseEvent counts as accepted, so isAccepted() turns false only if the
                // window ignored it. In the same way close() returns false when the window
                // refuses.
                QCloseEvent e;
                QApplication::sendEvent(&w, &e);
                return e.isAccepted();
            }},
    };
    const std::pair<const char*, QWidget*> windows[] = {
        {"command window", &s.windows.get<Tcommform>()},
        {"status window", &s.windows.get<Tinsform>()},
    };
    // Two ways of asking times two windows make four requests, and one turn is ended after each
    // way, so refusing a request must leave the game playable both times.
    for (const auto& [how, request] : requests) {
        for (const auto& [what, window] : windows) {
            SCOPED_TRACE(std::string(what) + " by " + how);
            ASSERT_TRUE(window->isVisible());
            EXPECT_FALSE(request(*window));
            EXPECT_TRUE(window->isVisible());
        }
        // The turn still ends from the keyboard.
        int before = turn;
        map.EndTurn1->trigger();
        EXPECT_EQ(turn, before + 1);
    }
    // Leaving the map still takes both away, and the next game brings them back.
    markkept();
    // The turns ended in the loop left unsaved progress, which is why it is marked as kept before
    // the map closes.
    map.close();
    EXPECT_FALSE(s.windows.get<Tcommform>().isVisible());
    EXPECT_FALSE(s.windows.get<Tinsform>().isVisible());
    // The same map object is shown again, so its tool windows must return after having been hidden
    // once.
    map.show();
    EXPECT_TRUE(s.windows.get<Tcommform>().isVisible());
    EXPECT_TRUE(s.windows.get<Tinsform>().isVisible());
    markkept();
}
