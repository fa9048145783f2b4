#include "saves/autosave.h"

#include <exception>

#include "platform/dialogs.h"
#include "saves/savefile.h"
#include "world/world.h"

namespace {
bool unsaved = false;
// A failed autosave was told and none has succeeded since.
bool failuretold = false;
} // namespace

bool unsavedprogress() { return unsaved; }
void markunsaved() { unsaved = true; }
void markkept() { unsaved = false; }

int monthindex() { return year * monthsperyear + (month - 1); }

bool afterturnsended(int monthbefore)
{
    // A game that is over has nothing left to keep, and the map that closed
    // with it has already forgotten it.
    if (gameover)
        return false;
    markunsaved();
    if (monthindex() == monthbefore)
        return false;
    try {
        savegame(autosaveslot);
    } catch (const std::exception& e) {
        if (!failuretold)
            dialogs().message("자동 저장에 실패했습니다. 게임은 계속됩니다.\n" + std::string(e.what()));
        failuretold = true;
        return false;
    }
    failuretold = false;
    return true;
}

std::string autosaveline() { return "자동 저장: " + slotline(autosaveslot); }
