#pragma once
// The data folder rule: game file names use backslashes and begin with
// "data\"; names read from data files are relative to the data folder.
#include <filesystem>
#include <optional>
#include <string>

// The folder that holds "data"; the current directory unless a test moves it.
void setgameroot(const std::filesystem::path& root);
const std::filesystem::path& gameroot();

// Turns a game name such as "data\save\save1\adv3.adv" into a path below the
// data folder. A name that is absolute, does not start in the data folder or
// climbs out of it with ".." raises EInOutError.
std::filesystem::path datapath(const std::string& name);

// "data\" + name, for names that data files and scripts give.
std::filesystem::path datafile(const std::string& relative);

bool fileexists(const std::filesystem::path& path);

// For the files that may be missing (a scenario, a monster file): the path of
// "data\" + relative when that is a file. A missing name, a folder, and a
// name that is empty or names the data folder itself give nothing; a name
// that leaves the data folder is refused as datapath refuses it.
std::optional<std::filesystem::path> existingdatafile(const std::string& relative);
// True when "data\" + relative is a file below the data folder; false for
// anything else, a name that would leave the data folder included.
bool datafileexists(const std::string& relative);
