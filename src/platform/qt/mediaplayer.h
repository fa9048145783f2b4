#pragma once
// The invisible media player of the title window: it opens a MIDI file,
// plays it, reports its mode by name and, when asked to, tells once that the
// mode changed on its own (the piece came to its end).
#include <QObject>
#include <QTimer>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// The engine that makes the sound; tests put a fake in its place.
class MidiEngine {
public:
    virtual ~MidiEngine() = default;
    // False when there is no sound (no soundfont, no synthesizer library or
    // no sound device; an engine may learn it only after it was asked to
    // play); the player then plays silently.
    virtual bool available() = 0;
    // Queues the file to play from its beginning; false with the reason in why.
    virtual bool load(const std::string& path, std::string& why) = 0;
    // Starts or resumes playing; after the end of the piece, starts it over.
    virtual void start() = 0;
    virtual void stop() = 0;
    // True while the piece is still sounding.
    virtual bool playing() = 0;
};

// Where the FluidSynth engine finds its library and where it sends the sound.
struct FluidSetup {
    // The shared library, opened when the music first loads.
    std::string library = "libfluidsynth.so.3";
    // The audio drivers tried in turn; "file" writes raw 16-bit stereo
    // samples at 44.1 kHz to outputfile as they are rendered.
    std::vector<std::string> drivers = {"pulseaudio", "alsa"};
    std::string outputfile;
};

// The setup the game uses: the defaults, with BRIM_SYNTH_LIBRARY naming
// another library, BRIM_AUDIO_DRIVER another driver and BRIM_AUDIO_FILE the
// file driver's output.
FluidSetup fluidsetupfromenvironment();

// FluidSynth with the system's General MIDI soundfont. Nothing of FluidSynth
// is loaded at the start: the library is opened at run time and the music
// made on a thread of the engine's own, so the window that starts the music
// never waits for the synthesizer. Without the library, a soundfont or a
// sound device the engine becomes unavailable and the game plays silently.
std::unique_ptr<MidiEngine> makefluidengine();
std::unique_ptr<MidiEngine> makefluidengine(const FluidSetup& setup);

class MediaPlayer : public QObject {
    Q_OBJECT
public:
    explicit MediaPlayer(std::unique_ptr<MidiEngine> engine, QObject* parent = nullptr);

    void setfilename(const std::filesystem::path& filename);
    // Opens the file from its beginning; EInOutError naming the file when it is
    // missing, unreadable or not a MIDI file. The mode becomes "Stopped".
    void open();
    // Plays the open file (after its end: from the beginning). Without sound the
    // mode still becomes "Playing". Does nothing before a successful open().
    void play();
    void stop();
    // "Not ready", "Stopped", "Playing", "Recording", "Seeking", "Paused" or "Open".
    std::string mode() const;
    // Asks for one notified() at the next change of mode that the player makes
    // on its own; open(), play() and stop() are requests, not such changes.
    void setnotify(bool notify);
    bool notify() const { return notify_; }
    // Looks at the engine; a timer calls it while playing.
    void poll();

signals:
    void notified();

private:
    enum class Mode { notready, stopped, playing, recording, seeking, paused, open };
    void setmode(Mode mode);

    std::unique_ptr<MidiEngine> engine_;
    std::filesystem::path filename_;
    Mode mode_ = Mode::notready;
    bool notify_ = false;
    QTimer timer_;
};
