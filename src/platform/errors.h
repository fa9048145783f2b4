#pragma once
// The two failures of the text-file layer. Messages are CP949 byte strings
// that name the file and, where one is known, the line.
#include <climits>
#include <stdexcept>
#include <string>
#include <string_view>

// Builds "<what> (<file>, line <n>)"; line 0 leaves the line out.
std::string wherestr(const std::string& what, const std::string& file, int line);

// A failure in a file: the message names the file and line, and the three
// parts stay apart for a tool that lists problems in its own layout.
class EFileError : public std::runtime_error {
public:
    explicit EFileError(const std::string& message) : std::runtime_error(message), reason(message) {}
    EFileError(const std::string& what, const std::string& file, int line, int syserror = 0)
        : std::runtime_error(wherestr(what, file, line))
        , reason(what)
        , file(file)
        , line(line)
        , syserror(syserror)
    {
    }
    std::string reason; // the message without the file and line
    std::string file;   // empty when no file is known
    int line = 0;       // 0 when no line is known
    int syserror = 0;   // the system's error number when a system call failed
};

// A file that cannot be opened, created, read or written, an unreadable
// number token, or an index outside its table.
class EInOutError : public EFileError {
public:
    using EFileError::EFileError;
};

// A line that must hold a decimal integer and does not.
class EConvertError : public EFileError {
public:
    using EFileError::EFileError;
};

// "'text' is not a valid integer value (file, line n)".
[[noreturn]] void throwconvert(const std::string& text, const std::string& file, int line);
[[noreturn]] void throwinout(const std::string& what, const std::string& file, int line = 0);
// "<what>: <the system's text for syserror> (file)", keeping syserror.
[[noreturn]] void throwsystem(const std::string& what, const std::string& file, int syserror);

// Converts a whole line to an integer: leading blanks are allowed, anything
// after the digits is an error, so is a value outside 32 bits.
int strtoint(const std::string& text, const std::string& file, int line);

// Parses a decimal integer with optional sign; false when it is not one.
// Inline: every number of a saved game goes through it.
inline bool parseint(std::string_view text, int& value)
{
    size_t i = 0;
    bool negative = false;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        i = 1;
    }
    if (i == text.size())
        return false;
    const unsigned long long limit = static_cast<unsigned long long>(INT_MAX) + (negative ? 1 : 0);
    unsigned long long v = 0;
    for (; i < text.size(); ++i) {
        unsigned digit = static_cast<unsigned char>(text[i]) - unsigned('0');
        if (digit > 9)
            return false;
        v = v * 10 + digit;
        if (v > limit)
            return false;
    }
    value = negative ? static_cast<int>(-static_cast<long long>(v)) : static_cast<int>(v);
    return true;
}

