/*
 * Runs the game without windows, from argument list to exit code. The arguments become options,
 * the world is built as for a new game, a play file may act on it, and then the autoplayer, the
 * story player or plain turn ends drive it before the final state is printed. The dialog port
 * takes the place of the windows: it prints what the game shows with the game date and answers
 * from queues or with a fixed reply. Game root, language and clock belong to the whole process, so
 * they are set before the world is built and reset after play.
 */
#include "sim/simulator.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <ostream>

#include "platform/catalog.h"
#include "platform/cmdline.h"
#include "platform/cp949.h"
#include "platform/datapath.h"
#include "platform/errors.h"
#include "platform/random.h"
#include "platform/version.h"
#include "shell/newgame.h"
#include "shell/turncycle.h"
#include "sim/autoplay.h"
#include "sim/coveragefile.h"
#include "sim/playfile.h"
#include "sim/roundtrip.h"
#include "sim/storyplay.h"
#include "world/loaders.h"
#include "world/world.h"

namespace fs = std::filesystem;

namespace {

const char* const usage
    = "usage: brimwold-sim (--random | --chr N) [--data DIR] [--play FILE] [--turns N] [--seed N] [--autoplay]\n"
      "                    [--story STYLE] [--roundtrip] [--coverage FILE] [--language CODE]\n"
      "       brimwold-sim --help | --version\n"
      "  --random    random play\n"
      "  --chr N     the playable character N (data/chrstatN.txt)\n"
      "  --data DIR  the data folder, which must be named data (default ./data)\n"
      "  --play FILE plays the actions of FILE (- for standard input) after the world is built\n"
      "  --turns N   presses of the end-turn button after the play file (default 0)\n"
      "  --seed N    fixes the clock that reseeds the random generator, so a run repeats\n"
      "  --autoplay  plays the N turns by itself: random allowed actions, then the turn end;\n"
      "              a game that ends starts anew until N turns have passed\n"
      "  --story STYLE\n"
      "              plays at most N turns by following the story: recruits, forms parties of six,\n"
      "              sends them on the story's jobs when posted and on side jobs between; STYLE is\n"
      "              envoy, fort, wars, homebody, late or eager (the order of the last chapter's envoy\n"
      "              and border fort, the other wars, one party only, each story job left two months\n"
      "              on the board, the envoy and the fort each when posted); stops once the epilogue\n"
      "              has begun\n"
      "  --roundtrip at the first turn shown of every month, saves into slot 8, loads it and saves\n"
      "              into slot 9, which must give the same files; then checks that a damaged\n"
      "              slot 10 fails to load and leaves the world as it was (uses slots 8 to 10)\n"
      "  --coverage FILE\n"
      "              records which blocks of the script files ran, one line PATH:LINE each (the file\n"
      "              below the data folder, the line of the block's [START], [onjoin] or [onend]), and\n"
      "              adds them to those FILE already holds; written at the end of the run, also after an\n"
      "              error or a game over\n"
      "  --language CODE\n"
      "              the language of the texts: ko (the game's own, the default) or one that the\n"
      "              data folder has catalogs for (en); a text without a translation stays Korean\n"
      "  --help      prints this help and the play file actions\n"
      "  --version   prints the version\n";

// The options, without a value and with one.
const std::vector<std::string> simflags = {"--random", "--autoplay", "--roundtrip"};
// The last branch of parsesimargs takes any name of this list without a branch of its own as
// --seed, so a new option here needs one there.
const std::vector<std::string> simvalued = {"--chr", "--data", "--turns", "--seed", "--play", "--coverage", "--story", "--language"};

// The play actions of the help, one a line: usage, then what it presses.
std::string helpactions()
{
    std::string text = "play file actions (one a line; PARTY is a number or a name, ADV an adventurer, CITY a city):\n";
    for (const PlayAction& action : playactiontable()) {
        std::string usage = action.usage;
        // Pads short usages to 28 columns so the descriptions line up: "end [N]" has 7 characters
        // and gets 21 blanks. The max keeps resize from cutting a longer usage.
        usage.resize(std::max<size_t>(usage.size(), 28), ' ');
        text += "  " + usage + " " + cp949toutf8(action.presses) + "\n";
    }
    return text;
}

// from_chars accepts neither a sign nor leading blanks for an unsigned type, and reports a number
// too big for 64 bits. The test of ptr refuses trailing text such as "12x", and high makes sure
// the caller's cast to a narrower type fits.
bool readnumber(const std::string& text, std::uint64_t high, std::uint64_t& value)
{
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end && !text.empty() && value <= high;
}

// The data folder and the game root that holds it; false when the folder
// is not named "data" (game file names always start there) or is missing.
bool splitdatafolder(const std::string& dir, fs::path& root, std::string& problem)
{
    // Normalizing turns "./data" into "data" but keeps a trailing slash, and "x/data/" then has an
    // empty file name; stepping to the parent path drops the slash so the name can be compared.
    fs::path folder = fs::path(dir).lexically_normal();
    if (folder.filename().empty())
        folder = folder.parent_path();
    if (folder.filename() != "data") {
        problem = "the data folder must be named data: " + dir;
        return false;
    }
    std::error_code ec;
    // The form with an error code gives false on a failure instead of throwing, so an unreadable
    // path is reported like a missing one.
    if (!fs::is_directory(folder, ec)) {
        problem = "no data folder at " + dir;
        return false;
    }
    root = folder.parent_path();
    // A plain "data" has an empty parent, which stands for the current folder.
    if (root.empty())
        root = ".";
    return true;
}

// UTF-8, with every line break written as the two characters \n.
std::string oneline(const std::string& cp949)
{
    std::string text = cp949toutf8(cp949);
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // A carriage return and line feed together count as one break, and either alone as one
        // too, so each text printed stays on a single output line whatever breaks it uses.
        if (text[i] == '\r') {
            if (i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            out += "\\n";
        } else if (text[i] == '\n') {
            out += "\\n";
        } else {
            out += text[i];
        }
    }
    return out;
}

// The breaks put in here come out as \n when print passes the text through oneline.
std::string joinlines(const std::vector<std::string>& lines)
{
    std::string text;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i > 0)
            text += "\n";
        text += lines[i];
    }
    return text;
}

