// Play files: a new game of character 0 in the small world, then the fuzzed
// text as brimwold-sim plays it, its actions drawn from the play action table. The play step shows an error box for
// each action that fails; the harness checks there that only an input/output or conversion error ever reached it.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <ostream>
#include <sstream>
#include <streambuf>
#include <string>

#include "fuzzground.h"
#include "platform/dialogs.h"
#include "platform/durable.h"
#include "platform/errors.h"
#include "shell/newgame.h"
#include "sim/playfile.h"
#include "sim/simulator.h"
#include "world/loaders.h"
#include "world/world.h"

namespace {

class NullBuffer : public std::streambuf {
protected:
    int overflow(int c) override { return c; }
};

// The simulator's port, with an error box that stops the run when the
// error it shows is not one of the two reader errors.
class CheckedDialogs : public SimDialogs {
public:
    using SimDialogs::SimDialogs;
    void error(const std::string& text) override
    {
        if (std::exception_ptr current = std::current_exception()) {
            try {
                std::rethrow_exception(current);
            } catch (const EInOutError&) {
            } catch (const EConvertError&) {
            } catch (const std::exception& e) {
                std::fprintf(stderr, "fuzz: play action failed with %s: %s\n", typeid(e).name(), e.what());
                std::abort();
            }
        }
        SimDialogs::error(text);
    }
};

// A line that starts with a control byte gets the word of the play action
// that the byte picks from the table, so every action is reached without the
// fuzzer having to spell its word; the rest of the line is its arguments.
std::string withactions(const std::string& text)
{
    const auto& table = playactiontable();
    std::string out;
    bool linestart = true;
    for (char c : text) {
        auto byte = static_cast<unsigned char>(c);
        if (linestart && byte < 0x20 && c != '\n' && c != '\r' && c != '\t') {
            out += table[byte % table.size()].word;
            out += ' ';
        } else {
            out += c;
        }
        linestart = c == '\n';
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto& root = fuzzroot();
    freshtables(size > 0 ? data[0] : 0);
    NullBuffer nothing;
    std::ostream out(&nothing);
    CheckedDialogs port(out);
    DialogScope scope(port);
    std::istringstream actions(withactions(std::string(reinterpret_cast<const char*>(data), size)));
    readerfails([&] {
        clearworld();
        loadcitylist();
        createchosen(0);
        playactions(actions, port, out);
    });
    // Saves made by the play go, so that every input starts alike; a
    // replaced game still being removed is gone first.
    finishremovals();
    std::error_code ec;
    std::filesystem::remove_all(root / "data" / "save", ec);
    return 0;
}
