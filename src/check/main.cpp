// brimwold-check DATA: reviews a data folder without playing it and lists
// every problem as "file:line: what is wrong".
#include <filesystem>
#include <iostream>
#include <string>

#include "check/datacheck.h"

namespace {
int usage(const std::string& why)
{
    std::cerr << "brimwold-check: " << why << "\n"
              << "usage: brimwold-check [--quiet] DATA\n"
              << "  DATA is a data folder named \"data\"; --quiet prints only the summary line\n";
    return 2;
}
} // namespace

int main(int argc, char** argv)
{
    bool quiet = false;
    std::string folder;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--quiet")
            quiet = true;
        else if (arg == "-h" || arg == "--help")
            return usage("reviews a data folder");
        else if (!arg.empty() && arg[0] == '-')
            return usage("unknown option " + arg);
        else if (folder.empty())
            folder = arg;
        else
            return usage("one data folder only");
    }
    if (folder.empty())
        return usage("no data folder given");
    namespace fs = std::filesystem;
    fs::path data = fs::absolute(folder).lexically_normal();
    if (data.filename().empty())
        data = data.parent_path();
    std::error_code ec;
    if (!fs::is_directory(data, ec))
        return usage("'" + folder + "' is not a folder");
    if (data.filename() != "data")
        return usage("'" + folder + "' is not named \"data\", and every game file name starts there");
    fs::directory_iterator probe(data, ec);
    if (ec)
        return usage("'" + folder + "' cannot be read: " + ec.message());

    auto problems = checkdata(data);
    if (!quiet)
        for (const auto& p : problems)
            std::cout << problemline(p) << "\n";
    std::cout << problemsummary(problems) << "\n";
    return problems.empty() ? 0 : 1;
}
