#pragma once
// Putting what was written on the disk before it is relied on: a save's
// files must be there before the swap that makes them the slot's game.
#include <filesystem>

// Every file written so far on the file system that holds path reaches the
// disk (one call for a folder of many files). EInOutError when it cannot.
void flushfilesystem(const std::filesystem::path& path);
// The folder's entries (files created, renamed or removed in it) reach the
// disk. EInOutError when it cannot; a file system that keeps no such state
// for folders is no error.
void flushfolder(const std::filesystem::path& folder);

// Removes the folder and all it holds on a thread of its own, so the caller
// does not wait for it; a removal that fails or is cut short by a kill leaves
// a part of the folder for the caller's next cleanup. Waits first for the
// removal started before, so at most one runs at a time.
void removelater(const std::filesystem::path& folder);
// Waits until the removal that removelater started has finished.
void finishremovals();

// Seam for tests: called on the removing thread before a folder's removal.
extern void (*beforeremoval)(const std::filesystem::path& folder);
