#pragma once
// brimwold-sim: builds a world from a data folder without windows, ends a
// number of turns as the end-turn button does, and prints every message the
// game would show, one line each, then the state of the world.
#include <cstdint>
#include <deque>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "platform/dialogs.h"

struct SimOptions {
    bool random = false;               // --random
    int chr = -1;                      // --chr N
    std::string data = "./data";       // --data DIR
    int turns = 0;                     // --turns N (presses of the end-turn button)
    std::optional<std::uint32_t> seed; // --seed N fixes the clock
    std::string play;                  // --play FILE ("-" standard input)
    bool autoplay = false;             // --autoplay: the turns play themselves
    std::string story;                 // --story STYLE: the turns follow the story
    bool roundtrip = false;            // --roundtrip: checks saves at every month's first turn
    std::string coverage;              // --coverage FILE: the script blocks that ran, merged into FILE
    std::string language = "ko";       // --language CODE: the language of the texts
};

// Reads the command line (without the program name). On a usage error
// returns false and says why in problem.
bool parsesimargs(const std::vector<std::string>& args, SimOptions& options, std::string& problem);

// Answers like a player who says Yes and OK to everything, cancels every
// list, keeps every input's default and closes story windows at once; a play
// action queues the pick and input answers it needs.
// Prints "Y-M-W-T KIND text" in UTF-8 for each event, line breaks as "\n".
class SimDialogs : public DialogPort {
public:
    explicit SimDialogs(std::ostream& out) : out_(out) {}

    bool erred() const { return erred_; }

    std::deque<int> picks;          // 0-based lines for the next pick lists
    std::deque<std::string> inputs; // CP949 answers for the next input boxes

    void message(const std::string& text) override;
    bool confirm(const std::string& text) override;
    std::string input(const std::string& caption, const std::string& prompt, const std::string& initial) override;
    int pick(const std::vector<std::string>& lines) override;
    void announce(const std::string& caption, int stop, const std::vector<std::string>& lines) override;
    void talk(const std::string& speaker, const std::vector<std::string>& lines) override;
    void error(const std::string& text) override;
    int showmodal(const std::string& window) override;
    void refreshstatus() override;
    bool caution(const std::string& text) override;
    void notice(const std::string& text) override;
    void upgraded(const std::string& text) override;

    // One line of the given kind, as every event is printed.
    void print(const char* kind, const std::string& text);

private:
    std::ostream& out_;
    bool erred_ = false;
};

// The game date as "Y-M-W-T".
std::string simdate();

// The "STATE ..." lines that describe the world after the run.
void printstate(std::ostream& out);

// The whole tool. Returns the exit code: 0 done, 1 after an error box,
// 2 for a usage error (the reason and the usage go to err), 3 when a play
// action was refused (and no error box came up). With --coverage the file is
// written however the run ends once the world was begun; a failed write
// goes to err and gives 1.
int runsim(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
