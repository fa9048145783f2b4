#pragma once
// The save round trip that self-play checks at every month's first turn: a
// game saved, loaded and saved again gives the same files, and a load that
// fails leaves the world exactly as it was.
#include <filesystem>
#include <string>
#include <vector>

// Saves the running game into slot first, loads it and saves it into slot
// second, and compares the two slots file by file. Then puts a damaged copy
// (its main file cut in half) into slot damaged, checks that loading it
// fails, saves the world into that slot and compares it with slot second.
// Returns what differed, one line each (empty when all agreed).
std::vector<std::string> saveroundtrip(int first, int second, int damaged);

// The files of two folders that differ: present in one only, or with other
// bytes; named relative to the folders.
std::vector<std::string> folderdifferences(const std::filesystem::path& a, const std::filesystem::path& b);
