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
int strtoint(std::string_view text, const std::string& file, int line);

// The decimal integer with optional sign that the bytes from p on hold, up
// to the first byte at or below ' ' (or end); returns where it stopped. ok
// is false when those bytes are not one (a token of a saved game or a data
// file); value is set only when it is true. Inline: every number of a saved
// game goes through it, and reads each byte once.
inline const char* scanint(const char* p, const char* end, int& value, bool& ok)
{
    bool negative = false;
    if (p < end && (*p == '+' || *p == '-')) {
        negative = *p == '-';
        ++p;
    }
    const unsigned long long limit = static_cast<unsigned long long>(INT_MAX) + (negative ? 1 : 0);
    unsigned long long v = 0;
    const char* first = p;
    for (; p < end; ++p) {
        const auto c = static_cast<unsigned char>(*p);
        if (c <= ' ')
            break;
        const unsigned digit = c - unsigned('0');
        if (digit > 9 || (v = v * 10 + digit) > limit) {
            // Not a number: the rest of the token is passed over.
            while (p < end && static_cast<unsigned char>(*p) > ' ')
                ++p;
            ok = false;
            return p;
        }
    }
    ok = p != first;
    if (ok)
        value = negative ? static_cast<int>(-static_cast<long long>(v)) : static_cast<int>(v);
    return p;
}

// Parses a decimal integer with optional sign; false when it is not one.
inline bool parseint(std::string_view text, int& value)
{
    const char* end = text.data() + text.size();
    int read = 0;
    bool ok = false;
    if (scanint(text.data(), end, read, ok) != end || !ok)
        return false;
    value = read;
    return true;
}

