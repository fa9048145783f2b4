// Writes the title tune as a Standard MIDI File (format 1): a calm piece in
// A minor for piano melody over piano arpeggios, a soft string pad with a
// cello underneath, and celesta drops like rain. About 82 seconds; the title
// window loops it. Usage: make_title_tune <output.mid>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int kQuarter = 480; // ticks per quarter note
constexpr int kEighth = kQuarter / 2;
constexpr int kSixteenth = kQuarter / 4;
constexpr int kBar = kQuarter * 4;

// General MIDI programs and the channel each part plays on.
constexpr int kPiano = 0, kCelesta = 8, kCello = 42, kSlowStrings = 49;
constexpr int kMelodyChannel = 0, kArpChannel = 1, kPadChannel = 2, kCelloChannel = 3, kRainChannel = 4;

// One chord per bar, or two "name:eighths" halves. 25 bars: intro, theme,
// a brighter middle, the theme again, and a slowing close.
const char* const kChords = "Am | Fmaj7 |"
                            " Am | F | C | G | Am | Dm | Esus4:4 E:4 | Am |"
                            " F | G | Em | Am | Dm | G | C | E7 |"
                            " Am | F | Dm:4 E7:4 | Am |"
                            " F | Am | Am";

// The piano melody, "pitch:eighths" per note, R for a rest.
const char* const kMelody = "R:8 | R:8 |"
                            " E5:2 A4:1 B4:1 C5:2 B4:1 A4:1 | C5:3 B4:1 A4:4 | G4:2 C5:1 D5:1 E5:2 D5:1 C5:1 |"
                            " D5:3 C5:1 B4:2 G4:2 | A4:2 E5:2 A5:3 G5:1 | F5:3 E5:1 D5:2 A4:2 |"
                            " C5:1 B4:1 A4:2 G#4:4 | A4:8 |"
                            " R:2 A5:1 G5:1 F5:2 E5:1 F5:1 | G5:3 F5:1 D5:4 | B4:2 E5:1 G5:1 B5:3 A5:1 |"
                            " A5:4 E5:2 C5:2 | D5:2 F5:1 A5:1 D6:3 C6:1 | B5:3 A5:1 G5:2 D5:2 |"
                            " E5:2 G5:2 C6:3 B5:1 | B5:4 G#5:2 D5:2 |"
                            " E5:2 A4:1 B4:1 C5:2 B4:1 A4:1 | C5:3 D5:1 E5:2 F5:2 | F5:2 D5:2 B4:2 G#4:2 | A4:8 |"
                            " R:2 E5:2 D5:2 C5:1 B4:1 | A4:8 | R:8";

// Bars (from 0) where the tempo changes, and the new tempo in beats per minute.
struct TempoMark {
    int bar;
    int bpm;
};
const TempoMark kTempo[] = {{0, 74}, {23, 68}, {24, 60}};

// Raindrops per bar, thin in the intro and the close, busier in the middle.
int raindrops(int bar, int bars)
{
    if (bar < 2 || bar >= bars - 3)
        return 3;
    return bar >= 10 && bar < 18 ? 4 : 2;
}

// A fixed generator so every build writes the same file.
class Dice {
public:
    int roll(int n)
    {
        seed_ = seed_ * 1103515245u + 12345u;
        return static_cast<int>((seed_ >> 16) % static_cast<unsigned>(n));
    }
    int between(int low, int high) { return low + roll(high - low + 1); }

private:
    uint32_t seed_ = 20240611u;
};

struct Event {
    int tick;
    int order; // at one tick: meta and controllers, then note-offs, then note-ons
    std::vector<uint8_t> bytes;
};

class Track {
public:
    void meta(int tick, uint8_t type, const std::vector<uint8_t>& data)
    {
        std::vector<uint8_t> bytes{0xFF, type};
        putlength(bytes, static_cast<uint32_t>(data.size()));
        bytes.insert(bytes.end(), data.begin(), data.end());
        events_.push_back({tick, 0, bytes});
    }
    void text(int tick, uint8_t type, const std::string& s)
    {
        meta(tick, type, std::vector<uint8_t>(s.begin(), s.end()));
    }
    void controller(int tick, int channel, int number, int value)
    {
        events_.push_back({tick, 0, {uint8_t(0xB0 | channel), uint8_t(number), uint8_t(value)}});
    }
    void program(int tick, int channel, int program)
    {
        events_.push_back({tick, 0, {uint8_t(0xC0 | channel), uint8_t(program)}});
    }
    void note(int tick, int length, int channel, int pitch, int velocity)
    {
        velocity = std::clamp(velocity, 1, 127);
        events_.push_back({tick, 2, {uint8_t(0x90 | channel), uint8_t(pitch), uint8_t(velocity)}});
        events_.push_back({tick + length, 1, {uint8_t(0x80 | channel), uint8_t(pitch), 0}});
    }
    // Channel set-up: instrument, volume, pan, reverb and chorus.
    void setup(int channel, int program, int volume, int pan, int reverb, int chorus)
    {
        this->program(0, channel, program);
        controller(0, channel, 7, volume);
        controller(0, channel, 10, pan);
        controller(0, channel, 91, reverb);
        controller(0, channel, 93, chorus);
    }

