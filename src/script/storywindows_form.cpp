/*
 * Hooks the dialog port's announcements and talk to their windows, which are fetched from the set
 * at each call; the set is captured by reference and must outlive the hooks.
 */
#include "script/storywindows_form.h"

#include "platform/qt/qtdialogs.h"
#include "platform/qt/windowset.h"
#include "script/announce_form.h"
#include "script/dialogue_form.h"

void installstorywindows(WindowSet& windows, QtDialogs& port)
{
    port.announcehook = [&windows](const std::string& caption, int stop, const std::vector<std::string>& lines) {
        windows.get<Tannounceform>().showtext(caption, stop, lines);
    };
    port.talkhook = [&windows](const std::string& speaker, const std::vector<std::string>& lines) {
        windows.get<Ttalkform>().showtalk(speaker, lines);
    };
}