// Builds the world as the new game window does, the first game and every
// new game after a game over alike.
void buildworld(const SimOptions& options)
{
    beginnewgame();
    // The main map window loads the city list when it is shown.
    loadcitylist();
    // chr is read only when random is false; parsesimargs has made sure that exactly one of the
    // two was given.
    if (options.random)
        createrandom();
    else
        createchosen(options.chr);
}

// Once the main character has died the map is closed: no more turns.
void endturns(int turns, const std::function<void()>& afterturn)
{
    // afterturn may be empty, and calling an empty std::function throws, hence the test. It is
    // also skipped when the turn has just ended the game.
    for (int i = 0; i < turns && !gameover; ++i) {
        endturn();
        if (afterturn && !gameover)
            afterturn();
    }
}

// The round trip of --roundtrip, at the first turn the player sees of each
// month (one press may pass many turns while the main character is away):
// each difference is an error line. Counts the checks made.
void checkroundtrip(SimDialogs& port, int& checks, int& lastmonth)
{
    // Year and month make one running number, so the same month of the next year counts as a new
    // one. A press that passes several months leads to one check, not one for each month.
    int thismonth = year * monthsperyear + month;
    if (thismonth == lastmonth)
        return;
    lastmonth = thismonth;
    ++checks;
    for (const std::string& problem : saveroundtrip(8, 9, 10))
        port.error("ROUNDTRIP " + problem);
}

} // namespace

