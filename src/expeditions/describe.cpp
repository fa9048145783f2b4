/*
 * Finds the text the order window shows for a target. targetdescription has readdescriptions parse
 * the whole file, then looks for the block with the same kind, city and number. Nothing is cached,
 * so each call reads the file again if it exists, and a damaged block raises its error even when
 * another target was asked for.
 */
#include "expeditions/describe.h"

#include "expeditions/expedition.h"
#include "platform/catalog.h"
#include "platform/datapath.h"
#include "platform/errors.h"
#include "platform/textfile.h"

namespace {

struct Keyword {
    const char* line;
    int kind;
    bool city; // whose number line holds the city first
};
const Keyword keywords[] = {
    {":quest", questkind, false},
    {":search", searchkind, true},
    {":war", warkind, false},
    {":dungeon", dungeonkind, true},
};

// One line: a figure, or two figures joined by "~", the first not above the
// second; what is not raises the conversion error at the line.
DescribedRange readrange(TextFile& f, const char* what)
{
    int line = f.line();
    std::string text = readline(f);
    size_t tilde = text.find('~');
    DescribedRange r;
    // Without a tilde, substr up to npos takes the whole line, so "300" gives 300 and 300;
    // "50~145" gives 50 and 145, and "9~3" is refused.
    r.lo = strtoint(text.substr(0, tilde), f.name(), line);
    r.hi = tilde == std::string::npos ? r.lo : strtoint(text.substr(tilde + 1), f.name(), line);
    if (r.lo < 0 || r.hi < r.lo)
        throwinout(std::string(what) + " '" + text + "' is not a figure or a range low~high of figures from 0",
            f.name(), line);
    return r;
}

} // namespace

std::string rangetext(const DescribedRange& r)
{
    return r.lo == r.hi ? std::to_string(r.lo) : std::to_string(r.lo) + "~" + std::to_string(r.hi);
}

const std::vector<std::string>& dangerwords()
{
    static const std::vector<std::string> words = {"낮음", "보통", "높음", "매우 높음"};
    return words;
}

std::vector<TargetDescription> readdescriptions(const std::filesystem::path& path)
{
    TextFile f(path);
    std::vector<TargetDescription> found;
    while (!endoffile(f)) {
        // The line number is taken before reading, because reading moves f.line() on and d.line
        // must name the keyword's own line.
        int line = f.line();
        std::string text = readline(f);
        const Keyword* keyword = nullptr;
        for (const Keyword& k : keywords)
            if (text == k.line)
                keyword = &k;
        if (!keyword)
            continue;
        TargetDescription d;
        d.kind = keyword->kind;
        d.line = line;
        if (keyword->city)
            d.city = readnumber(f);
        d.k = readnumber(f);
        // Leaves the number line, so that the next readline returns the description.
        nextline(f);
        int textline = f.line();
        d.text = content(readline(f));
        if (d.text.empty())
            throwinout(std::string(keyword->line) + ": the description line is empty", f.name(), textline);
        d.rewardline = f.line();
        d.reward = readrange(f, "reward");
        int dangerline = f.line();
        d.danger = readline(f);
        bool known = false;
        for (const std::string& word : dangerwords())
            known = known || d.danger == word;
        if (!known)
            throwinout("danger '" + d.danger + "' is none of 낮음, 보통, 높음, 매우 높음", f.name(), dangerline);
        d.length = readrange(f, "length");
        int partyline = f.line();
        d.party = readintline(f);
        if (d.party < 1)
            throwinout("party size " + std::to_string(d.party) + " is below 1", f.name(), partyline);
        found.push_back(d);
    }
    return found;
}

std::string targetdescription(int kind, int city, int k)
{
    if (!datafileexists(describefile))
        return "";
    // Quests and wars are not tied to a city, so their blocks keep city 0 and are looked up under
    // it: quest 3 asked for in city 5 matches the block with city 0 and k 3.
    int keycity = kind == searchkind || kind == dungeonkind ? city : 0;
    // The first matching block wins if the file describes a target twice.
    for (const TargetDescription& d : readdescriptions(datafile(describefile)))
        if (d.kind == kind && d.city == keycity && d.k == k)
            return fill(tx("%1\n보상 %2 GP, 위험 %3, %4턴, 권장 %5명"),
                {d.text, rangetext(d.reward), content(d.danger), rangetext(d.length), std::to_string(d.party)});
    return "";
}
