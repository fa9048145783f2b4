/*
 * Resets per-game globals; a gameover left true would make afterturnsended skip every autosave.
 */
#include "saves/gamestart.h"

#include "saves/autosave.h"
#include "saves/journal.h"
#include "script/scenariorunner.h"
#include "world/story.h"
#include "world/world.h"

void freshgamestate()
{
    gameover = false;
    curparty = nullptr;
    anstop = 0;
    journal().clear();
    forgetautosavefailure();
}
