/*
 * Builds the error messages and throws the two file error types, each keeping reason, file and
 * line apart. strtoint leaves the digits to parseint.
 */
#include "platform/errors.h"

#include <climits>
#include <cstring>

std::string wherestr(const std::string& what, const std::string& file, int line)
{
    if (file.empty())
        return what;
    if (line <= 0)
        return what + " (" + file + ")";
    return what + " (" + file + ", line " + std::to_string(line) + ")";
}

void throwconvert(const std::string& text, const std::string& file, int line)
{
    throw EConvertError("'" + text + "' is not a valid integer value", file, line);
}

void throwinout(const std::string& what, const std::string& file, int line) { throw EInOutError(what, file, line); }

void throwsystem(const std::string& what, const std::string& file, int syserror)
{
    throw EInOutError(what + ": " + std::strerror(syserror), file, 0, syserror);
}

int strtoint(std::string_view text, const std::string& file, int line)
{
    // Only leading spaces are skipped: "  12" gives 12, while "12 " throws. Blank text must be
    // caught before substr, which would throw its own exception on npos.
    size_t start = text.find_first_not_of(' ');
    int value = 0;
    if (start == std::string_view::npos || !parseint(text.substr(start), value))
        throwconvert(std::string(text), file, line);
    return value;
}
