#pragma once
// The file name of a picture drawn at `times` its size: "map.jpg" at 2 is
// "map@2x.jpg" (the mark goes before the last dot of the file's own name).
#include <string>

inline std::string scaledname(std::string name, int times)
{
    if (times <= 1)
        return name;
    size_t dot = name.rfind('.');
    if (dot == std::string::npos || name.find('/', dot) != std::string::npos)
        dot = name.size();
    name.insert(dot, "@" + std::to_string(times) + "x");
    return name;
}
