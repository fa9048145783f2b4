#include "script/storywindows_form.h"

#include "platform/qt/qtdialogs.h"
#include "script/announce_form.h"
#include "script/dialogue_form.h"

void createstorywindows(QtDialogs& port)
{
    talkform = new Ttalkform;
    announceform = new Tannounceform;
    port.announcehook = [](const std::string& caption, int stop, const std::vector<std::string>& lines) {
        announceform->showtext(caption, stop, lines);
    };
    port.talkhook = [](const std::string& speaker, const std::vector<std::string>& lines) {
        talkform->showtalk(speaker, lines);
    };
}
