#pragma once
// The turn cycle: the calendar, the turn-end work and the command window's
// rules that do not depend on the window itself.
#include <functional>
#include <string>

#include "world/world.h"

class TParty;

// The date as a count of turns from the first turn of year 0.
int turnindex();

// Advances the calendar by n turns and runs all turn-end work. When a
// party's step fails, the other parties still take theirs and the status
// window is refreshed; then the first failure goes on to the caller.
void advancetime(int n);
// The weekly random change among the world's free adventurers.
void weeklychurn();
// The quest timers count down; a quest on with a timer of 0 goes off.
void countquests();

// Ends the turn as the "완료" button does after its question: once, or while
// the main character is away again and again, at most maxawayturns times.
// Returns the number of turns that passed; more than one is told in a notice.
constexpr int maxawayturns = 2400;
int endturn();

// The journey and expedition steps of a party at a turn end: movestep and
// advstep. Tests replace them to watch the calling order.
extern std::function<void(TParty&)> partymovestep;
extern std::function<void(TParty&)> partyexpeditionstep;

// The guild button rule: true when the roster window should open (a branch
// exists here); otherwise asks to open one and applies the politics rule.
bool guildbuttonrule();
// The contact rule: asks for a name and runs the contact's event.
void contactrule();
