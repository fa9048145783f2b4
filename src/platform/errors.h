#pragma once
// The two failures of the text-file layer. Messages are CP949 byte strings
// that name the file and, where one is known, the line.
#include <stdexcept>
#include <string>

// A file that cannot be opened, created, read or written, an unreadable
// number token, or an index outside its table.
class EInOutError : public std::runtime_error {
public:
    explicit EInOutError(const std::string& message) : std::runtime_error(message) {}
};

// A line that must hold a decimal integer and does not.
class EConvertError : public std::runtime_error {
public:
    explicit EConvertError(const std::string& message) : std::runtime_error(message) {}
};

// Builds "<what> (<file>, line <n>)"; line 0 leaves the line out.
std::string wherestr(const std::string& what, const std::string& file, int line);

// "'text' is not a valid integer value (file, line n)".
[[noreturn]] void throwconvert(const std::string& text, const std::string& file, int line);
[[noreturn]] void throwinout(const std::string& what, const std::string& file, int line = 0);

// Converts a whole line to an integer: leading blanks are allowed, anything
// after the digits is an error, so is a value outside 32 bits.
int strtoint(const std::string& text, const std::string& file, int line);

// Parses a decimal integer with optional sign; false when it is not one.
bool parseint(const std::string& text, int& value);
