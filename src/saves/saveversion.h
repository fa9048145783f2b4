#pragma once
// What a saved game was made with. The data folder carries a content
// version (data\contentversion.txt), raised whenever a change of the
// shipped content needs older saves brought up to it; each slot keeps a
// small file of the game's own beside the game's files (version.txt) with
// the game's version and the content version it was saved with. A slot
// without that file was saved before there were content versions:
// content version 0.
#include <filesystem>
#include <string>

struct SaveVersion {
    std::string game; // "0.2"; empty for a slot without the file
    int content = 0;
};

// The content version of the data folder; 0 when it has no version file.
// A file that does not read is the error naming its line.
int datacontentversion();

// The version file in a slot folder.
std::filesystem::path saveversionfile(const std::filesystem::path& folder);
// Writes this game's version and the data folder's content version.
void writesaveversion(const std::filesystem::path& folder);
// What the slot folder was saved with. A file that is there but does not
// read as ours (a line missing or not of its form, not a plain file) is the
// input/output error naming the file and line: a load cannot tell then
// what the save needs.
SaveVersion readsaveversion(const std::filesystem::path& folder);
// Refuses, with the error naming the slot's version file, a save of newer
// content than the data folder's: this game cannot know what it holds.
void refusenewercontent(const std::filesystem::path& folder, const SaveVersion& saved, int data);