    // "MTrk", its length, the events in time order and the end of track.
    std::string chunk() const
    {
        std::vector<Event> sorted = events_;
        std::stable_sort(sorted.begin(), sorted.end(),
            [](const Event& a, const Event& b) { return a.tick != b.tick ? a.tick < b.tick : a.order < b.order; });
        std::vector<uint8_t> body;
        int last = 0;
        for (const Event& e : sorted) {
            putlength(body, static_cast<uint32_t>(e.tick - last));
            body.insert(body.end(), e.bytes.begin(), e.bytes.end());
            last = e.tick;
        }
        const uint8_t end[] = {0x00, 0xFF, 0x2F, 0x00};
        body.insert(body.end(), std::begin(end), std::end(end));
        std::string out = "MTrk";
        putbig(out, static_cast<uint32_t>(body.size()), 4);
        out.append(body.begin(), body.end());
        return out;
    }

    static void putbig(std::string& out, uint32_t value, int bytes)
    {
        for (int i = bytes - 1; i >= 0; --i)
            out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    }

private:
    // MIDI variable-length quantity: seven bits a byte, high bit on all but the last.
    static void putlength(std::vector<uint8_t>& out, uint32_t value)
    {
        uint8_t groups[5];
        int n = 0;
        do {
            groups[n++] = value & 0x7F;
            value >>= 7;
        } while (value != 0);
        while (n > 1)
            out.push_back(groups[--n] | 0x80);
        out.push_back(groups[0]);
    }

    std::vector<Event> events_;
};

std::vector<std::string> split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::stringstream in(text);
    std::string part;
    while (std::getline(in, part, separator))
        parts.push_back(part);
    return parts;
}

std::vector<std::string> words(const std::string& text)
{
    std::vector<std::string> out;
    std::stringstream in(text);
    std::string w;
    while (in >> w)
        out.push_back(w);
    return out;
}

// Pitch class of a note letter with an optional sharp or flat; advances pos.
int pitchclass(const std::string& s, size_t& pos)
{
    static const int letters[] = {9, 11, 0, 2, 4, 5, 7}; // A..G
    if (pos >= s.size() || s[pos] < 'A' || s[pos] > 'G')
        throw std::runtime_error("bad note name '" + s + "'");
    int pc = letters[s[pos++] - 'A'];
    if (pos < s.size() && s[pos] == '#')
        ++pc, ++pos;
    else if (pos < s.size() && s[pos] == 'b')
        --pc, ++pos;
    return (pc + 12) % 12;
}

// "G#4" -> 68 (middle C is C4 = 60); "R" -> -1 for a rest.
int pitch(const std::string& name)
{
    if (name == "R")
        return -1;
    size_t pos = 0;
    int pc = pitchclass(name, pos);
    if (pos + 1 != name.size() || name[pos] < '0' || name[pos] > '9')
        throw std::runtime_error("bad note name '" + name + "'");
    return (name[pos] - '0' + 1) * 12 + pc;
}

struct Step {
    std::string name;
    int start;  // ticks from the beginning of the piece
    int length; // ticks
};

// Splits a bar-separated table of "name:eighths" items into timed steps; a bare
// name fills the whole bar. Every bar must add up to eight eighths.
std::vector<Step> parsebars(const std::string& table, int& bars)
{
    std::vector<Step> steps;
    std::vector<std::string> barlist = split(table, '|');
    bars = static_cast<int>(barlist.size());
    for (int bar = 0; bar < bars; ++bar) {
        int at = 0;
        for (const std::string& item : words(barlist[bar])) {
            size_t colon = item.find(':');
            int eighths = colon == std::string::npos ? 8 : std::stoi(item.substr(colon + 1));
            steps.push_back({item.substr(0, colon), bar * kBar + at * kEighth, eighths * kEighth});
            at += eighths;
        }
        if (at != 8)
            throw std::runtime_error("bar " + std::to_string(bar + 1) + " of '" + barlist[bar] + "' holds "
                + std::to_string(at) + " eighths");
    }
    return steps;
}

