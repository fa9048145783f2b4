// Test entry for window tests: one application object for the whole run,
// on the offscreen platform so that no display is needed.
#include <gtest/gtest.h>

#include "platform/qt/application.h"

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    BrimApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