// The parts are not padded with zeros, so these dates do not sort as text.
std::string simdate()
{
    return std::to_string(year) + "-" + std::to_string(month) + "-" + std::to_string(week) + "-" + std::to_string(turn);
}

bool parsesimargs(const std::vector<std::string>& args, SimOptions& options, std::string& problem)
{
    // 0 is an allowed character number, so options.chr alone cannot tell whether --chr was given.
    bool chosen = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // The conditional yields the option member itself, which is then set. Its last case takes
        // every flag not named before it, so a new flag needs its own case.
        if (std::find(simflags.begin(), simflags.end(), arg) != simflags.end()) {
            (arg == "--random" ? options.random : arg == "--autoplay" ? options.autoplay : options.roundtrip) = true;
            continue;
        }
        if (std::find(simvalued.begin(), simvalued.end(), arg) == simvalued.end()) {
            problem = "unknown argument " + arg;
            return false;
        }
        if (i + 1 >= args.size()) {
            problem = arg + " needs a value";
            return false;
        }
        // The next argument is the value whatever it looks like: "--play --seed" names a file
        // called --seed. An option given twice keeps its last value.
        const std::string& value = args[++i];
        std::uint64_t number = 0;
        if (arg == "--data") {
            options.data = value;
        } else if (arg == "--play") {
            options.play = value;
        } else if (arg == "--coverage") {
            options.coverage = value;
        } else if (arg == "--language") {
            options.language = value;
        } else if (arg == "--story") {
            // Used only to test the name; the text is stored and turned into a style again in
            // runsim.
            StoryStyle style;
            if (!storystylenamed(value, style)) {
                problem = std::string("--story needs a style, ") + storystylewords + ": " + value;
                return false;
            }
            options.story = value;
        } else if (arg == "--chr") {
            if (!readnumber(value, INT16_MAX, number)) {
                problem = "--chr needs a character number 0.." + std::to_string(INT16_MAX) + ": " + value;
                return false;
            }
            options.chr = static_cast<int>(number);
            chosen = true;
        } else if (arg == "--turns") {
            // The bound is what lets the value be cast to int without overflow.
            if (!readnumber(value, INT32_MAX, number)) {
                problem = "--turns needs a number 0 or more: " + value;
                return false;
            }
            options.turns = static_cast<int>(number);
        } else {
            if (!readnumber(value, UINT32_MAX, number)) {
                problem = "--seed needs a number 0.." + std::to_string(UINT32_MAX) + ": " + value;
                return false;
            }
            options.seed = static_cast<std::uint32_t>(number);
        }
    }
    // Equal means that both were given or neither was.
    if (options.random == chosen) {
        problem = "give either --random or --chr N";
        return false;
    }
    if (options.autoplay && !options.story.empty()) {
        problem = "give either --autoplay or --story, not both";
        return false;
    }
    return true;
}

// Gives every event the form date, kind, text. An empty text leaves out the separating blank as
// well.
void SimDialogs::print(const char* kind, const std::string& text)
{
    out_ << simdate() << ' ' << kind;
    if (!text.empty())
        out_ << ' ' << oneline(text);
    out_ << '\n';
}

void SimDialogs::message(const std::string& text) { print("MSG", text); }

// Nobody is there to answer, so the question is recorded and taken as yes; caution does the same.
bool SimDialogs::confirm(const std::string& text)
{
    print("ASK", text);
    return true;
}

bool SimDialogs::caution(const std::string& text)
{
    print("CAUTION", text);
    return true;
}

void SimDialogs::notice(const std::string& text) { print("NOTICE", text); }
void SimDialogs::upgraded(const std::string& text) { print("UPGRADED", text); }

std::string SimDialogs::input(const std::string&, const std::string& prompt, const std::string& initial)
{
    print("INPUT", prompt);
    // Queued answers are used in the order they were added. With none left, the box's starting
    // text is returned, as if the player had confirmed it unchanged.
    if (inputs.empty())
        return initial;
    std::string answer = inputs.front();
    inputs.pop_front();
    return answer;
}