struct Chord {
    int root;               // pitch class
    std::vector<int> tones; // pitch classes
    int start, length;      // ticks
};

Chord parsechord(const Step& step)
{
    size_t pos = 0;
    int root = pitchclass(step.name, pos);
    std::string kind = step.name.substr(pos);
    std::vector<int> intervals;
    if (kind.empty())
        intervals = {0, 4, 7};
    else if (kind == "m")
        intervals = {0, 3, 7};
    else if (kind == "maj7")
        intervals = {0, 4, 7, 11};
    else if (kind == "7")
        intervals = {0, 4, 7, 10};
    else if (kind == "sus4")
        intervals = {0, 5, 7};
    else
        throw std::runtime_error("unknown chord '" + step.name + "'");
    Chord c{root, {}, step.start, step.length};
    for (int i : intervals)
        c.tones.push_back((root + i) % 12);
    return c;
}

bool inchord(const Chord& chord, int note)
{
    return std::find(chord.tones.begin(), chord.tones.end(), note % 12) != chord.tones.end();
}

// The lowest pitch of pitch class pc at or above low.
int atleast(int pc, int low) { return low + ((pc - low) % 12 + 12) % 12; }

// Six rising arpeggio tones: the bass (E2..D#3), its fifth, then chord tones
// from the octave above the bass upwards.
std::vector<int> arpeggiotones(const Chord& chord)
{
    int bass = atleast(chord.root, 40);
    std::vector<int> tones{bass, bass + 7};
    for (int p = bass + 12; tones.size() < 6; ++p)
        if (inchord(chord, p))
            tones.push_back(p);
    return tones;
}

const Chord& chordat(const std::vector<Chord>& chords, int tick)
{
    for (const Chord& c : chords)
        if (tick >= c.start && tick < c.start + c.length)
            return c;
    return chords.back();
}

void writemelody(Track& track, const std::vector<Step>& melody, int bars, Dice& dice)
{
    track.text(0, 0x03, "Piano melody");
    track.setup(kMelodyChannel, kPiano, 124, 64, 70, 0);
    for (const Step& s : melody) {
        int p = pitch(s.name);
        if (p < 0)
            continue;
        int bar = s.start / kBar;
        bool downbeat = s.start % (kQuarter * 2) == 0;
        bool middle = bar >= 10 && bar < 18;
        int velocity = 68 + (downbeat ? 8 : 0) + (middle ? 6 : 0) + (bar >= bars - 3 ? -8 : 0) + dice.between(-4, 4);
        int late = dice.roll(12); // a touch behind the beat, as a hand plays
        track.note(s.start + late, s.length - late - 12, kMelodyChannel, p, velocity);
    }
}

void writearpeggios(Track& track, const std::vector<Chord>& chords, Dice& dice)
{
    track.text(0, 0x03, "Piano arpeggios");
    track.setup(kArpChannel, kPiano, 108, 52, 80, 0);
    static const int wholebar[] = {0, 1, 2, 3, 4, 5, 4, 3};
    static const int halfbar[] = {0, 2, 3, 4};
    const Chord& last = chords.back();
    for (const Chord& c : chords) {
        std::vector<int> tones = arpeggiotones(c);
        // Lift the pedal just before the chord changes, press it again after.
        track.controller(c.start + 30, kArpChannel, 64, 127);
        track.controller(c.start + c.length - 8, kArpChannel, 64, 0);
        if (&c == &last) {
            // The close: one slow rolled chord, held.
            for (int i = 0; i < 6; ++i)
                track.note(c.start + i * 70, c.length - i * 70 - 20, kArpChannel, tones[i], 48 - i * 2);
            continue;
        }
        int count = c.length / kEighth;
        const int* pattern = count == 8 ? wholebar : halfbar;
        for (int i = 0; i < count; ++i) {
            int bar = c.start / kBar;
            int velocity = (i == 0 ? 50 : 38) + dice.between(-3, 3) + (bar < 2 ? -4 : 0);
            track.note(c.start + i * kEighth, kEighth * 2, kArpChannel, tones[pattern[i]], velocity);
        }
    }
}

