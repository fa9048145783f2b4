#pragma once
// Every file of a folder (a save slot's, or one beside it) under a test's
// root, by name, with its bytes.
#include <filesystem>
#include <map>
#include <string>

#include "saves/savefile.h"
#include "testutil.h"

inline std::map<std::string, std::string> folderfiles(const TempRoot& root, const std::filesystem::path& folder)
{
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        files[entry.path().filename().string()]
            = root.read(std::filesystem::relative(entry.path(), root.path()).string());
    return files;
}

inline std::map<std::string, std::string> slotfiles(const TempRoot& root, int slot)
{
    return folderfiles(root, slotfolder(slot));
}
