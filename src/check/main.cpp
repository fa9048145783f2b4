// brimwold-check DATA: reviews a data folder without playing it and lists
// every problem as "file:line: what is wrong".
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

#include "check/datacheck.h"
#include "platform/cmdline.h"
#include "platform/version.h"

namespace {
const CommandLine commandline{"brimwold-check", BRIM_VERSION,
    "usage: brimwold-check [--quiet] DATA\n"
    "       brimwold-check --help | --version\n"
    "Reviews a game data folder without playing it and lists every problem as\n"
    "\"file:line: what is wrong\", then a summary line. Exits with 0 when the folder\n"
    "has no problem, 1 when it has, 2 after a wrong command line.\n"
    "  DATA        a data folder named \"data\"\n"
    "  --quiet     prints only the summary line\n"
    "  --help      prints this help\n"
    "  --version   prints the version\n",
    "", {"--quiet"}, {}, true};

int usage(const std::string& why)
{
    std::cerr << "brimwold-check: " << why << "\n" << commandline.usage;
    return 2;
}
} // namespace

int main(int argc, char** argv)
{
    // A value here is the exit code of a command line that has been answered already, so no folder
    // is looked at.
    if (std::optional<int> answered = answercommandline(commandline, argc, argv))
        return *answered;
    bool quiet = false;
    std::string folder;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--quiet")
            quiet = true;
        else if (folder.empty())
            folder = arg;
        else
            return usage("one data folder only");
    }
    if (folder.empty())
        return usage("no data folder given");
    namespace fs = std::filesystem;
    // "game/data/" has an empty last part after normalising; its parent is "game/data", so that
    // the name test below sees "data".
    fs::path data = fs::absolute(folder).lexically_normal();
    if (data.filename().empty())
        data = data.parent_path();
    // The error_code form makes a path that does not exist give false instead of an exception, and
    // so exit code 2.
    std::error_code ec;
    if (!fs::is_directory(data, ec))
        return usage("'" + folder + "' is not a folder");
    if (data.filename() != "data")
        return usage("'" + folder + "' is not named \"data\", and every game file name starts there");
    // The walk in checkdata ends at an error without reporting it, so a folder that cannot be
    // listed has to be turned away here.
    fs::directory_iterator probe(data, ec);
    if (ec)
        return usage("'" + folder + "' cannot be read: " + ec.message());

    auto problems = checkdata(data);
    if (!quiet)
        for (const auto& p : problems)
            std::cout << problemline(p) << "\n";
    // Printed with --quiet too. Findings go to standard output and usage errors to the error
    // stream, so the two can be kept apart.
    std::cout << problemsummary(problems) << "\n";
    return problems.empty() ? 0 : 1;
}
