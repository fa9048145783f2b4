#include "platform/qt/mediaplayer.h"

#include <fluidsynth.h>

#include <array>
#include <fstream>
#include <system_error>

#include "platform/errors.h"

namespace {

constexpr int pollinterval = 250;  // ms

// Where Debian's General MIDI soundfonts live, the small one first.
const std::array<const char*, 3> soundfonts = {
    "/usr/share/sounds/sf2/TimGM6mb.sf2",
    "/usr/share/sounds/sf2/default-GM.sf2",
    "/usr/share/sounds/sf2/FluidR3_GM.sf2",
};

// FluidSynth's own messages would only clutter the console: the music is an
// extra, and a missing sound device is normal on a build or test machine.
void droplog(int, const char*, void*) {}

void silencefluid()
{
    for (int level = FLUID_PANIC; level <= FLUID_DBG; ++level)
        fluid_set_log_function(level, droplog, nullptr);
}

// ALSA reports a missing card loudly on the console by itself, so it is only
// tried where the system has sound devices at all.
bool hassounddevices()
{
    std::error_code ec;
    return std::filesystem::is_directory("/dev/snd", ec);
}

class FluidEngine : public MidiEngine {
public:
    FluidEngine()
    {
        silencefluid();
        settings_ = new_fluid_settings();
        if (!settings_)
            return;
        fluid_settings_setnum(settings_, "synth.gain", 0.8);
        synth_ = new_fluid_synth(settings_);
        if (!synth_)
            return;
        for (const char* font : soundfonts) {
            std::error_code ec;
            if (std::filesystem::exists(font, ec)) {
                hassoundfont_ = true;
                break;
            }
        }
    }

    ~FluidEngine() override
    {
        // The driver renders from its own thread; it goes first.
        if (driver_)
            delete_fluid_audio_driver(driver_);
        if (player_)
            delete_fluid_player(player_);
        if (synth_)
            delete_fluid_synth(synth_);
        if (settings_)
            delete_fluid_settings(settings_);
    }

    bool available() override { return hassoundfont_ && !nodevice_; }

    bool load(const std::string& path, std::string& why) override
    {
        if (!available()) {
            why = "No sound";
            return false;
        }
        if (!fluid_is_midifile(path.c_str())) {
            why = "Not a MIDI file";
            return false;
        }
        // A player may not be deleted while the driver renders, so the driver
        // closes here and opens again at the next start.
        closedriver();
        if (player_)
            delete_fluid_player(player_);
        fluid_synth_system_reset(synth_);
        player_ = new_fluid_player(synth_);
        if (!player_ || fluid_player_add(player_, path.c_str()) != FLUID_OK) {
            why = "The MIDI file cannot be played";
            return false;
        }
        return true;
    }

    void start() override
    {
        if (!player_ || !available())
            return;
        if (!driver_ && !opendriver()) {
            nodevice_ = true;
            return;
        }
        if (!loadfont()) {
            closedriver();
            return;
        }
        fluid_player_play(player_);
    }

    void stop() override
    {
        if (!player_)
            return;
        fluid_player_stop(player_);
        fluid_synth_all_sounds_off(synth_, -1);
    }

    bool playing() override
    {
        return player_ && fluid_player_get_status(player_) == FLUID_PLAYER_PLAYING;
    }

private:
    // PulseAudio (or PipeWire speaking its protocol) first, then ALSA.
    bool opendriver()
    {
        const char* drivers[] = {"pulseaudio", "alsa"};
        for (const char* name : drivers) {
            if (std::string(name) == "alsa" && !hassounddevices())
                continue;
            if (fluid_settings_setstr(settings_, "audio.driver", name) != FLUID_OK)
                continue;
            driver_ = new_fluid_audio_driver(settings_, synth_);
            if (driver_)
                return true;
        }
        return false;
    }

    // The soundfont is read when the music first starts, not when the
    // program starts: it is most of the program's memory, and a machine
    // without a sound device never reads it.
    bool loadfont()
    {
        if (fontloaded_)
            return hassoundfont_;
        fontloaded_ = true;
        hassoundfont_ = false;
        for (const char* font : soundfonts) {
            std::error_code ec;
            if (std::filesystem::exists(font, ec) && fluid_synth_sfload(synth_, font, 1) != FLUID_FAILED) {
                hassoundfont_ = true;
                break;
            }
        }
        return hassoundfont_;
    }

    void closedriver()
    {
        if (driver_)
            delete_fluid_audio_driver(driver_);
        driver_ = nullptr;
    }

    fluid_settings_t* settings_ = nullptr;
    fluid_synth_t* synth_ = nullptr;
    fluid_player_t* player_ = nullptr;
    fluid_audio_driver_t* driver_ = nullptr;
    bool hassoundfont_ = false;
    bool fontloaded_ = false;
    bool nodevice_ = false;
};

// True when the file opens and starts like a Standard MIDI File.
bool ismidifile(const std::filesystem::path& path, bool& opened)
{
    std::error_code ec;
    std::ifstream in(path, std::ios::binary);
    opened = in.is_open() && !std::filesystem::is_directory(path, ec);
    char magic[4] = {};
    return opened && in.read(magic, 4) && std::string(magic, 4) == "MThd";
}

}  // namespace

std::unique_ptr<MidiEngine> makefluidengine()
{
    return std::make_unique<FluidEngine>();
}

MediaPlayer::MediaPlayer(std::unique_ptr<MidiEngine> engine, QObject* parent)
    : QObject(parent), engine_(std::move(engine))
{
    timer_.setInterval(pollinterval);
    connect(&timer_, &QTimer::timeout, this, &MediaPlayer::poll);
}

void MediaPlayer::setfilename(const std::filesystem::path& filename)
{
    filename_ = filename;
}

void MediaPlayer::open()
{
    if (mode_ == Mode::playing)
        engine_->stop();
    setmode(Mode::notready);
    const std::string name = filename_.string();
    bool opened = false;
    if (!ismidifile(filename_, opened))
        throwinout(opened ? "Not a MIDI file" : "File not found or cannot be opened", name);
    std::string why;
    if (engine_->available() && !engine_->load(name, why))
        throwinout(why, name);
    setmode(Mode::stopped);
}

void MediaPlayer::play()
{
    if (mode_ == Mode::notready)
        return;
    if (engine_->available())
        engine_->start();
    setmode(Mode::playing);
}

void MediaPlayer::stop()
{
    if (mode_ == Mode::notready)
        return;
    engine_->stop();
    setmode(Mode::stopped);
}

std::string MediaPlayer::mode() const
{
    static const char* const names[] = {"Not ready", "Stopped", "Playing", "Recording",
                                        "Seeking", "Paused", "Open"};
    return names[static_cast<int>(mode_)];
}

void MediaPlayer::setnotify(bool notify)
{
    notify_ = notify;
}

void MediaPlayer::poll()
{
    // A silent player keeps "Playing": nothing ends, so nothing restarts.
    if (mode_ != Mode::playing || !engine_->available() || engine_->playing())
        return;
    setmode(Mode::stopped);
    if (notify_) {
        notify_ = false;
        emit notified();
    }
}

void MediaPlayer::setmode(Mode mode)
{
    mode_ = mode;
    if (mode_ == Mode::playing && engine_->available())
        timer_.start();
    else
        timer_.stop();
}
