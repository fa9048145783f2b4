#include <gtest/gtest.h>

#include <optional>
#include <sstream>

#include "platform/cmdline.h"

namespace {
// A program with a flag, an option with a value and operands; the help has
// a part after the usage that only --help prints.
const CommandLine tool{
    "tool", "9.8", "usage: tool [-q] [--out FILE] NAME...\n", "more help\n", {"-q"}, {"--out"}, true};
const CommandLine game{"game", "1.0", "usage: game [--quit]\n", "", {"--quit"}, {}, false};

struct Answer {
    std::optional<int> status;
    std::string out;
    std::string err;
};

Answer answer(const CommandLine& line, const std::vector<std::string>& args, bool qt = false)
{
    std::ostringstream out, err;
    std::optional<int> status = answercommandline(line, args, out, err, qt);
    return {status, out.str(), err.str()};
}
} // namespace

// --help and --version answer on standard output with status 0, wherever
// they stand and whatever else the line holds; the first of them wins.
TEST(CommandLine, HelpAndVersionAnswerWhereverTheyStand)
{
    struct Case {
        std::vector<std::string> args;
        std::string out;
    };
    const Case cases[] = {
        {{"--help"}, "usage: tool [-q] [--out FILE] NAME...\nmore help\n"},
        {{"--version"}, "tool 9.8\n"},
        {{"-q", "--bogus", "--version"}, "tool 9.8\n"},
        {{"--out", "x", "--help", "--version"}, "usage: tool [-q] [--out FILE] NAME...\nmore help\n"},
        {{"--version", "--help"}, "tool 9.8\n"},
    };
    for (const Case& c : cases) {
        Answer a = answer(tool, c.args);
        SCOPED_TRACE(c.args.front());
        EXPECT_EQ(a.status, 0);
        EXPECT_EQ(a.out, c.out);
        EXPECT_EQ(a.err, "");
    }
}

// What the program takes goes on to its own reading; anything else prints
// why and the usage (without the rest of the help) on standard error, and
// status 2.
TEST(CommandLine, UnknownOptionsMissingValuesAndStrayOperandsAreUsageErrors)
{
    struct Case {
        const CommandLine* line;
        std::vector<std::string> args;
        bool qt;
        std::string why; // empty: the program goes on
    };
    const Case cases[] = {
        {&tool, {}, false, ""},
        {&tool, {"-q", "--out", "-q", "a", "-", "b"}, false, ""}, // a value may look like an option
        {&tool, {"--bogus"}, false, "unknown option --bogus"},
        {&tool, {"a", "-x"}, false, "unknown option -x"},
        {&tool, {"--out"}, false, "--out needs a value"},
        {&tool, {"--out=x"}, false, "unknown option --out=x"},
        {&game, {"--quit"}, false, ""},
        {&game, {"extra"}, false, "unexpected argument extra"},
        {&game, {"-platform", "offscreen"}, false, "unknown option -platform"},
        // Qt's own options pass for the Qt programs, with their values.
        {&game, {"-platform", "offscreen", "-reverse", "--quit"}, true, ""},
        {&game, {"-style"}, true, "-style needs a value"},
        {&game, {"--platform", "xcb", "--reverse"}, true, ""}, // Qt reads both forms
        {&game, {"--platform"}, true, "--platform needs a value"},
        {&game, {"-platformx"}, true, "unknown option -platformx"},
    };
    for (const Case& c : cases) {
        std::string joined;
        for (const std::string& arg : c.args)
            joined += arg + " ";
        SCOPED_TRACE(joined);
        Answer a = answer(*c.line, c.args, c.qt);
        EXPECT_EQ(a.out, "");
        if (c.why.empty()) {
            EXPECT_EQ(a.status, std::nullopt);
            EXPECT_EQ(a.err, "");
        } else {
            EXPECT_EQ(a.status, 2);
            EXPECT_EQ(a.err, c.line->program + ": " + c.why + "\n" + c.line->usage);
        }
    }
}
