#include "shell/startup_form.h"

#include "platform/qt/mediaplayer.h"
#include "platform/qt/qtdialogs.h"
#include "script/storywindows_form.h"
#include "shell/brimwold_form.h"

void createwindows(QtDialogs& port, std::unique_ptr<MidiEngine> engine)
{
    // The windows of the other parts of the game join this order as they are built.
    Form1 = new TForm1(std::move(engine));
    createstorywindows(port);
}
