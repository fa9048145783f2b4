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

bool parseint(const std::string& text, int& value)
{
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    if (i == text.size())
        return false;
    long long v = 0;
    for (; i < text.size(); ++i) {
        char c = text[i];
        if (c < '0' || c > '9')
            return false;
        v = v * 10 + (c - '0');
        if (v > static_cast<long long>(INT_MAX) + 1)
            return false;
    }
    if (negative)
        v = -v;
    if (v > INT_MAX || v < INT_MIN)
        return false;
    value = static_cast<int>(v);
    return true;
}

int strtoint(const std::string& text, const std::string& file, int line)
{
    size_t start = text.find_first_not_of(' ');
    int value = 0;
    if (start == std::string::npos || !parseint(text.substr(start), value))
        throwconvert(text, file, line);
    return value;
}
