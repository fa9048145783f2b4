#pragma once
// The data folder rule: game file names use backslashes and begin with
// "data\"; names read from data files are relative to the data folder.
#include <filesystem>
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
