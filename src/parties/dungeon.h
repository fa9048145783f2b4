#pragma once
// Dungeon expeditions: a party goes down level by level, meets the groups of
// each level, finds gold at depths no party has reached before, and comes
// home past the ordered depth or the dungeon's last level.
#include <string>

class TParty;

// No party ever gets deeper than level 10 (the chance to go on from level
// 10 is nil), so an expedition ends at depth 9 at the latest.
constexpr int deepestorder = 9;

void startdungeon(TParty& party, const std::string& file, int depth, int k, int city);
void dungeonstep(TParty& party);
