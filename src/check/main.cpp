// brimwold-check DATA: reviews a data folder without playing it and lists
// every problem as "file:line: what is wrong"; with --map it also draws the
// story map.
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "check/datacheck.h"
#include "check/storymap.h"
#include "platform/cmdline.h"
#include "platform/version.h"

// Turns the command line into one data folder, an optional map folder and a list of coverage
// files, then hands the folder to checkdata. The problems go to standard output with the summary
// line last, while complaints about usage or writing go to standard error. checkdata also fills
// the StoryFacts that writemap draws from, so the check has to run before the map is written.
extern char** environ;

namespace {
// The option names listed here and those compared in main's loop must stay in step: a name the
// loop does not know is taken as the data folder.
const CommandLine commandline{"brimwold-check", BRIM_VERSION,
    "usage: brimwold-check [--quiet] [--language CODE] [--map DIR [--coverage FILE]...] DATA\n"
    "       brimwold-check --help | --version\n"
    "Reviews a game data folder without playing it and lists every problem as\n"
    "\"file:line: what is wrong\" (\"file:line: warning: ...\" for state that is set\n"
    "and never read, or a file, quest, war or dungeon that nothing opens), then a\n"
    "summary line. Exits with 0 when the folder has no problem (warnings aside),\n"
    "1 when it has, 2 after a wrong command line.\n"
    "  DATA             a data folder named \"data\"\n"
    "  --quiet          prints only the summary line\n"
    "  --language CODE  also lists every text without a translation into CODE (en),\n"
    "                   at the file and line that hold it\n"
    "  --map DIR        also writes the story map into DIR: story.html (one page),\n"
    "                   story.dot and, when Graphviz's dot is installed, story.svg\n"
    "  --coverage FILE  a coverage file of brimwold-sim --coverage; blocks that none\n"
    "                   of the files given reached are marked on the map (repeatable)\n"
    "  --help           prints this help\n"
    "  --version        prints the version\n",
    "", {"--quiet"}, {"--map", "--coverage", "--language"}, true};

int usage(const std::string& why)
{
    std::cerr << "brimwold-check: " << why << "\n" << commandline.usage;
    return 2;
}

namespace fs = std::filesystem;

bool writefile(const fs::path& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary);
    out << text;
    // Closing before the test flushes the buffer, so a write that fails only at the end, as on a
    // full disk, is still noticed.
    out.close();
    if (!out) {
        std::cerr << "brimwold-check: cannot write " << path.string() << "\n";
        return false;
    }
    return true;
}

// Runs Graphviz's dot over the graph, without a shell; false when it is not
// installed or fails.
bool drawsvg(const fs::path& dot, const fs::path& svg)
{
    // argv points into these two strings, so they must stay alive and unchanged until the spawn
    // call has returned.
    std::string in = dot.string(), out = "-o" + svg.string();
    std::vector<char*> argv = {const_cast<char*>("dot"), const_cast<char*>("-Tsvg"), in.data(), out.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "dot", nullptr, nullptr, argv.data(), environ) != 0)
        return false;
    // A child that could not start dot may still have been spawned and then exit with 127, so only
    // a normal exit with status 0 counts as drawn.
    int status = 0;
    if (waitpid(pid, &status, 0) != pid)
        return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Returns false only when story.html or story.dot cannot be written. A missing SVG gives a message
// and still counts as success.
bool writemap(const datacheck::StoryFacts& story, const fs::path& folder, const std::vector<fs::path>& coverage)
{
    std::error_code ec;
    // The error code is not looked at: a folder that could not be made shows up as a failed write
    // just below.
    fs::create_directories(folder, ec);
    auto covered = datacheck::readcoverage(coverage);
    // nullptr keeps "no coverage given" apart from coverage files that reached no block.
    const auto* marks = coverage.empty() ? nullptr : &covered;
    if (!writefile(folder / "story.html", datacheck::storyhtml(story, marks))
        || !writefile(folder / "story.dot", datacheck::storydot(story, marks)))
        return false;
    if (!drawsvg(folder / "story.dot", folder / "story.svg"))
        std::cerr << "brimwold-check: story.svg not drawn (Graphviz's dot is missing or failed); story.dot is there\n";
    return true;
}
} // namespace

int main(int argc, char** argv)
{
    if (std::optional<int> answered = answercommandline(commandline, argc, argv))
        return *answered;
    bool quiet = false;
    std::string folder;
    std::optional<fs::path> mapfolder;
    std::vector<fs::path> coverage;
    std::string language;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--quiet")
            quiet = true;
        else if (arg == "--map")
            mapfolder = argv[++i];
        else if (arg == "--coverage")
            coverage.push_back(argv[++i]);
        else if (arg == "--language")
            language = argv[++i];
        else if (folder.empty())
            folder = arg;
        else
            return usage("one data folder only");
    }
    if (folder.empty())
        return usage("no data folder given");
    if (!coverage.empty() && !mapfolder)
        return usage("--coverage colours the map: give --map too");
    for (const auto& file : coverage)
        if (!fs::is_regular_file(file))
            return usage("coverage file '" + file.string() + "' does not exist");
    // "/x/data/" and "/x/data/." both normalise to a path that ends in a slash and so has an empty
    // filename; its parent path, "/x/data", gives the name compared below.
    fs::path data = fs::absolute(folder).lexically_normal();
    if (data.filename().empty())
        data = data.parent_path();
    std::error_code ec;
    if (!fs::is_directory(data, ec))
        return usage("'" + folder + "' is not a folder");
    if (data.filename() != "data")
        return usage("'" + folder + "' is not named \"data\", and every game file name starts there");
    // is_directory also succeeds for a folder whose entries may not be listed, so opening it here
    // finds that out before the check starts.
    fs::directory_iterator probe(data, ec);
    if (ec)
        return usage("'" + folder + "' cannot be read: " + ec.message());

    datacheck::StoryFacts story;
    auto problems = checkdata(data, &story, language);
    if (!quiet)
        for (const auto& p : problems)
            std::cout << problemline(p) << "\n";
    std::cout << problemsummary(problems) << "\n";
    // The map comes after the summary, and a failure to write it gives 1 even when the data has no
    // problem.
    if (mapfolder && !writemap(story, *mapfolder, coverage))
        return 1;
    return anyerror(problems) ? 1 : 0;
}
