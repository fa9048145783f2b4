#include "shell/startup_form.h"

#include "adventurers/advlist_form.h"
#include "parties/commandwindow_form.h"
#include "parties/guild_form.h"
#include "parties/partysetup_form.h"
#include "parties/partysheet_form.h"
#include "parties/travel_form.h"
#include "platform/qt/mediaplayer.h"
#include "platform/qt/qtdialogs.h"
#include "script/scenariorunner.h"
#include "script/storywindows_form.h"
#include "shell/brimwold_form.h"
#include "shell/comm_form.h"
#include "shell/inspector_form.h"
#include "shell/main_form.h"
#include "world/newgame_form.h"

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

    Form1->shownewgame = [] {
        NewGameForm->show();
        NewGameForm->raise();
        NewGameForm->activateWindow();
    };
    port.refreshhook = [] { insform->refreshstatus(); };
    onenablecommands = [] { commform->enablecommands(); };
    commform->showguildroster = [] { guildform->exec(); };
    showcommandwindow = opencommandwindow;
}
