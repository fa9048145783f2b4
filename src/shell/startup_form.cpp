#include "shell/startup_form.h"

#include "adventurers/advdt_form.h"
#include "adventurers/advlist_form.h"
#include "adventurers/chrinfo_form.h"
#include "expeditions/adventureorder_form.h"
#include "expeditions/commandwindow.h"
#include "expeditions/commandwindow_form.h"
#include "expeditions/travel_form.h"
#include "parties/equipment_form.h"
#include "parties/guild_form.h"
#include "parties/partysetup_form.h"
#include "parties/partysheet_form.h"
#include "parties/strength.h"
#include "platform/qt/controls.h"
#include "platform/qt/mediaplayer.h"
#include "platform/qt/qtdialogs.h"
#include "platform/qt/windowset.h"
#include "saves/autosave.h"
#include "saves/slot_form.h"
#include "script/announce_form.h"
#include "script/dialogue_form.h"
#include "script/scenariorunner.h"
#include "script/storywindows_form.h"
#include "shell/brimwold_form.h"
#include "shell/comm_form.h"
#include "shell/inspector_form.h"
#include "shell/journal_form.h"
#include "shell/main_form.h"
#include "shell/newgame_form.h"
#include "town/townwindows_form.h"

void createwindows(WindowSet& windows, QtDialogs& port, std::unique_ptr<MidiEngine> engine)
{
    // Only the title window is made now; every other window is made, hidden,
    // the first time it is needed, and is connected to the others here when
    // it is made. The story windows and the pick list are reached through the
    // dialog port, so the port's calls make them on first use.
    TForm1& title = windows.adopt(new TForm1(std::move(engine)));
    installstorywindows(windows, port);
    installcharacterwindows(windows, port);

    title.shownewgame = [&windows] {
        TNewGameForm& newgame = windows.get<TNewGameForm>();
        newgame.show();
        newgame.raise();
        newgame.activateWindow();
    };
    title.showload = [&windows] { windows.get<Tloadform>().exec(); };
    windows.whenmade<TMainForm>(
        [&windows](TMainForm& map) { map.showsave = [&windows] { windows.get<Tsaveform>().exec(); }; });
    // A loaded game takes the place of the title window, as a new one does.
    windows.whenmade<Tloadform>([&windows](Tloadform& load) {
        load.onloaded = [&windows] {
            if (TForm1* shown = windows.find<TForm1>())
                shown->hide();
            TMainForm& map = windows.get<TMainForm>();
            map.show();
            map.raise();
            map.activateWindow();
            windows.get<Tcommform>().enablecommands();
            windows.get<Tinsform>().refreshstatus();
        };
    });
    port.refreshhook = [&windows] {
        if (Tinsform* status = windows.find<Tinsform>())
            status->refreshstatus();
    };
    port.noticehook = [&windows](const std::string& text) {
        if (TMainForm* map = windows.find<TMainForm>())
            map->shownotice(text);
    };
    onenablecommands = [&windows] {
        if (Tcommform* commands = windows.find<Tcommform>())
            commands->enablecommands();
    };
    windows.whenmade<Tcommform>([&windows](Tcommform& commands) {
        // A turn end leaves the game unsaved, and the first turn of a month saves it by itself.
        commands.afterturns = [](int monthbefore) { afterturnsended(monthbefore); };
        commands.showguildroster = [&windows] { windows.get<Tguildform>().exec(); };
        commands.showequip = [&windows] { windows.get<Tequipform>().exec(); };
        commands.showjournal = [&windows] { showjournal(&windows.get<TMainForm>()); };
        commands.showpub = [&windows] { openpub(windows); };
        commands.showtrade = [&windows] { opentradingpost(windows); };
        commands.showvisit = [&windows] { openvisit(windows); };
    });
    showcommandwindow = [&windows](int city) { opencommandwindow(windows.get<Tcommandform>(), city); };
    windows.whenmade<Tcommandform>([&windows](Tcommandform& commands) {
        commands.orderexpedition = [&windows, &commands](int party) {
            Tdoadvform& order = windows.get<Tdoadvform>();
            order.prepare(party, commands.city());
            commands.showmodally(order);
        };
    });
    // The death of the main character ends the game: the map closes and the
    // title window comes back. The turn end that caused it may still be
    // running under the command window's "완료"; closing only hides the map
    // and the tool windows (nothing is deleted), and the rest of the turn
    // end stops on its own once the game is over.
    onmainchrdeath = [&windows] {
        if (TMainForm* map = windows.find<TMainForm>())
            map->close();
    };
}

void destroywindows(WindowSet& windows, QtDialogs& port)
{
    onenablecommands = nullptr;
    showcommandwindow = nullptr;
    onmainchrdeath = nullptr;
    port.refreshhook = nullptr;
    port.noticehook = nullptr;
    port.pickhook = nullptr;
    port.announcehook = nullptr;
    port.talkhook = nullptr;
    windows.clear();
}
