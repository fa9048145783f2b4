#pragma once
// Dungeon expeditions: a party goes down level by level, meets the groups of
// each level, finds gold at depths no party has reached before, and comes
// home past the ordered depth or the dungeon's last level.
#include <string>

class TParty;
class TextFile;

constexpr int maxlevels = 100;

// A dungeon file: the level count on its first line (more than 100 is an
// error), then records of "[START]", the level number and the rest below.
int readlevelcount(TextFile& f);
struct LevelRecord {
    int encounter = 0;    // met when a die of 1..100 is not above it
    std::string monster;  // monster file
    std::string scenario; // run when a party first goes below this level
};
// The rest of a record after its level number line.
LevelRecord readlevelrecord(TextFile& f);

// A repeat run's pay: a dungeon file may hold, between its level count and
// its first record, a ":repeatpay" line and a number line P (0..100). A
// party that goes down to a depth some party reached before then finds P %
// of a fresh draw of that depth's gold (its level scenario does not run
// again). Without the line a repeat run finds nothing.
constexpr int mostrepeatpay = 100;
// P of the dungeon file f names, read from its start; 0 without the line.
int readrepeatpay(const std::string& file);

// No party ever gets deeper than level 10 (the chance to go on from level
// 10 is nil), so an expedition ends at depth 9 at the latest.
constexpr int deepestorder = 9;

void startdungeon(TParty& party, const std::string& file, int depth, int k, int city);
void dungeonstep(TParty& party);
