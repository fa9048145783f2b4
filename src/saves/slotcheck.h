#pragma once
// The slot list's memory of which slots load. A slot is checked whole once
// (every check a load makes) and the verdict is kept with a fingerprint of
// what it was drawn from: every entry of the slot's folder (name, kind,
// size, inode, modification and change times), every other file the check
// read and every data file it asked after, and the program that checked.
// The next list takes the verdict only when the fingerprint is the same;
// anything else (a file cut short, touched, added, removed or replaced, a
// slot saved anew, a new build of the game) means a whole check again.
//
// The verdicts live in data\save\slotcheck.txt, which no load reads: one
// that is missing, stale, damaged or cannot be written only costs a whole
// check. A file whose times are too recent to tell a later change from the
// one they show (within a few seconds of the check) keeps the slot's verdict
// from being remembered, as a racy index entry keeps git from trusting it.
#include <filesystem>
#include <functional>

// Whether the game in folder (the slot's, as recoverslot found it) loads:
// the remembered verdict when its fingerprint still holds, else fullcheck's,
// which is remembered for the next time when the slot's files are settled.
// Everything that fullcheck reads through TextFile or asks after with
// datafileexists goes into the fingerprint.
bool rememberedloads(int slot, const std::filesystem::path& folder, const std::function<bool()>& fullcheck);

// The file that holds the verdicts.
std::filesystem::path verdictfile();

// Seam for tests: the wall clock, in nanoseconds since 1970, that a file's
// times are held against; empty for the system's.
extern std::function<long long()> verdictclock;
