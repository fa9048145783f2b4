#pragma once
// CP949 <-> UTF-8, for the edges where text leaves or enters the game:
// the windows, the simulator's output and the data staging tool.
#include <string>

// Bytes that are not valid CP949 become U+FFFD, so display never fails.
std::string cp949toutf8(const std::string& cp949);

// Converts UTF-8 to CP949. Returns false and names the first character that
// CP949 cannot hold in bad (as UTF-8) when the text does not fit.
bool utf8tocp949(const std::string& utf8, std::string& cp949, std::string* bad = nullptr);
