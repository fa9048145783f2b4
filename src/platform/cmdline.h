#pragma once
// The command-line manners every program shares: --help prints the usage on
// standard output, --version the program's name and version, and an option
// the program does not know prints the usage on standard error and stops the
// program with status 2.
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

struct CommandLine {
    std::string program;             // the name in messages, e.g. "brimwold-check"
    std::string version;             // the project's version
    std::string usage;               // the usage lines, then the options: --help and errors print it
    std::string more;                // what --help prints after the usage
    std::vector<std::string> flags;  // the program's own options without a value
    std::vector<std::string> valued; // the program's own options that take the next argument
    bool operands = false;           // whether it takes arguments that are not options
};

// Answers --help or --version, wherever it stands on the line (the first of
// them wins), with status 0. Otherwise an option that is neither listed nor
// Qt's (when qtoptions is set), an option without its value, or an operand
// the program does not take gets the usage on err and status 2. Returns
// nothing when the program should go on and read its arguments itself.
std::optional<int> answercommandline(const CommandLine& line, const std::vector<std::string>& args, std::ostream& out,
    std::ostream& err, bool qtoptions = false);

// The same over main's arguments.
std::optional<int> answercommandline(const CommandLine& line, int argc, char** argv, bool qtoptions = false);
