#pragma once
// Changes to the disk that a save relies on: files written, folders made,
// renamed and removed, and what was written put on the disk before it is
// relied on (a save's files must be there before the swap that makes them
// the slot's game). Every failure keeps the system's error number, so the
// caller can tell a full disk from a folder it may not write.
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>

// A file created (or emptied) for writing, closed on every path. A failure
// is an EInOutError with the system's reason, naming the file by name (the
// path when name is empty).
class OutputFile {
public:
    explicit OutputFile(const std::filesystem::path& path, const std::string& name = {});
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    void write(const std::string& bytes);
    // A disk that fills as the data goes out may say so only here.
    void close();

private:
    std::filesystem::path path_;
    std::string name_;
    int fd_ = -1;
};

// Makes the folder and the folders above it that are missing.
void makefolders(const std::filesystem::path& folder);
// Renames a file or a folder; the error, or none.
std::error_code renamepath(const std::filesystem::path& from, const std::filesystem::path& to);
// Removes a folder and all it holds (nothing there is no error); the error, or none.
std::error_code removetree(const std::filesystem::path& folder);

// Every file written so far on the file system that holds path reaches the
// disk (one call for a folder of many files). EInOutError when it cannot.
void flushfilesystem(const std::filesystem::path& path);
// The folder's entries (files created, renamed or removed in it) reach the
// disk. EInOutError when it cannot; a file system that keeps no such state
// for folders is no error.
void flushfolder(const std::filesystem::path& folder);

// Removes the folder and all it holds on a thread of its own, so the caller
// does not wait for it; a removal that fails or is cut short by a kill leaves
// a part of the folder for the caller's next cleanup. The folders are
// removed one at a time, in the order given.
void removelater(const std::filesystem::path& folder);
// Waits until every removal that removelater started has finished.
void finishremovals();

// Seam for tests: called on the removing thread before a folder's removal.
extern void (*beforeremoval)(const std::filesystem::path& folder);
// Seam for tests: called on the calling thread before each change above
// with its name ("create", "write", "close", "mkdir", "rename", "remove",
// "syncfs", "fsync") and the path it works on (for a rename, the path it
// renames). A nonzero answer is an error number: the call fails with it as
// the system's would, and changes nothing. Empty in the game.
extern std::function<int(const char* call, const std::filesystem::path& path)> diskfault;
