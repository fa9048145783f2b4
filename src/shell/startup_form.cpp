#include "shell/startup_form.h"

#include "adventurers/advdt_form.h"
#include "adventurers/advlist_form.h"
#include "adventurers/chrinfo_form.h"
#include "parties/adventureorder_form.h"
#include "parties/commandwindow.h"
#include "parties/commandwindow_form.h"
#include "parties/equipment_form.h"
#include "parties/guild_form.h"
#include "parties/partysetup_form.h"
#include "parties/partysheet_form.h"
#include "parties/strength.h"
#include "parties/travel_form.h"
#include "platform/qt/controls.h"
#include "platform/qt/mediaplayer.h"
#include "platform/qt/qtdialogs.h"
#include "saves/autosave.h"
#include "saves/slot_form.h"
#include "script/announce_form.h"
#include "script/scenariorunner.h"
#include "script/storywindows_form.h"
#include "script/dialogue_form.h"
#include "shell/brimwold_form.h"
#include "shell/comm_form.h"
#include "shell/inspector_form.h"
#include "shell/main_form.h"
#include "shell/newgame_form.h"
#include "town/townwindows_form.h"

void createwindows(QtDialogs& port, std::unique_ptr<MidiEngine> engine)
{
    // The start-up order of the game's windows; the windows of the other parts
    // of the game join it as they are built. Windows made by one call come
    // together: the two story windows at the place of the dialogue window,
    // the character windows at the place of the information window.
    Form1 = new TForm1(std::move(engine));
    NewGameForm = new TNewGameForm;
    MainForm = new TMainForm;
    insform = new Tinsform;
    commform = new Tcommform;
    createstorywindows(port);
    installcharacterwindows(port);
    crworldform = new Tcrworldform;
    guildform = new Tguildform;
    psform = new Tpsform;
    commandform = new Tcommandform;
    movecityform = new Tmovecityform;
    prtdtform = new Tprtdtform;
    doadvform = new Tdoadvform;
    equipform = new Tequipform;
    createtownwindows();
    saveform = new Tsaveform;
    loadform = new Tloadform;

    Form1->shownewgame = [] {
        NewGameForm->show();
        NewGameForm->raise();
        NewGameForm->activateWindow();
    };
    Form1->showload = [] { loadform->exec(); };
    MainForm->showsave = [] { saveform->exec(); };
    // A loaded game takes the place of the title window, as a new one does.
    loadform->onloaded = [] {
        Form1->hide();
        MainForm->show();
        MainForm->raise();
        MainForm->activateWindow();
        commform->enablecommands();
        insform->refreshstatus();
    };
    port.refreshhook = [] { insform->refreshstatus(); };
    port.noticehook = [](const std::string& text) { MainForm->shownotice(text); };
    // A turn end leaves the game unsaved, and the first turn of a month saves it by itself.
    commform->afterturns = [](int monthbefore) { afterturnsended(monthbefore); };
    onenablecommands = [] { commform->enablecommands(); };
    commform->showguildroster = [] { guildform->exec(); };
    showcommandwindow = opencommandwindow;
    commandform->orderexpedition = [](int party) {
        doadvform->prepare(party, commandform->city());
        commandform->showmodally(*doadvform);
    };
    commform->showequip = [] { equipform->exec(); };
    commform->showpub = openpub;
    commform->showtrade = opentradingpost;
    commform->showvisit = openvisit;
    // The death of the main character ends the game: the map closes and the
    // title window comes back. The turn end that caused it may still be
    // running under the command window's "완료"; closing only hides the map
    // and the tool windows (nothing is deleted), and the rest of the turn
    // end stops on its own once the game is over.
    onmainchrdeath = [] {
        if (MainForm)
            MainForm->close();
    };
}

void destroywindows(QtDialogs& port)
{
    onenablecommands = nullptr;
    showcommandwindow = nullptr;
    onmainchrdeath = nullptr;
    port.refreshhook = nullptr;
    port.noticehook = nullptr;
    port.pickhook = nullptr;
    port.announcehook = nullptr;
    port.talkhook = nullptr;
    dropwindow(loadform);
    dropwindow(saveform);
    destroytownwindows();
    dropwindow(equipform);
    dropwindow(doadvform);
    dropwindow(prtdtform);
    dropwindow(movecityform);
    dropwindow(commandform);
    dropwindow(psform);
    dropwindow(guildform);
    dropwindow(crworldform);
    dropwindow(advlists);
    dropwindow(advdtform);
    dropwindow(infoform);
    dropwindow(announceform);
    dropwindow(talkform);
    dropwindow(commform);
    dropwindow(insform);
    dropwindow(MainForm);
    dropwindow(NewGameForm);
    dropwindow(Form1);
}
