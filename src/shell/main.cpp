#include <QTimer>
#include <cstring>
#include <optional>

#include "platform/cmdline.h"
#include "platform/qt/application.h"
#include "platform/qt/displayscale.h"
#include "platform/qt/mediaplayer.h"
#include "platform/qt/qtdialogs.h"
#include "platform/qt/translation.h"
#include "platform/qt/windowset.h"
#include "platform/version.h"
#include "saves/journal.h"
#include "shell/brimwold_form.h"
#include "shell/startup_form.h"

// Read before the application object exists, so --help and --version need no
// display.
static const CommandLine commandline{"TheBrimwold", BRIM_VERSION,
    "usage: TheBrimwold [--quit-at-title] [--language CODE] [QT-OPTION...]\n"
    "       TheBrimwold --help | --version\n"
    "Starts The Brimwold, a guild management game. The game reads and writes the\n"
    "folder \"data\" in the current directory; an installed game's launcher runs it in\n"
    "the player's own copy, $XDG_DATA_HOME/brimwold (~/.local/share/brimwold).\n"
    "  --quit-at-title  shows the title window and quits at once\n"
    "  --language CODE  plays in the language CODE this time (ko, en), whatever the\n"
    "                   title window's \"언어 / Language\" menu keeps\n"
    "  --help           prints this help\n"
    "  --version        prints the version\n"
    "Qt's own options, such as -platform NAME and -style NAME, are passed on to Qt.\n",
    "", {"--quit-at-title"}, {"--language"}, false};

// --quit-at-title: start as usual, show the title window, and quit as soon
// as the event loop has run once (for the install check and start timing).
static bool wantsquitattitle(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--quit-at-title") == 0)
            return true;
    return false;
}

int main(int argc, char** argv)
{
    if (std::optional<int> answered = answercommandline(commandline, argc, argv, true))
        return *answered;
    bool quitattitle = wantsquitattitle(argc, argv);
    // Qt reads its scale factor once, as the application object is made.
    applyscalesetting();
    BrimApplication app(argc, argv);
    QtDialogs port;
    // What the windows show goes into the game's journal on its way.
    JournalDialogs recorder(port);
    setdialogs(&recorder);
    if (!startlanguage(argc, argv))
        return 2;
    WindowSet windows;
    createwindows(windows, port, makefluidengine());
    windows.get<TForm1>().show();
    if (quitattitle)
        QTimer::singleShot(0, &app, &QCoreApplication::quit);
    int result = app.exec();
    destroywindows(windows, port);
    setdialogs(nullptr);
    return result;
}