// Strings hold each chord in close position around the middle of the keyboard,
// swelling in over the intro and fading over the close.
void writepad(Track& track, const std::vector<Chord>& chords, int bars)
{
    track.text(0, 0x03, "Strings");
    track.setup(kPadChannel, kSlowStrings, 100, 80, 90, 40);
    for (const Chord& c : chords)
        for (int pc : c.tones)
            track.note(c.start, c.length - 10, kPadChannel, atleast(pc, 55), 50);
    for (int step = 0; step <= 16; ++step) {
        track.controller(step * kEighth, kPadChannel, 11, 30 + step * 4);
        track.controller((bars - 2) * kBar + step * kEighth, kPadChannel, 11, 94 - step * 4);
    }
}

// The cello holds the root through the theme and the middle.
void writecello(Track& track, const std::vector<Chord>& chords, int bars)
{
    track.text(0, 0x03, "Cello");
    track.setup(kCelloChannel, kCello, 96, 70, 80, 0);
    for (const Chord& c : chords) {
        int bar = c.start / kBar;
        if (bar < 2 || bar >= bars - 3)
            continue;
        track.note(c.start + 10, c.length - 30, kCelloChannel, atleast(c.root, 36), 46);
    }
}

// Soft high celesta notes from the sounding chord, at scattered sixteenths,
// each panned to its own place like drops on a window.
void writerain(Track& track, const std::vector<Chord>& chords, int bars, Dice& dice)
{
    track.text(0, 0x03, "Rain");
    track.setup(kRainChannel, kCelesta, 100, 64, 100, 20);
    for (int bar = 0; bar < bars; ++bar) {
        std::vector<int> slots;
        int wanted = raindrops(bar, bars);
        while (static_cast<int>(slots.size()) < wanted) {
            int slot = dice.roll(16);
            if (std::find(slots.begin(), slots.end(), slot) == slots.end())
                slots.push_back(slot);
        }
        std::sort(slots.begin(), slots.end());
        for (int slot : slots) {
            int tick = bar * kBar + slot * kSixteenth + dice.roll(20);
            const Chord& c = chordat(chords, tick);
            int p = atleast(c.tones[dice.roll(static_cast<int>(c.tones.size()))], 86);
            if (dice.roll(3) == 0)
                p += 12;
            track.controller(tick, kRainChannel, 10, dice.between(16, 112));
            track.note(tick, kSixteenth * 2, kRainChannel, p, dice.between(26, 42));
        }
    }
}

void writetempo(Track& track)
{
    track.text(0, 0x03, "Rain over the Brimwold");
    track.text(0, 0x01, "Title theme of The Brimwold");
    track.meta(0, 0x58, {4, 2, 24, 8}); // 4/4, metronome every quarter
    track.meta(0, 0x59, {0, 1});        // A minor
    for (const TempoMark& m : kTempo) {
        uint32_t micros = 60000000u / static_cast<uint32_t>(m.bpm);
        track.meta(m.bar * kBar, 0x51, {uint8_t(micros >> 16), uint8_t(micros >> 8), uint8_t(micros)});
    }
}

std::string compose()
{
    int chordbars = 0, melodybars = 0;
    std::vector<Chord> chords;
    for (const Step& s : parsebars(kChords, chordbars))
        chords.push_back(parsechord(s));
    std::vector<Step> melody = parsebars(kMelody, melodybars);
    if (chordbars != melodybars)
        throw std::runtime_error("chords and melody differ in length");
    for (const Step& s : melody)
        pitch(s.name); // reject a bad name before anything is written

    Dice dice;
    std::vector<Track> tracks(6);
    writetempo(tracks[0]);
    writemelody(tracks[1], melody, melodybars, dice);
    writearpeggios(tracks[2], chords, dice);
    writepad(tracks[3], chords, chordbars);
    writecello(tracks[4], chords, chordbars);
    writerain(tracks[5], chords, chordbars, dice);

    std::string file = "MThd";
    Track::putbig(file, 6, 4);
    Track::putbig(file, 1, 2); // format 1: tracks play together
    Track::putbig(file, static_cast<uint32_t>(tracks.size()), 2);
    Track::putbig(file, kQuarter, 2);
    for (const Track& t : tracks)
        file += t.chunk();
    return file;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output.mid>\n", argv[0]);
        return 2;
    }
    std::string bytes;
    try {
        bytes = compose();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "make_title_tune: %s\n", e.what());
        return 1;
    }
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
        std::fprintf(stderr, "make_title_tune: cannot write '%s'\n", argv[1]);
        return 1;
    }
    return 0;
}