int SimDialogs::pick(const std::vector<std::string>& lines)
{
    print("PICK", joinlines(lines));
    // -1 is no line, the answer when nothing was queued. A queued line is not compared with the
    // size of the list, so whoever queues it must have counted it on the same list.
    if (picks.empty())
        return -1;
    int line = picks.front();
    picks.pop_front();
    return line;
}

void SimDialogs::announce(const std::string&, int, const std::vector<std::string>& lines)
{
    print("ANNOUNCE", joinlines(lines));
}

void SimDialogs::talk(const std::string& speaker, const std::vector<std::string>& lines)
{
    print("TALK", speaker + ": " + joinlines(lines));
}

void SimDialogs::error(const std::string& text)
{
    // The mark is never taken back here: play may go on, but the run still ends with exit code 1.
    erred_ = true;
    print("ERROR", text);
}

// Windows that the rules layer opens by name are closed at once.
int SimDialogs::showmodal(const std::string&) { return 0; }

void SimDialogs::refreshstatus() {}

void printstate(std::ostream& out)
{
    out << "STATE date " << simdate() << '\n';
    out << "STATE gold " << gold << '\n';
    // A curcity outside the table still prints its number, with an empty name.
    std::string cityname = CityTable<std::string>::inrange(curcity) ? citynames[curcity] : "";
    out << "STATE city " << curcity << ' ' << cp949toutf8(cityname) << '\n';
    out << "STATE fame " << fame[1] << ' ' << fame[2] << ' ' << fame[3] << '\n';

    out << "STATE members " << countmembers() << '\n';

    out << "STATE branches";
    for (int c = 1; c <= maxcities; ++c)
        if (branches[c])
            out << ' ' << c;
    out << '\n';

    // Only the numbers of set switches are listed, and below only variables other than 0. The
    // labels are printed even when nothing follows, so the states of two runs can be compared line
    // by line.
    out << "STATE switches";
    for (int k = 1; k <= maxswitches; ++k)
        if (switches[k])
            out << ' ' << k;
    out << '\n';

    out << "STATE vars";
    for (int k = 1; k <= maxswitches; ++k)
        if (vars[k] != 0)
            out << ' ' << k << '=' << vars[k];
    out << '\n';
}

