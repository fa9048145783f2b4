#pragma once
// The trading post jobs: the monthly reload of the trade files.

// Reads "data\common\trade.txt": one trade file per city, each carried out
// section by section; an "-opt-" block's options decide whether the command
// lines after it run (normally ":addcarry" into a free job slot). The job
// tables are not cleared first.
void loadtrade();
