// The character editor: one window that makes, opens and saves character files.
#include <optional>

#include "editor/chreditor_form.h"
#include "platform/cmdline.h"
#include "platform/qt/application.h"
#include "platform/qt/displayscale.h"
#include "platform/qt/qtdialogs.h"
#include "platform/qt/translation.h"
#include "platform/version.h"

// Read before the application object exists, so --help and --version need no
// display.
static const CommandLine commandline{"Brimwold_Charecter_Editor", BRIM_VERSION,
    "usage: Brimwold_Charecter_Editor [--language CODE] [QT-OPTION...]\n"
    "       Brimwold_Charecter_Editor --help | --version\n"
    "Starts the character editor of The Brimwold, which makes, opens and saves\n"
    "character files (*.chr). It reads the name lists in the folder \"data\" in the\n"
    "current directory.\n"
    "  --language CODE  the language of the editor this time (ko, en)\n"
    "  --help           prints this help\n"
    "  --version        prints the version\n"
    "Qt's own options, such as -platform NAME and -style NAME, are passed on to Qt.\n",
    "", {}, {"--language"}, false};

int main(int argc, char** argv)
{
    if (std::optional<int> answered = answercommandline(commandline, argc, argv, true))
        return *answered;
    // Qt reads its scale factor once, as the application object is made.
    applyscalesetting();
    BrimApplication app(argc, argv);
    QtDialogs port;
    setdialogs(&port);
    if (!startlanguage(argc, argv))
        return 2;
    int result = 0;
    {
        Tchreditform form;
        form.show();
        result = app.exec();
    }
    setdialogs(nullptr);
    return result;
}
