#include "platform/qt/mediaplayer.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/errors.h"
#include "testutil.h"

namespace {

// What the fake engine was asked to do, kept by the test after the player
// has taken the engine over.
struct EngineLog {
    bool available = true;
    bool sounding = false;
    bool refuseload = false;
    int loads = 0;
    int starts = 0;
    int stops = 0;
    std::string loaded;
};

class FakeEngine : public MidiEngine {
public:
    explicit FakeEngine(EngineLog& log) : log_(log) {}
    bool available() override { return log_.available; }
    bool load(const std::string& path, std::string& why) override
    {
        ++log_.loads;
        log_.loaded = path;
        log_.sounding = false;
        if (log_.refuseload)
            why = "Unsupported MIDI data";
        return !log_.refuseload;
    }
    void start() override
    {
        ++log_.starts;
        log_.sounding = true;
    }
    void stop() override
    {
        ++log_.stops;
        log_.sounding = false;
    }
    bool playing() override { return log_.sounding; }

private:
    EngineLog& log_;
};

// The smallest Standard MIDI File: one track with one short note.
const std::string tinymidi = std::string("MThd\0\0\0\6\0\0\0\1\1\xE0", 14)
    + std::string("MTrk\0\0\0\14\0\x90\x45\x40\x60\x80\x45\0\0\xFF\x2F\0", 20);

class MediaPlayerTest : public ::testing::Test {
protected:
    TempRoot root;
    EngineLog log;
    MediaPlayer player{std::make_unique<FakeEngine>(log)};
    std::filesystem::path tune = root.write("data/tune.mid", tinymidi);

    // Opens the tune with a notification asked for and plays it, as the
    // title window does at every activation.
    void startlooping()
    {
        player.setfilename(tune);
        player.open();
        player.setnotify(true);
        player.play();
    }
};

TEST_F(MediaPlayerTest, OpenRefusesMissingOrForeignFilesNamingThem)
{
    struct Case {
        const char* what;
        std::string file;
        const char* reason;
    };
    const Case cases[] = {
        {"missing", "data/none.mid", "File not found"},
        {"a folder", "data", "File not found"},
        {"text, not MIDI", "data/notes.txt", "Not a MIDI file"},
        {"empty", "data/empty.mid", "Not a MIDI file"},
    };
    root.write("data/notes.txt", "MTrk is not how a MIDI file starts\r\n");
    root.write("data/empty.mid", "");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto path = root.path() / c.file;
        player.setfilename(path);
        try {
            player.open();
            ADD_FAILURE() << "no error";
        } catch (const EInOutError& e) {
            EXPECT_NE(std::string(e.what()).find(path.string()), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
        }
        EXPECT_EQ(player.mode(), "Not ready");
        player.play();
        EXPECT_EQ(player.mode(), "Not ready");
    }
    EXPECT_EQ(log.loads, 0);
    EXPECT_EQ(log.starts, 0);
}

TEST_F(MediaPlayerTest, EngineRefusingTheFileIsAnInOutErrorWithItsReason)
{
    log.refuseload = true;
    player.setfilename(tune);
    try {
        player.open();
        ADD_FAILURE() << "no error";
    } catch (const EInOutError& e) {
        std::string message = e.what();
        EXPECT_NE(message.find("Unsupported MIDI data"), std::string::npos) << message;
        EXPECT_NE(message.find(tune.string()), std::string::npos) << message;
    }
    EXPECT_EQ(player.mode(), "Not ready");
}

TEST_F(MediaPlayerTest, OpenLoadsAndPlayStartsTheEngine)
{
    EXPECT_EQ(player.mode(), "Not ready");
    player.setfilename(tune);
    player.open();
    EXPECT_EQ(player.mode(), "Stopped");
    EXPECT_EQ(log.loaded, tune.string());
    EXPECT_EQ(log.starts, 0);

    player.play();
    EXPECT_EQ(player.mode(), "Playing");
    EXPECT_EQ(log.starts, 1);

    player.stop();
    EXPECT_EQ(player.mode(), "Stopped");
    EXPECT_EQ(log.stops, 1);

    // Opening again goes back to the beginning through a fresh load.
    player.play();
    player.open();
    EXPECT_EQ(log.loads, 2);
    EXPECT_EQ(player.mode(), "Stopped");
}

TEST_F(MediaPlayerTest, EndOfPieceNotifiesOnceWhileNotifyIsSet)
{
    QSignalSpy spy(&player, &MediaPlayer::notified);
    startlooping();
    player.poll();
    EXPECT_EQ(spy.count(), 0) << "still playing";
    EXPECT_EQ(player.mode(), "Playing");

    log.sounding = false;
    player.poll();
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(player.mode(), "Stopped");
    EXPECT_FALSE(player.notify());
    player.poll();
    EXPECT_EQ(spy.count(), 1) << "one notification per request";

    // Without a request the end of the piece is silent too.
    player.play();
    log.sounding = false;
    player.poll();
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(player.mode(), "Stopped");
}

TEST_F(MediaPlayerTest, RequestsAreNotReportedAsChanges)
{
    QSignalSpy spy(&player, &MediaPlayer::notified);
    startlooping();
    player.stop();
    player.poll();
    player.open();
    player.play();
    player.poll();
    EXPECT_EQ(spy.count(), 0);
    EXPECT_TRUE(player.notify());
}

TEST_F(MediaPlayerTest, TitleWindowHandlerLoopsThePieceByTheTimer)
{
    // The handler the title window connects: play again unless playing, and
    // ask for the next notification.
    QObject::connect(&player, &MediaPlayer::notified, [this] {
        if (player.mode() != "Playing")
            player.play();
        player.setnotify(true);
    });
    QSignalSpy spy(&player, &MediaPlayer::notified);
    startlooping();
    for (int round = 1; round <= 2; ++round) {
        log.sounding = false;
        ASSERT_TRUE(spy.wait(2000)) << "the player's timer did not notice the end, round " << round;
        EXPECT_EQ(player.mode(), "Playing");
        EXPECT_EQ(log.starts, 1 + round);
        EXPECT_TRUE(player.notify());
    }
}

TEST_F(MediaPlayerTest, SilentEngineStillChecksTheFileAndPlays)
{
    log.available = false;
    QSignalSpy spy(&player, &MediaPlayer::notified);
    startlooping();
    EXPECT_EQ(player.mode(), "Playing");
    player.poll();
    EXPECT_EQ(player.mode(), "Playing") << "a silent piece never ends, so it never restarts";
    EXPECT_EQ(spy.count(), 0);
    EXPECT_EQ(log.loads + log.starts, 0);

    player.setfilename(root.path() / "data" / "gone.mid");
    EXPECT_THROW(player.open(), EInOutError);
}

// The real engine, its sound written to a file by FluidSynth's file driver
// so that a machine without a sound card hears it too.
class FluidEngineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        bool font = false;
        for (const char* name : {"/usr/share/sounds/sf2/TimGM6mb.sf2", "/usr/share/sounds/sf2/default-GM.sf2",
                 "/usr/share/sounds/sf2/FluidR3_GM.sf2"})
            font = font || std::filesystem::exists(name);
        if (!font)
            GTEST_SKIP() << "no General MIDI soundfont installed";
        setup.drivers = {"file"};
        setup.outputfile = (root.path() / "sound.raw").string();
        if (!std::filesystem::exists(tune))
            tune = root.write("data/tiny.mid", tinymidi);
    }

    // Polls until what holds, for ten seconds at most; the seconds it took,
    // or a negative number when it never held.
    template <class What>
    static double within(What what)
    {
        QElapsedTimer clock;
        clock.start();
        while (!what()) {
            if (clock.elapsed() > 10000)
                return -1;
            QTest::qWait(5);
        }
        return clock.elapsed() / 1000.0;
    }

    // Whether the file driver has written a sample that is not silence.
    bool soundwritten() const
    {
        std::ifstream in(setup.outputfile, std::ios::binary);
        std::istreambuf_iterator<char> begin(in), end;
        return std::any_of(begin, end, [](char byte) { return byte != 0; });
    }

    TempRoot root;
    FluidSetup setup;
    std::filesystem::path tune = std::filesystem::path(QCoreApplication::applicationDirPath().toStdString()) / ".."
        / "data" / "endless_rain[1].mid";
};

