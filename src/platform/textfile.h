#pragma once
// Text files as the game's data files expect them: CP949 bytes, lines ended by
// CR LF (a lone LF is accepted too), a Ctrl-Z byte ends the file, numbers skip
// blanks, tabs and line ends. Errors name the file and the line.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/durable.h"

class TextFile {
public:
    // Opens an existing file for reading; EInOutError when it cannot, or when
    // it is a folder, a pipe or a device (never waiting on a pipe).
    explicit TextFile(const std::filesystem::path& path);
    // The same by the path's text: a slot's two thousand files are named
    // without building a path object for each.
    explicit TextFile(std::string name);

    const std::string& name() const { return name_; }
    // Line number (from 1) of the current reading position.
    int line() const { return line_; }

    std::string readline();
    // The next line into text, which keeps its room for the next one.
    void readline(std::string& text);
    // The next line's text as it stands in the file's bytes, valid for as
    // long as this file (or a copy of it) lives.
    std::string_view readlineview();
    // Whether the next line is exactly word; the file moves past the line.
    bool readlineis(std::string_view word);
    int readnumber();
    // readnumber followed by nextline.
    int readnumberline();
    void nextline();
    bool endoffile() const { return pos_ >= end_; }
    // The lines from the reading position to the end (countlines).
    int linesleft() const;

private:
    // The end of the current line's text: its CR or LF, or the end.
    size_t lineend() const;
    [[noreturn]] void notanumber(std::string_view token) const;
    // Blanks and line ends, then a number, from pos on, with line counting
    // the LFs passed: readnumber's work on the caller's copies.
    int numberfrom(size_t& pos, int& line);

    std::string name_;
    // The file's bytes, shared with the read cache and with copies of this
    // file (a copy reads on by itself without copying the bytes).
    std::shared_ptr<const char[]> bytes_;
    const char* data_ = nullptr;
    size_t end_ = 0; // the first Ctrl-Z, or the size
    size_t pos_ = 0;
    int line_ = 1;
};

// While one lives, a file opened again gives the bytes of its first opening
// instead of being read from the disk again; writing any file empties it. A
// turn end reads the same scripts once for every party that runs them.
class ReadCache {
public:
    ReadCache();
    ~ReadCache();
    ReadCache(const ReadCache&) = delete;
    ReadCache& operator=(const ReadCache&) = delete;
};

// While one lives, the files directly in the folder are opened through a
// handle of the folder, which spares the system a walk along the whole path
// for each of a saved game's two thousand files. Where the folder cannot be
// opened, or one already lives, files are opened by their whole path.
class ReadFolder {
public:
    explicit ReadFolder(const std::filesystem::path& folder);
    ~ReadFolder();
    ReadFolder(const ReadFolder&) = delete;
    ReadFolder& operator=(const ReadFolder&) = delete;

private:
    bool owner_ = false;
};

// Free reading steps, one per rule of the data files.
std::string readline(TextFile& f);
int readnumber(TextFile& f);
void nextline(TextFile& f);
bool endoffile(TextFile& f);
// Reads lines until one equals marker or the file ends; returns the last line read.
std::string readtoline(const std::string& marker, TextFile& f);
// An integer token on a line of its own: blanks and line ends before it are
// skipped, the rest of its line is discarded; at the end of the file 0.
int readnumberline(TextFile& f);
// Reads a whole line and converts it to an integer (EConvertError when it is not one).
int readintline(TextFile& f);
// The number of lines from the reading position to the end of the file (a
// last line without a line end counts); the file itself is not moved on.
int countlines(const TextFile& f);

// Called with the target's path before each file is written; tests make it
// throw to play a disk that fails at a chosen write. Empty in the game.
extern std::function<void(const std::filesystem::path&)> beforefilewrite;

// Writes a file line by line with CR LF. The text goes to a temporary file
// beside the target, which replaces the target only when close() succeeds, so
// a failed write never leaves a half-written file in place of a good one.
class TextWriter {
public:
    explicit TextWriter(const std::filesystem::path& path);
    ~TextWriter();
    TextWriter(const TextWriter&) = delete;
    TextWriter& operator=(const TextWriter&) = delete;

    void writeline(const std::string& text);
    void writeint(long long value);
    void close();

private:
    std::filesystem::path path_;
    std::filesystem::path temp_; // the target itself when writing in place
    OutputFile out_;
    std::string buffer_;
    bool closed_ = false;
};

// While one lives, a new TextWriter writes straight into its file instead of
// a temporary file beside it; dropped without close() it removes the file.
// Only for a folder that nothing reads before it is whole (a save being
// built): there the temporary file and its rename buy nothing.
class WriteInPlace {
public:
    WriteInPlace();
    ~WriteInPlace();
    WriteInPlace(const WriteInPlace&) = delete;
    WriteInPlace& operator=(const WriteInPlace&) = delete;
};
