#pragma once
// What a piece of work read: while a ReadLog lives, every file that a
// TextFile opens and every data file name that datafileexists is asked about
// (with its answer) is noted in it, so that a conclusion drawn from them can
// later tell whether any of them changed.
#include <string>
#include <utility>
#include <vector>

class ReadLog {
public:
    ReadLog();
    ~ReadLog();
    ReadLog(const ReadLog&) = delete;
    ReadLog& operator=(const ReadLog&) = delete;

    std::vector<std::string> read;                    // paths, in the order they were opened
    std::vector<std::pair<std::string, bool>> asked; // the names asked about, and the answers

    ReadLog* outer() const { return outer_; }

private:
    ReadLog* outer_;
};

// Called by the readers; they note into every ReadLog that lives.
void notefileread(const std::string& path);
void notefileasked(const std::string& relative, bool exists);
