#include "platform/qt/mediaplayer.h"

// Only FluidSynth's declarations: its library is opened at run time.
#include <dlfcn.h>
#include <fluidsynth.h>

#include <QCoreApplication>
#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <mutex>
#include <system_error>
#include <thread>

#include "platform/errors.h"

namespace {

constexpr int pollinterval = 250; // ms

// Where Debian's General MIDI soundfonts live, the small one first.
const std::array<const char*, 3> soundfonts = {
    "/usr/share/sounds/sf2/TimGM6mb.sf2",
    "/usr/share/sounds/sf2/default-GM.sf2",
    "/usr/share/sounds/sf2/FluidR3_GM.sf2",
};

bool hassoundfont()
{
    for (const char* font : soundfonts) {
        std::error_code ec;
        if (std::filesystem::exists(font, ec))
            return true;
    }
    return false;
}

// ALSA reports a missing card loudly on the console by itself, so it is only
// tried where the system has sound devices at all.
bool hassounddevices()
{
    std::error_code ec;
    return std::filesystem::is_directory("/dev/snd", ec);
}

// The FluidSynth functions the engine calls, looked up in the library.
struct FluidApi {
#define BRIM_FLUID_FUNCTIONS(X)                                                                                        \
    X(fluid_set_log_function)                                                                                          \
    X(new_fluid_settings) X(delete_fluid_settings) X(fluid_settings_setnum) X(fluid_settings_setint)                   \
        X(fluid_settings_setstr) X(new_fluid_synth) X(delete_fluid_synth) X(fluid_synth_sfload)                        \
            X(fluid_synth_system_reset) X(fluid_synth_all_sounds_off) X(fluid_is_midifile) X(new_fluid_player)         \
                X(delete_fluid_player) X(fluid_player_add) X(fluid_player_play) X(fluid_player_stop)                   \
                    X(fluid_player_get_status) X(new_fluid_audio_driver) X(delete_fluid_audio_driver)
#define BRIM_FLUID_POINTER(name) decltype(&::name) name = nullptr;
    BRIM_FLUID_FUNCTIONS(BRIM_FLUID_POINTER)
#undef BRIM_FLUID_POINTER

    // Opens the library and finds every function; false when either fails.
    // The library stays loaded to the end: its driver threads and the
    // sound server's client libraries do not take unloading well.
    bool open(const std::string& library)
    {
        void* handle = ::dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle)
            return false;
        bool found = true;
#define BRIM_FLUID_LOOKUP(name)                                                                                        \
    name = reinterpret_cast<decltype(name)>(::dlsym(handle, #name));                                                   \
    found = found && name != nullptr;
        BRIM_FLUID_FUNCTIONS(BRIM_FLUID_LOOKUP)
#undef BRIM_FLUID_LOOKUP
        return found;
    }
#undef BRIM_FLUID_FUNCTIONS
};

// FluidSynth's own messages would only clutter the console: the music is an
// extra, and a missing sound device is normal on a build or test machine.
void droplog(int, const char*, void*) {}

// The engine's requests are carried out in order on its thread; the calls of
// the player's thread only queue them and never wait for the synthesizer.
class FluidEngine : public MidiEngine {
public:
    explicit FluidEngine(FluidSetup setup) : setup_(std::move(setup)), silent_(!hassoundfont()) {}

    ~FluidEngine() override
    {
        {
            std::lock_guard lock(queuelock_);
            quit_ = true;
        }
        wake_.notify_one();
        if (worker_.joinable())
            worker_.join();
    }

    bool available() override { return !silent_; }

    bool load(const std::string& path, std::string& why) override
    {
        if (silent_) {
            why = "No sound";
            return false;
        }
        post({Request::load, path});
        return true;
    }

    void start() override { post({Request::start, {}}); }
    void stop() override { post({Request::stop, {}}); }

    bool playing() override
    {
        // While the thread carries out requests the piece counts as
        // sounding: a start in progress is no end of the piece.
        std::unique_lock objects(objectlock_, std::try_to_lock);
        if (!objects.owns_lock())
            return !silent_;
        std::lock_guard queue(queuelock_);
        if (!requests_.empty())
            return !silent_;
        return !silent_ && player_ && api_.fluid_player_get_status(player_) == FLUID_PLAYER_PLAYING;
    }

private:
    struct Request {
        enum Kind { load, start, stop } kind;
        std::string path;
    };

    void post(Request request)
    {
        if (silent_)
            return;
        {
            std::lock_guard lock(queuelock_);
            requests_.push_back(std::move(request));
            if (!worker_.joinable())
                worker_ = std::thread(&FluidEngine::run, this);
        }
        wake_.notify_one();
    }

    void run()
    {
        std::unique_lock objects(objectlock_);
        bool ready = setup();
        if (!ready)
            silent_ = true;
        objects.unlock();
        for (;;) {
            std::unique_lock queue(queuelock_);
            wake_.wait(queue, [this] { return quit_ || !requests_.empty(); });
            if (quit_)
                break;
            queue.unlock();
            // The objects first, then the queue: playing() takes them in
            // the same order.
            objects.lock();
            queue.lock();
            std::deque<Request> todo;
            todo.swap(requests_);
            queue.unlock();
            for (const Request& r : todo)
                if (ready)
                    carryout(r);
            objects.unlock();
        }
        objects.lock();
        teardown();
    }

