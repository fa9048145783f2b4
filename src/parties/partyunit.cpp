/*
 * Holds one party's state and moves it to and from a text file. formation stores member places,
 * not adventurer numbers, so addmember and removemember change both arrays together. setonadven
 * and startmove also write the away flag into the members' own records. The file has no field
 * names: writeparty and readparty must keep the same order of lines.
 */
#include "parties/partyunit.h"

#include "platform/textfile.h"
#include "world/world.h"

const char* const noname = "파티명 없음";

namespace {

constexpr int places = 9;

// "FALSE" is read back as false simply because it is not the word "true".
const char* flagword(bool flag) { return flag ? "true" : "FALSE"; }

// Only the exact word "true" sets a flag; "TRUE", "True" and the rest clear it.
bool readflagfield(TextFile& f) { return f.readlineis("true"); }

} // namespace

TParty::TParty() : name(noname) {}

void TParty::disband()
{
    // Only this object is reset; the members' own away flags are not touched.
    inuse = false;
    onadven = false;
    moving = false;
    moveturns = 0;
    movedest = 0;
    city = 0;
    item = 0;
    leader = 0;
    members.fill(0);
    formation.fill(0);
    name = noname;
    advtype = 0;
    advfile.clear();
    advcount = 0;
}

bool TParty::ismember(int adv) const
{
    // Asked for 0, this answers true while a place is empty, so addmember turns 0 away.
    for (int p = 1; p <= places; ++p)
        if (members[p] == adv)
            return true;
    return false;
}

int TParty::addmember(int adv)
{
    if (ismember(adv))
        return -1;
    int place = 0;
    // Counting down and overwriting leaves the lowest free place: with 1 and 3 taken, the last hit
    // is 2. The cell is found the same way.
    for (int p = places; p >= 1; --p)
        if (members[p] == 0)
            place = p;
    int cell = 0;
    for (int c = places; c >= 1; --c)
        if (formation[c] == 0)
            cell = c;
    // Both must be found before either array is written, so a refusal changes nothing.
    if (place == 0 || cell == 0)
        return -1;
    members[place] = adv;
    formation[cell] = place;
    return place;
}

int TParty::removemember(int adv)
{
    bool found = false;
    for (int p = 1; p <= places; ++p) {
        if (members[p] != adv)
            continue;
        // A cell still holding the place would pass to the next member who gets that place, who
        // would then stand on two cells.
        for (int c = 1; c <= places; ++c)
            if (formation[c] == p)
                formation[c] = 0;
        members[p] = 0;
        found = true;
    }
    return found ? 1 : -1;
}

int TParty::membercount() const
{
    int count = 0;
    for (int p = 1; p <= places; ++p)
        if (members[p] != 0)
            ++count;
    return count;
}

int TParty::cellof(int place) const
{
    // Without this test, place 0 would match an empty cell.
    if (place < 1 || place > places)
        return -1;
    for (int c = places; c >= 1; --c)
        if (formation[c] == place)
            return c;
    return -1;
}

void TParty::setonadven(bool flag)
{
    onadven = flag;
    for (int p = 1; p <= places; ++p)
        if (members[p] != 0)
            adv(members[p]).onadven = flag ? 1 : 0;
}

void TParty::startmove(int time, int destination)
{
    // The party's own onadven stays as it is; moving marks the journey, and either flag locks the
    // party.
    moving = true;
    moveturns = time;
    movedest = destination;
    for (int p = 1; p <= places; ++p)
        if (members[p] != 0)
            adv(members[p]).onadven = 1;
}

void TParty::writeparty(const std::filesystem::path& path) const
{
    TextWriter w(path);
    // Nine places, nine cells and the eighteen values after them make up the 36 lines.
    for (int p = 1; p <= places; ++p)
        w.writeint(members[p]);
    for (int c = 1; c <= places; ++c)
        w.writeint(formation[c]);
    w.writeint(city);
    w.writeline(flagword(inuse));
    w.writeline(flagword(onadven));
    w.writeint(advtype);
    w.writeline(advfile);
    w.writeint(advcount);
    w.writeline(flagword(moving));
    w.writeint(moveturns);
    w.writeint(movedest);
    w.writeint(advgold);
    w.writeint(advrisk);
    w.writeint(advlevel);
    w.writeline(flagword(advok));
    w.writeint(item);
    w.writeint(dgcity);
    w.writeint(dgnum);
    w.writeint(leader);
    w.writeline(name);
    w.close();
}

// Values are taken as they stand: a bad adventurer number or city only fails
// when a world table is indexed with it.
void TParty::readparty(const std::filesystem::path& path)
{
    TextFile f(path);
    readparty(f);
}

void TParty::readparty(TextFile& f)
{
    for (int p = 1; p <= places; ++p)
        members[p] = readnumberline(f);
    for (int c = 1; c <= places; ++c)
        formation[c] = readnumberline(f);
    city = readnumberline(f);
    inuse = readflagfield(f);
    onadven = readflagfield(f);
    advtype = readnumberline(f);
    // An empty advfile still takes up its line, which keeps the values after it in step.
    f.readline(advfile);
    advcount = readnumberline(f);
    moving = readflagfield(f);
    moveturns = readnumberline(f);
    movedest = readnumberline(f);
    advgold = readnumberline(f);
    advrisk = readnumberline(f);
    advlevel = readnumberline(f);
    advok = readflagfield(f);
    item = readnumberline(f);
    dgcity = readnumberline(f);
    dgnum = readnumberline(f);
    leader = readnumberline(f);
    f.readline(name);
}
