#include "saves/gamestart.h"

#include "parties/commandwindow.h"
#include "script/eventrunner.h"
#include "script/scenariorunner.h"
#include "world/story.h"
#include "world/world.h"

void freshgamestate()
{
    gameover = false;
    exitfile = false;
    evexitfile = false;
    curparty = nullptr;
    anstop = 0;
}