// Returns 0 for a run without trouble, 1 after an error, 2 for bad arguments or input files and 3
// when actions were refused. An error outranks refusals. Help and version requests return what
// answercommandline gives.
int runsim(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    SimOptions options;
    std::string problem;
    fs::path root;
    CommandLine line{"brimwold-sim", BRIM_VERSION, usage, helpactions(), simflags, simvalued};
    if (std::optional<int> answered = answercommandline(line, args, out, err))
        return *answered;
    // The folder is looked at only when the arguments were good, so problem holds the first
    // failure.
    if (!parsesimargs(args, options, problem) || !splitdatafolder(options.data, root, problem)) {
        err << "brimwold-sim: " << problem << '\n' << usage;
        return 2;
    }

    // The blocks of earlier runs, read first so a file that holds no coverage
    // is refused before anything is played, never overwritten.
    Coverage blocks;
    if (!options.coverage.empty() && !readcoverage(options.coverage, blocks, problem)) {
        err << "brimwold-sim: " << problem << '\n' << usage;
        return 2;
    }

    fs::path oldroot = gameroot();
    // Set before the languages are listed, because the ones on offer depend on the catalogs in the
    // data folder.
    setgameroot(root);
    const std::vector<std::string> languages = availablelanguages();
    if (std::find(languages.begin(), languages.end(), options.language) == languages.end()) {
        setgameroot(oldroot);
        err << "brimwold-sim: --language needs one of";
        for (const std::string& code : languages)
            err << ' ' << code;
        err << ": " << options.language << '\n' << usage;
        return 2;
    }
    try {
        setlanguage(options.language);
    } catch (const std::exception& e) {
        setgameroot(oldroot);
        err << "brimwold-sim: " << e.what() << '\n';
        return 1;
    }
    // The seed is optional, so --seed 0 is a fixed seed and not the same as none. The clock then
    // returns that number at every call, which makes later reseeding repeat too.
    if (options.seed) {
        std::uint32_t seed = *options.seed;
        setgameclock([seed] { return seed; });
        setrandseed(seed);
    } else {
        setgameclock({});
    }

    std::ifstream playfile;
    if (!options.play.empty() && options.play != "-") {
        // Read as binary, so line ends arrive unchanged; the play file's trimming removes the
        // carriage returns.
        playfile.open(options.play, std::ios::binary);
        if (!playfile) {
            err << "brimwold-sim: cannot read the play file " << options.play << '\n' << usage;
            return 2;
        }
    }
    // Without --play this refers to the unopened stream, which is never read because playactions
    // is then not called.
    std::istream& actions = options.play == "-" ? std::cin : playfile;
    // Begins before the world is built, so blocks that run while a new game is set up are recorded
    // as well. It is optional so that it can be ended before the coverage file is written.
    std::optional<CoverageRecorder> recorder;
    if (!options.coverage.empty())
        recorder.emplace(blocks);

    // The autoplayer's choices come from a generator of their own, seeded
    // like the game's, so a run with --seed repeats.
    std::unique_ptr<SimDialogs> ownport;
    if (options.autoplay)
        ownport = std::make_unique<AutoDialogs>(out, options.seed ? *options.seed : systemclockms());
    else
        ownport = std::make_unique<SimDialogs>(out);
    SimDialogs& port = *ownport;
    int refused = 0;
    {
        // Lives in an inner block, so the scope ends before the port it refers to is destroyed.
        DialogScope scope(port);
        try {
            buildworld(options);
            if (!options.play.empty())
                refused = playactions(actions, port, out);
            int roundtrips = 0;
            // Taken after the play file has run, so the month play stands in then is not checked;
            // the first round trip comes with the next month seen.
            int lastmonth = year * monthsperyear + month;
            // Stays empty without --roundtrip, which endturns allows for. The lambda holds
            // references to the locals above, so it must not outlive this block.
            std::function<void()> afterturn;
            if (options.roundtrip)
                afterturn = [&port, &roundtrips, &lastmonth] { checkroundtrip(port, roundtrips, lastmonth); };
            StoryStyle style;
            // The cast holds because the port was made as AutoDialogs under this same option. The
            // autoplayer gets buildworld as a callback to start a new game when one has ended.
            if (options.autoplay && !gameover)
                refused += autoplay(
                    static_cast<AutoDialogs&>(port), out, options.turns, [&options] { buildworld(options); }, afterturn)
                               .refused;
            else if (storystylenamed(options.story, style) && !gameover)
                refused += storyplay(port, out, style, options.turns).refused;
            else
                endturns(options.turns, afterturn);
            if (options.roundtrip)
                out << simdate() << " ROUNDTRIP checks=" << roundtrips << '\n';
            if (gameover)
                out << simdate() << " GAMEOVER\n";
            // Printed inside the try, so a run stopped by an exception ends with its ERROR line
            // and has no STATE lines.
            printstate(out);
            printpartystate(out);
        } catch (const std::exception& e) {
            port.error(e.what());
        }
    }
    // Ending the recorder first means that nothing adds to blocks while they are written.
    recorder.reset();
    setlanguage("ko");
    setgameroot(oldroot);
    setgameclock({});
    // Stands before the error test, so the blocks of a run that failed are kept too. A failed
    // write gives exit code 1 even when play went well.
    if (!options.coverage.empty() && !writecoverage(options.coverage, blocks, problem)) {
        err << "brimwold-sim: " << problem << '\n';
        return 1;
    }
    if (port.erred())
        return 1;
    return refused > 0 ? 3 : 0;
}
