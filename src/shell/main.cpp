#include <QTimer>
#include <cstring>

#include "platform/qt/application.h"
#include "platform/qt/mediaplayer.h"
#include "platform/qt/qtdialogs.h"
#include "platform/qt/windowset.h"
#include "saves/journal.h"
#include "shell/brimwold_form.h"
#include "shell/startup_form.h"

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
    bool quitattitle = wantsquitattitle(argc, argv);
    BrimApplication app(argc, argv);
    QtDialogs port;
    // What the windows show goes into the game's journal on its way.
    JournalDialogs recorder(port);
    setdialogs(&recorder);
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
