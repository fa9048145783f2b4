#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPushButton>

#include "adventurers/advdt_form.h"
#include "adventurers/advlist_form.h"
#include "adventurers/chrinfo_form.h"
#include "platform/qt/qtdialogs.h"
#include "platform/scripted_dialogs.h"
#include "script/announce_form.h"
#include "script/scenariorunner.h"
#include "script/talk_form.h"
#include "shell/brimwold_form.h"
#include "shell/comm_form.h"
#include "shell/inspector_form.h"
#include "shell/main_form.h"
#include "shell/startup_form.h"
#include "formutil.h"
#include "testutil.h"
#include "world/newgame_form.h"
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
        onenablecommands = nullptr;
        clearworld();
        for (QWidget* w : std::initializer_list<QWidget*>{Form1, NewGameForm, MainForm, insform, commform, talkform,
                                                         announceform, infoform, advdtform, advlists, crworldform})
            delete w;
        Form1 = nullptr;
        NewGameForm = nullptr;
        MainForm = nullptr;
        insform = nullptr;
        commform = nullptr;
        talkform = nullptr;
        announceform = nullptr;
        infoform = nullptr;
        advdtform = nullptr;
        advlists = nullptr;
        crworldform = nullptr;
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
