/*
 * Checks a program's arguments before the program reads them itself. One pass looks for --help or
 * --version; a second goes left to right and stops at the first argument the program cannot take.
 * The result is an exit status, or nothing when the program should go on.
 */
#include "platform/cmdline.h"

#include <algorithm>
#include <iostream>

namespace {

bool listed(const std::vector<std::string>& names, const std::string& arg)
{
    return std::find(names.begin(), names.end(), arg) != names.end();
}

// The options that QApplication takes out of the command line itself, with a
// value and without. A player may pass them, for example "-platform offscreen";
// Qt reads "--platform" the same way.
const std::vector<std::string> qtvalued
    = {"-platform", "-platformpluginpath", "-platformtheme", "-plugin", "-qwindowgeometry", "-qwindowicon",
        "-qwindowtitle", "-session", "-style", "-stylesheet", "-display", "-geometry", "-name", "-title"};
const std::vector<std::string> qtflags = {"-reverse", "-widgetcount", "-nograb", "-dograb", "-sync"};

int wrong(const CommandLine& line, const std::string& why, std::ostream& err)
{
    err << line.program << ": " << why << '\n' << line.usage;
    return 2;
}

} // namespace

std::optional<int> answercommandline(
    const CommandLine& line, const std::vector<std::string>& args, std::ostream& out, std::ostream& err, bool qtoptions)
{
    // Searching the whole line first lets --help win even after an unknown option or where an
    // option's value would stand.
    for (const std::string& arg : args) {
        if (arg == "--help") {
            out << line.usage << line.more;
            return 0;
        }
        if (arg == "--version") {
            out << line.program << ' ' << line.version << '\n';
            return 0;
        }
    }
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // A lone "-" or an empty argument counts as an operand.
        bool option = arg.size() > 1 && arg[0] == '-';
        if (!option) {
            if (!line.operands)
                return wrong(line, "unexpected argument " + arg, err);
            continue;
        }
        // Only the Qt lookup drops a dash: "--platform" matches "-platform", while the program's
        // own options must match exactly as written.
        std::string qtname = arg.compare(0, 2, "--") == 0 ? arg.substr(1) : arg;
        bool takesvalue = listed(line.valued, arg) || (qtoptions && listed(qtvalued, qtname));
        if (takesvalue) {
            if (i + 1 >= args.size())
                return wrong(line, arg + " needs a value", err);
            // The value is skipped unchecked, so one that begins with a dash is not rejected as an
            // unknown option.
            ++i;
            continue;
        }
        if (!listed(line.flags, arg) && !(qtoptions && listed(qtflags, qtname)))
            return wrong(line, "unknown option " + arg, err);
    }
    return std::nullopt;
}

std::optional<int> answercommandline(const CommandLine& line, int argc, char** argv, bool qtoptions)
{
    std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + std::max(argc, 1));
    return answercommandline(line, args, std::cout, std::cerr, qtoptions);
}
