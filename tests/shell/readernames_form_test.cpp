// Every control of every game window has a name a screen reader can say.
#include <gtest/gtest.h>

#include "adventurers/advdt_form.h"
#include "adventurers/advlist_form.h"
#include "adventurers/chrinfo_form.h"
#include "expeditions/adventureorder_form.h"
#include "expeditions/commandwindow_form.h"
#include "expeditions/travel_form.h"
#include "formutil.h"
#include "parties/equipment_form.h"
#include "parties/guild_form.h"
#include "parties/partysetup_form.h"
#include "parties/partysheet_form.h"
#include "platform/qt/qtdialogs.h"
#include "platform/qt/windowset.h"
#include "platform/scripted_dialogs.h"
#include "readernames.h"
#include "saves/journal.h"
#include "saves/slot_form.h"
#include "script/announce_form.h"
#include "script/dialogue_form.h"
#include "shell/brimwold_form.h"
#include "shell/comm_form.h"
#include "shell/inspector_form.h"
#include "shell/journal_form.h"
#include "shell/main_form.h"
#include "shell/newgame_form.h"
#include "shell/startup_form.h"
#include "shell/turnreport_form.h"
#include "testutil.h"
#include "town/fame_form.h"
#include "town/pub_form.h"
#include "town/talk_form.h"
#include "town/tradingpost_form.h"
#include "town/visit_form.h"
#include "world/world.h"

// Makes the windows of the set, then asks unnamedcontrols about one window at a time. Its result
// is joined into one string and compared with an empty one, so a failure prints the offending
// controls themselves instead of a bare false.
TEST(ScreenReaderNames, EveryControlOfEveryWindowHasAName)
{
    TempRoot root;
    root.write("data/endless_rain[1].mid", "MThd");
    root.write("data/chrname0.txt", crlf({"Alfric", "-", "-"}));
    ScriptedDialogs quiet{false};
    DialogScope scope{quiet};
    QtDialogs port;
    WindowSet windows;
    clearworld();
    createwindows(windows, port, std::make_unique<SilentEngine>());
    // The list is kept by hand: get makes a window on its first call, so this initialiser both
    // creates the windows and collects them. A window class added to the game is checked here only
    // once it is added to this list.
    const std::vector<QWidget*> all{&windows.get<TForm1>(), &windows.get<TNewGameForm>(),
        &windows.get<TMainForm>(), &windows.get<Tinsform>(), &windows.get<Tcommform>(), &windows.get<TPubForm>(),
        &windows.get<Ttalkform>(), &windows.get<Tinfoform>(), &windows.get<Tgoform>(), &windows.get<Tguildform>(),
        &windows.get<Ttalkwithform>(), &windows.get<Tttadvenform>(), &windows.get<Tcrworldform>(),
        &windows.get<Tpsform>(), &windows.get<Tadvlists>(), &windows.get<Tcommandform>(),
        &windows.get<Tmovecityform>(), &windows.get<Tdoadvform>(), &windows.get<Tannounceform>(),
        &windows.get<Tfamform>(), &windows.get<Ttradecform>(), &windows.get<Tadvdtform>(),
        &windows.get<Tprtdtform>(), &windows.get<Tsaveform>(), &windows.get<Tloadform>(),
        &windows.get<Tequipform>(), &windows.get<Tjournalform>()};
    // The turn report is made for each report it shows.
    Tturnreportform report({}, true);
    // EXPECT rather than ASSERT keeps the loop going after a failure, so one run reports the gaps
    // of all listed windows and still reaches the teardown below. The trace names the window a
    // failure belongs to.
    for (QWidget* w : all) {
        SCOPED_TRACE(w->objectName().toStdString());
        EXPECT_EQ(unnamedcontrols(w).join(", ").toStdString(), "");
    }
    // The report is a local object outside the window set, so it needs its own check.
    EXPECT_EQ(unnamedcontrols(&report).join(", ").toStdString(), "");
    // The windows go before the world is cleared, while the port they were created with still
    // exists.
    destroywindows(windows, port);
    clearworld();
}