    bool setup()
    {
        if (!api_.open(setup_.library))
            return false;
        for (int level = FLUID_PANIC; level <= FLUID_DBG; ++level)
            api_.fluid_set_log_function(level, droplog, nullptr);
        settings_ = api_.new_fluid_settings();
        if (!settings_)
            return false;
        api_.fluid_settings_setnum(settings_, "synth.gain", 0.8);
        // Only what the game's music needs: the soundfont's samples are read
        // as its instruments are chosen (the title tune uses five, not all
        // 128), and 64 voices instead of 256 (the tune holds at most eleven
        // notes at once, a voice or two each, besides their fading tails).
        api_.fluid_settings_setint(settings_, "synth.dynamic-sample-loading", 1);
        api_.fluid_settings_setint(settings_, "synth.polyphony", 64);
        synth_ = api_.new_fluid_synth(settings_);
        return synth_ != nullptr;
    }

    void teardown()
    {
        // The driver renders from its own thread; it goes first.
        closedriver();
        if (player_)
            api_.delete_fluid_player(player_);
        if (synth_)
            api_.delete_fluid_synth(synth_);
        if (settings_)
            api_.delete_fluid_settings(settings_);
    }

    void carryout(const Request& r)
    {
        if (silent_)
            return;
        switch (r.kind) {
        case Request::load: loadfile(r.path); break;
        case Request::start: startplaying(); break;
        case Request::stop:
            if (player_) {
                api_.fluid_player_stop(player_);
                api_.fluid_synth_all_sounds_off(synth_, -1);
            }
            break;
        }
    }

    // A file the synthesizer cannot play leaves the game silent.
    void loadfile(const std::string& path)
    {
        // A player may not be deleted while the driver renders, so the driver
        // closes here and opens again at the next start.
        closedriver();
        if (player_)
            api_.delete_fluid_player(player_);
        player_ = nullptr;
        if (!api_.fluid_is_midifile(path.c_str()))
            return;
        api_.fluid_synth_system_reset(synth_);
        player_ = api_.new_fluid_player(synth_);
        if (player_ && api_.fluid_player_add(player_, path.c_str()) != FLUID_OK) {
            api_.delete_fluid_player(player_);
            player_ = nullptr;
        }
    }

    void startplaying()
    {
        if (!player_)
            return;
        if (!driver_ && !opendriver()) {
            silent_ = true;
            return;
        }
        if (!loadfont()) {
            closedriver();
            silent_ = true;
            return;
        }
        api_.fluid_player_play(player_);
    }

    bool opendriver()
    {
        for (const std::string& name : setup_.drivers) {
            if (name == "alsa" && !hassounddevices())
                continue;
            if (api_.fluid_settings_setstr(settings_, "audio.driver", name.c_str()) != FLUID_OK)
                continue;
            if (name == "file") {
                if (!setup_.outputfile.empty())
                    api_.fluid_settings_setstr(settings_, "audio.file.name", setup_.outputfile.c_str());
                api_.fluid_settings_setstr(settings_, "audio.file.type", "raw");
            }
            driver_ = api_.new_fluid_audio_driver(settings_, synth_);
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
            return true;
        for (const char* font : soundfonts) {
            std::error_code ec;
            if (std::filesystem::exists(font, ec) && api_.fluid_synth_sfload(synth_, font, 1) != FLUID_FAILED) {
                fontloaded_ = true;
                break;
            }
        }
        return fontloaded_;
    }

    void closedriver()
    {
        if (driver_)
            api_.delete_fluid_audio_driver(driver_);
        driver_ = nullptr;
    }

    const FluidSetup setup_;
    std::atomic<bool> silent_;

    // The requests not yet carried out, and the thread's stop request.
    std::mutex queuelock_;
    std::condition_variable wake_;
    std::deque<Request> requests_;
    bool quit_ = false;
    std::thread worker_;

    // FluidSynth's objects; the thread holds objectlock_ while it works on them.
    std::mutex objectlock_;
    FluidApi api_;
    fluid_settings_t* settings_ = nullptr;
    fluid_synth_t* synth_ = nullptr;
    fluid_player_t* player_ = nullptr;
    fluid_audio_driver_t* driver_ = nullptr;
    bool fontloaded_ = false;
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

} // namespace

FluidSetup fluidsetupfromenvironment()
{
    FluidSetup setup;
    if (const char* library = std::getenv("BRIM_SYNTH_LIBRARY"); library && *library)
        setup.library = library;
    if (const char* driver = std::getenv("BRIM_AUDIO_DRIVER"); driver && *driver)
        setup.drivers = {driver};
    if (const char* file = std::getenv("BRIM_AUDIO_FILE"); file && *file)
        setup.outputfile = file;
    return setup;
}

std::unique_ptr<MidiEngine> makefluidengine() { return makefluidengine(fluidsetupfromenvironment()); }

std::unique_ptr<MidiEngine> makefluidengine(const FluidSetup& setup) { return std::make_unique<FluidEngine>(setup); }

// What the player holds once the program quits.
class NoSound : public MidiEngine {
public:
    bool available() override { return false; }
    bool load(const std::string&, std::string& why) override
    {
        why = "No sound";
        return false;
    }
    void start() override {}
    void stop() override {}
    bool playing() override { return false; }
};

MediaPlayer::MediaPlayer(std::unique_ptr<MidiEngine> engine, QObject* parent)
    : QObject(parent)
    , engine_(std::move(engine))
{
    timer_.setInterval(pollinterval);
    connect(&timer_, &QTimer::timeout, this, &MediaPlayer::poll);
    // The engine's thread and the sound device close while the program is
    // still whole, not while its exit takes the libraries down.
    if (QCoreApplication::instance())
        connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, [this] {
            timer_.stop();
            engine_ = std::make_unique<NoSound>();
        });
}

void MediaPlayer::setfilename(const std::filesystem::path& filename) { filename_ = filename; }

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
    static const char* const names[] = {"Not ready", "Stopped", "Playing", "Recording", "Seeking", "Paused", "Open"};
    return names[static_cast<int>(mode_)];
}

void MediaPlayer::setnotify(bool notify) { notify_ = notify; }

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
