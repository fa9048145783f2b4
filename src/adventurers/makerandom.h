#pragma once
// Random adventurers. The game's generator and the character editor's
// variant (always an elf, with its own job odds) share one implementation.
#include "adventurers/adven.h"

enum class GenerationRules { game, editor };

void makerandom(TAdven& adv, GenerationRules rules = GenerationRules::game);

// A weapon for the job, as the generator picks it (two reseeded draws).
int randomweapon(int job);