TEST_F(FluidEngineTest, TheTitleTuneRendersThroughTheFileDriver)
{
    auto engine = makefluidengine(setup);
    MidiEngine* sound = engine.get();
    MediaPlayer player(std::move(engine));
    testing::internal::CaptureStderr();
    player.setfilename(tune);
    player.open();
    player.setnotify(true);
    player.play();
    EXPECT_EQ(player.mode(), "Playing");
    // The library, the soundfont and the driver are loaded by the engine's
    // thread, and the first notes follow (how soon is the benchmark's part).
    double seconds = within([&] { return soundwritten(); });
    std::string console = testing::internal::GetCapturedStderr();
    EXPECT_GE(seconds, 0) << "nothing was rendered";
    EXPECT_TRUE(sound->available());
    EXPECT_TRUE(sound->playing());
    player.poll();
    EXPECT_EQ(player.mode(), "Playing");
    EXPECT_EQ(console, "");

    // Stopped, the piece no longer sounds; opened and played, it sounds again.
    player.stop();
    EXPECT_GE(within([&] { return !sound->playing(); }), 0);
    player.open();
    player.play();
    EXPECT_GE(within([&] { return sound->playing(); }), 0);
}

TEST_F(FluidEngineTest, WithoutTheLibraryTheGamePlaysSilentlyAndQuietly)
{
    setup.library = "libfluidsynth-absent.so.3";
    auto engine = makefluidengine(setup);
    MidiEngine* sound = engine.get();
    MediaPlayer player(std::move(engine));
    QSignalSpy spy(&player, &MediaPlayer::notified);
    testing::internal::CaptureStderr();
    player.setfilename(tune);
    player.open();
    player.setnotify(true);
    player.play();
    EXPECT_GE(within([&] { return !sound->available(); }), 0) << "the missing library went unnoticed";
    player.poll();
    std::string console = testing::internal::GetCapturedStderr();
    EXPECT_EQ(player.mode(), "Playing") << "a silent piece never ends, so it never restarts";
    EXPECT_EQ(spy.count(), 0);
    EXPECT_FALSE(sound->playing());
    EXPECT_FALSE(std::filesystem::exists(setup.outputfile));
    EXPECT_EQ(console, "");
    // Opening again is no error either: the file is still checked.
    player.open();
    player.play();
    EXPECT_EQ(player.mode(), "Playing");
    player.setfilename(root.path() / "data" / "gone.mid");
    EXPECT_THROW(player.open(), EInOutError);
}

} // namespace
