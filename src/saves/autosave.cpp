#include "saves/autosave.h"

#include <exception>

#include "platform/catalog.h"
#include "platform/dialogs.h"
#include "saves/savefile.h"
#include "world/world.h"

namespace {
const char* const autosavelead = N_("자동 저장에 실패했습니다");
const char* const playgoeson = N_("게임은 계속됩니다.");
bool unsaved = false;
// A failed autosave was told and none has succeeded since.
bool failuretold = false;
} // namespace

bool unsavedprogress() { return unsaved; }
void markunsaved() { unsaved = true; }
void markkept() { unsaved = false; }
void forgetautosavefailure() { failuretold = false; }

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
    } catch (const ESaveError& e) {
        if (!failuretold)
            dialogs().message(e.told(tx(autosavelead), tx("지난 자동 저장은 그대로입니다."), tx(playgoeson)));
        failuretold = true;
        return false;
    } catch (const std::exception& e) {
        if (!failuretold)
            dialogs().message(tx(autosavelead) + ". " + tx(playgoeson) + "\n" + e.what());
        failuretold = true;
        return false;
    }
    failuretold = false;
    dialogs().notice(tx("자동 저장했습니다."));
    return true;
}

std::string autosaveline() { return "자동 저장: " + slotline(autosaveslot); }
