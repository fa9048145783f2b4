#pragma once
// The trading post jobs: the monthly reload of the trade files.
#include <functional>
#include <string>

// Reads "data\common\trade.txt": one trade file per city, each carried out
// section by section; an "-opt-" block's options decide whether the command
// lines after it run (normally ":addcarry" into a free job slot). The job
// tables are not cleared first.
void loadtrade();

// Hands each trade file name of "data\common\trade.txt" (one line per
// city) to each, with the line that names it.
void fortradefiles(const std::function<void(const std::string& name, int line)>& each);
