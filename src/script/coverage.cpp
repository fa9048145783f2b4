/*
 * Finds block markers in script files and holds the hook told of blocks that run.
 */
#include "script/coverage.h"

#include "platform/textfile.h"

std::function<void(const std::string& file, int line)> onblockbegin;

int readtomarker(const std::string& marker, TextFile& f)
{
    while (!endoffile(f)) {
        int line = f.line();
        if (f.readlineis(marker))
            return line;
    }
    return 0;
}
