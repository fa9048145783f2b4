/*
 * Makes an OutputFile fail as on a full disk, once while writing to /dev/full and once while
 * closing, through the diskfault hook, and checks that the EInOutError carries ENOSPC and the
 * file's name.
 */
#include "platform/durable.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "platform/errors.h"
#include "testutil.h"

namespace {

// The system's reason stays with the error, from the write and from the
// close alike: a full disk may say so at either.
TEST(OutputFile, AFailedWriteOrCloseKeepsTheSystemsReason)
{
    if (!std::filesystem::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full to play a full disk";
    try {
        OutputFile full("/dev/full");
        full.write("a line\r\n");
        ADD_FAILURE() << "written";
    } catch (const EInOutError& e) {
        EXPECT_EQ(e.syserror, ENOSPC);
        EXPECT_EQ(std::string(e.what()), "Write error: No space left on device (/dev/full)");
    }

    TempRoot root;
    const std::filesystem::path path = root.path() / "out.txt";
    // Only the close of this one file gets an error number; 0 lets the other calls through, so the
    // write before it succeeds.
    diskfault = [&](const char* call, const std::filesystem::path& p) {
        return std::string(call) == "close" && p == path ? ENOSPC : 0;
    };
    try {
        OutputFile out(path);
        out.write("a line\r\n");
        out.close();
        ADD_FAILURE() << "closed";
    } catch (const EInOutError& e) {
        EXPECT_EQ(e.syserror, ENOSPC);
        EXPECT_EQ(e.file, path.string());
        EXPECT_NE(std::string(e.what()).find("No space left on device"), std::string::npos) << e.what();
    }
    // The hook holds a reference to path, so it is removed before path goes out of scope.
    diskfault = nullptr;
}

} // namespace
