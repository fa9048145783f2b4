#pragma once
// What every reader harness shares: a private temporary game root with a
// small world's data folder, a silent dialog port, a guard that stops the
// run when anything would be written outside the root, and the catch point.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

// A fuzzed input: the first byte picks which file of the family the rest
// becomes, the second seeds the random generator, the rest are the file's bytes.
struct FuzzInput {
    int choice = 0;
    std::uint32_t seed = 0;
    std::string bytes;
};
FuzzInput splitinput(const std::uint8_t* data, std::size_t size, int choices);

// Makes the temporary root once per process and returns it. Its data folder
// holds the small world (three cities, characters 0 and 1, empty lists).
const std::filesystem::path& fuzzroot();
// Writes bytes exactly as given to a file of the data folder (name relative
// to data/, with slashes).
void writedata(const std::string& name, const std::string& bytes);
// Puts a file of the small world back as it was when the root was made.
void restoredata(const std::string& name);

// Fresh world tables with three cities, adventurers 1..3 in the guild and
// party 1 (all three) in city 1, away on an expedition; the script runners'
// flags cleared, the random generator seeded and the dialog record emptied.
void freshtables(std::uint32_t seed);

// The catch point: runs a reader as the game's error boundary would and
// returns true when it stopped with an input/output or conversion error,
// which is a pass. Any other exception goes on and ends the run as a finding.
bool readerfails(const std::function<void()>& read);

// One file a harness can fuzz and the reader that reads it.
struct FuzzTarget {
    const char* file;
    void (*run)();
};

// The usual harness step: the input picks a target, its bytes replace the
// target's file in fresh tables, the reader runs through the catch point
// (after `before`, when given, inside the same catch point) and the file is
// put back.
void fuzzfile(const FuzzTarget* targets, int count, const std::uint8_t* data, std::size_t size,
    void (*before)(const FuzzTarget&) = nullptr);
