#include "saves/gamestart.h"

#include "parties/commandwindow.h"
#include "parties/travel.h"
#include "script/eventrunner.h"
#include "script/scenariorunner.h"
#include "world/story.h"
#include "town/talk.h"
#include "world/world.h"

void freshgamestate()
{
    gameover = false;
    exitfile = false;
    evexitfile = false;
    curparty = nullptr;
    anstop = 0;
    commandcity = 0;
    movefrom = 0;
    moveparty = 0;
    destcities.fill(0);
    ways.fill(TWay());
    talkadvnum = 0;
}
