/*
 * Drives the title window `TForm1` through its menu actions and activation events, and reads the
 * results from fakes instead of a sound device and a screen. Most of the tests build a fixture
 * that hands the form a fake MIDI engine; loads and starts land in a shared log, and boxes land in
 * a scripted dialog port. Other tests cover what the window leans on: the error box for exceptions
 * in event handlers, CP949 conversion and the choice of title picture. The music and language
 * choices live outside the form, so a second form sees what the first one left behind.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPixmap>
#include <filesystem>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <functional>

#include "formutil.h"
#include "platform/catalog.h"
#include "platform/errors.h"
#include "platform/qt/qtext.h"
#include "platform/qt/qtdialogs.h"
#include "platform/qt/settings.h"
#include "platform/qt/translation.h"
#include "platform/qt/windowset.h"
#include "platform/scripted_dialogs.h"
#include "script/announce_form.h"
#include "script/scenariorunner.h"
#include "script/storywindows_form.h"
#include "shell/brimwold_form.h"
#include "testutil.h"

namespace {
// What the fake engine saw; the form owns the engine, the test keeps this.
struct EngineLog {
    // Paths in the order they were loaded, so the size also tells how often the form asked for a
    // load.
    std::vector<std::string> loads;
    // Never set back, so a test either expects a total or compares with a count it took earlier.
    int starts = 0;
    // A test clears this by hand to play the end of a piece, since nothing here ends by itself.
    bool sounding = false;
};

class FakeEngine : public MidiEngine {
public:
    explicit FakeEngine(std::shared_ptr<EngineLog> log) : log_(std::move(log)) {}
    bool available() override { return true; }
    // Accepts any path and leaves the error text alone. An empty `loads` therefore means that the
    // form gave up before it asked the engine.
    bool load(const std::string& path, std::string&) override
    {
        log_->loads.push_back(path);
        return true;
    }
    // Counts a start even while sounding, so a restart shows up as a second start.
    void start() override
    {
        ++log_->starts;
        log_->sounding = true;
    }
    void stop() override { log_->sounding = false; }
    bool playing() override { return log_->sounding; }

private:
    // Shared, because the engine itself is moved into the form and the test could not reach it
    // there.
    std::shared_ptr<EngineLog> log_;
};

// The order of the members matters: `log` must exist before `form`, whose initializer passes it to
// the engine. Destruction runs backwards, so the form goes while the dialog port and the data
// folder are still there.
struct TitleFixture {
    TempRoot root;
    std::shared_ptr<EngineLog> log = std::make_shared<EngineLog>();
    ScriptedDialogs port{false};
    DialogScope scope{port};
    TForm1 form{std::make_unique<FakeEngine>(log)};

    // Call it before `activate`; without it the form meets the missing file case. The few bytes
    // are enough because the fake engine never opens the file.
    void withmusic() { root.write("data/endless_rain[1].mid", "MThd"); }
    void activate() { sendactivate(&form); }
};

} // namespace

TEST(TitleWindow, CaptionSizeAndFixedBorder)
{
    TitleFixture t;
    EXPECT_EQ(t.form.windowTitle(), QStringLiteral("The Brimwold 0.2"));
    EXPECT_EQ(t.form.centralWidget()->size(), QSize(499, 482));
    // Equal minimum and maximum sizes are what keep the border from being dragged.
    EXPECT_EQ(t.form.minimumSize(), t.form.maximumSize());
    EXPECT_FALSE(t.form.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(t.form.windowFlags() & Qt::WindowMinimizeButtonHint);
}

TEST(TitleWindow, MenuHoldsItsItemsShortcutsAndSeparators)
{
    TitleFixture t;
    QMenu* file = t.form.File1->menu();
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(t.form.File1->text(), QStringLiteral("F&ile"));
    // An entry reads text, bar, shortcut; an item without a shortcut ends in the bar, and a lone
    // dash is a separator.
    EXPECT_EQ(
        menutexts(file), (QStringList{"N&ew Game|Ctrl+N", "-", "L&oad Game|", "S&ave Game|", "-", "Ex&it|Ctrl+X"}));
    // Beside the file menu, the game's own with music on or off.
    ASSERT_EQ(t.form.menuBar()->actions().size(), 3);
    EXPECT_EQ(t.form.menuBar()->actions()[1], t.form.Game1);
    EXPECT_EQ(menutexts(t.form.Game1->menu()), (QStringList{"음악|", "턴 보고서|", "화면 배율|", "언어 / Language|"}));
    EXPECT_EQ(t.form.menuBar()->actions()[2], t.form.Help1);
    EXPECT_EQ(menutexts(t.form.Help1->menu()), (QStringList{"단축키|F1"}));
}

TEST(TitleWindow, NewGameDisablesTheWindowAndOpensTheNewGameWindow)
{
    TitleFixture t;
    int opened = 0;
    // Replaces the hook that would open the real window. Nothing opens, so nothing enables the
    // title window again before the check below.
    t.form.shownewgame = [&] { ++opened; };
    t.form.NewGame1->trigger();
    EXPECT_EQ(opened, 1);
    EXPECT_FALSE(t.form.isEnabled());
}

TEST(TitleWindow, SaveGameDoesNothing)
{
    TitleFixture t;
    // The hooks fail the test when called, so a save that wrongly opened either window is caught
    // at once.
    t.form.shownewgame = [] { FAIL(); };
    t.form.showload = [] { FAIL(); };
    t.form.SaveGame1->trigger();
    EXPECT_TRUE(t.form.isEnabled());
    EXPECT_TRUE(t.port.calls.empty());
}

TEST(TitleWindow, EachActivationStartsTheMusicFromTheBeginning)
{
    TitleFixture t;
    t.withmusic();
    t.activate();
    ASSERT_EQ(t.log->loads.size(), 1u);
    // Compared as paths rather than as text, so the style of the separators does not matter.
    EXPECT_EQ(std::filesystem::path(t.log->loads[0]), t.root.path() / "data" / "endless_rain[1].mid");
    EXPECT_EQ(t.form.MediaPlayer1->mode(), "Playing");
    t.activate();
    // The second activation loads the file again instead of only resuming, which is why both
    // counts reach 2.
    EXPECT_EQ(t.log->loads.size(), 2u);
    EXPECT_EQ(t.log->starts, 2);
}

TEST(TitleWindow, FinishedMusicStartsAgain)
{
    TitleFixture t;
    t.withmusic();
    t.activate();
    int starts = t.log->starts;
    t.log->sounding = false; // the piece ended
    // Polled by hand, as no event loop runs in this test to notice the end of the piece.
    t.form.MediaPlayer1->poll();
    // Only an increase is asked for, so the test does not depend on how many starts one repeat
    // takes.
    EXPECT_GT(t.log->starts, starts);
    EXPECT_EQ(t.form.MediaPlayer1->mode(), "Playing");
    // It keeps looping: the notification was asked for again.
    t.log->sounding = false;
    starts = t.log->starts;
    t.form.MediaPlayer1->poll();
    EXPECT_GT(t.log->starts, starts);
}

TEST(TitleWindow, MissingMusicShowsOneErrorAndTheWindowWorksOn)
{
    TitleFixture t;
    t.activate();
    t.activate();
    auto errors = t.port.of("error");
    // Two activations but one box: the second failure stays silent, or the player would get a box
    // at each return to the window.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].text.find("endless_rain[1].mid"), std::string::npos) << errors[0].text;
    EXPECT_TRUE(t.log->loads.empty());
    int opened = 0;
    t.form.shownewgame = [&] { ++opened; };
    t.form.NewGame1->trigger();
    EXPECT_EQ(opened, 1);
}

TEST(TitleWindow, ExitEndsTheProgram)
{
    TitleFixture t;
    bool ended = false;
    // Queued for the loop started below. Triggered before `exec`, the exit would find no loop to
    // end.
    QTimer::singleShot(0, [&] { t.form.Exit1->trigger(); });
    // Guard against a hang. A timer of the test's own, so that it dies with
    // the test: a pending exit() would end whatever window a later test runs.
    QTimer guard;
    guard.setSingleShot(true);
    // A code other than 0, so that a hang fails the check below instead of passing for a normal
    // exit.
    QObject::connect(&guard, &QTimer::timeout, [] { QApplication::exit(99); });
    guard.start(5000);
    int code = QApplication::exec();
    ended = code == 0;
    EXPECT_TRUE(ended);
}

// The events are sent directly, so an exception that got past the delivery would end the test
// here, before the boxes are counted. The second one throws a plain int, which carries no text of
// its own.
TEST(ErrorCatchPoint, AnErrorInAnEventHandlerShowsTheErrorBoxAndTheProgramGoesOn)
{
    class Throwing : public QObject {
    public:
        bool event(QEvent* e) override
        {
            if (e->type() == QEvent::User)
                throw EConvertError("'x' is not a valid integer value (data/f.txt, line 2)");
            if (e->type() == QEvent::User + 1)
                throw 42;
            return QObject::event(e);
        }
    } target;
    ScriptedDialogs port(false);
    DialogScope scope(port);
    QEvent user(QEvent::User);
    QApplication::sendEvent(&target, &user);
    QEvent other(QEvent::Type(QEvent::User + 1));
    QApplication::sendEvent(&target, &other);
    auto errors = port.of("error");
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0].text, "'x' is not a valid integer value (data/f.txt, line 2)");
    // Nothing is known about a thrown int, so the test only asks that the box is not blank.
    EXPECT_FALSE(errors[1].text.empty());
}

TEST(TextAtTheWindowEdge, KoreanConvertsBothWaysAndUnencodableTextIsRefused)
{
    // Written as escaped bytes, two for each syllable, so the encoding of the source file cannot
    // change them.
    const std::string cp949 = "\xc7\xd1\xb1\xdb"; // "한글" in CP949
    EXPECT_EQ(toQ(cp949), QStringLiteral("한글"));
    EXPECT_EQ(fromQ(QStringLiteral("한글")), cp949);
    // An emoji has no code in CP949; the conversion must throw rather than put a substitute
    // character in its place.
    EXPECT_THROW(fromQ(QString::fromUtf8("\xF0\x9F\x98\x80")), EConvertError);
}

TEST(TitleWindow, MusicTurnedOffStopsAndStaysOffInTheNextRunUntilTurnedOn)
{
    {
        // This fixture dies at the end of the block, so the next form can know the choice only
        // from what was kept outside it.
        TitleFixture t;
        t.withmusic();
        EXPECT_TRUE(t.form.Music1->isChecked());
        t.activate();
        ASSERT_TRUE(t.log->sounding);
        t.form.Music1->trigger();
        EXPECT_FALSE(t.log->sounding);
        EXPECT_FALSE(t.form.Music1->isChecked());
        EXPECT_FALSE(musicenabled());
    }
    // The next run: the choice is kept, no activation or ended piece plays.
    TitleFixture t;
    // Each fixture has a folder of its own, so the piece is written again. Without it the empty
    // log below would prove nothing about the setting.
    t.withmusic();
    EXPECT_FALSE(t.form.Music1->isChecked());
    t.activate();
    t.form.MediaPlayer1->poll();
    EXPECT_TRUE(t.log->loads.empty());
    EXPECT_EQ(t.log->starts, 0);

    t.form.Music1->trigger();
    EXPECT_TRUE(musicenabled());
    EXPECT_TRUE(t.log->sounding);
    // Turning the music on plays at once, without waiting for another activation.
    EXPECT_EQ(t.log->starts, 1);
    EXPECT_TRUE(t.port.calls.empty());
}

TEST(TitleWindow, AChoiceOfMusicThatCannotBeWrittenHoldsForTheRunAndThePlayerIsToldOnce)
{
    // Settings that cannot be written, also for root: a folder where the
    // file should be, or a file where its folder should be.
    const std::pair<const char*, std::function<void(const FreshSettings&)>> blocked[] = {
        {"a folder in place of the file", [](const FreshSettings& s) { QDir().mkpath(s.file()); }},
        {"a file in place of the folder",
            [](const FreshSettings& s) {
                QFile f(s.folder() + "/Brimwold");
                ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            }},
    };
    for (const auto& [what, block] : blocked) {
        SCOPED_TRACE(what);
        FreshSettings s;
        // Blocked before the form is created, so the form never meets settings that can be
        // written.
        block(s);
        TitleFixture t;
        t.withmusic();
        t.activate();
        ASSERT_TRUE(t.log->sounding);

        t.form.Music1->trigger();
        EXPECT_FALSE(t.log->sounding);
        ASSERT_EQ(t.port.of("message").size(), 1u);
        const QString told = toQ(t.port.of("message")[0].text);
        EXPECT_TRUE(told.startsWith(QStringLiteral("설정을 저장하지 못했습니다. 이번 실행 동안만 유지됩니다.")))
            << told.toStdString();
        // Then where and why.
        EXPECT_TRUE(told.contains(s.folder() + "/Brimwold")) << told.toStdString();

        // The choice holds at the next activation and the player's next notification.
        t.activate();
        t.log->sounding = false;
        // Called directly, as if the player had reported the end of the piece. With music off it
        // must not restart, so `starts` stays at the 1 from the first activation.
        t.form.MediaPlayer1Notify();
        EXPECT_FALSE(t.log->sounding);
        EXPECT_EQ(t.log->starts, 1);
        EXPECT_FALSE(musicenabled());
        EXPECT_FALSE(t.form.Music1->isChecked());

        // Turned on and off again: no second message.
        t.form.Music1->trigger();
        EXPECT_TRUE(t.log->sounding);
        t.form.Music1->trigger();
        EXPECT_FALSE(t.log->sounding);
        // Three switches in this run, each unable to save, and still the one message from the
        // first.
        EXPECT_EQ(t.port.of("message").size(), 1u);
    }
}

TEST(TitleWindow, TheTitlePictureComesInTheVersionThatSuitsTheScreen)
{
    TempRoot root;
    // Three versions, told apart by their sizes.
    auto save = [&](int times) {
        // Gives 498, 996 and 1494 pixels of width, so the width alone tells which version was
        // picked.
        QImage picture(498 * times, 480 * times, QImage::Format_RGB32);
        picture.fill(Qt::darkBlue);
        const QString suffix = times == 1 ? QString() : QStringLiteral("@%1x").arg(times);
        ASSERT_TRUE(picture.save(QString::fromStdString((root.path() / "data").string()) + "/title" + suffix + ".jpg"));
    };
    // Must come before the saves, since `QImage::save` does not create folders.
    std::filesystem::create_directories(root.path() / "data");
    for (int times = 1; times <= 3; ++times)
        save(times);
    // The smallest version that covers the ratio is expected: 1.25 takes the double one, 2.5 the
    // triple. A ratio of 4 is beyond them all and gets the largest.
    const struct {
        double ratio;
        int width; // of the version chosen
    } cases[] = {{1.0, 498}, {1.25, 996}, {1.5, 996}, {2.0, 996}, {2.5, 1494}, {3.0, 1494}, {4.0, 1494}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ratio);
        QPixmap chosen = titlepicture(c.ratio);
        EXPECT_EQ(chosen.width(), c.width);
        // Shown at the picture's own size whichever version it is.
        EXPECT_EQ(chosen.deviceIndependentSize(), QSizeF(498, 480));
    }
    // Only the picture itself: it is used on any screen.
    std::filesystem::remove(root.path() / "data" / "title@2x.jpg");
    std::filesystem::remove(root.path() / "data" / "title@3x.jpg");
    EXPECT_EQ(titlepicture(2.0).width(), 498);
    EXPECT_EQ(titlepicture(2.0).deviceIndependentSize(), QSizeF(498, 480));
    // No picture at all: an empty one, and the window still works.
    std::filesystem::remove(root.path() / "data" / "title.jpg");
    EXPECT_TRUE(titlepicture(1.0).isNull());
}

namespace {
// The texts of a box or story window that opens while act runs, read once it
// is up; the box is answered No, the story window closed.
QString whileopen(const std::function<void()>& act)
{
    QString seen;
    // Queued before `act`, which blocks inside the modal window's own loop. That loop fires the
    // timer, which reads and closes the window and so lets `act` return.
    QTimer::singleShot(0, [&] {
        QWidget* up = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(up)) {
            seen = box->text() + "|" + box->button(QMessageBox::Yes)->text();
            box->button(QMessageBox::No)->click();
        } else if (auto* story = qobject_cast<Tannounceform*>(up)) {
            seen = story->windowTitle() + "|" + story->anmemo->toPlainText().trimmed();
            story->done(0);
        }
    });
    act();
    return seen;
}

// The item of a language, as the player finds it on opening the menu.
QAction* languageitem(TForm1& form, const char* code)
{
    auto* languages = form.Game1->menu()->findChild<QMenu*>(QStringLiteral("Languages"));
    if (!languages)
        return nullptr;
    // The items are looked up only after this signal, so a menu that fills itself on opening has
    // them by then.
    emit languages->aboutToShow();
    return languages->findChild<QAction*>(QStringLiteral("Language_") + code);
}
} // namespace

// English chosen on the title window, then Korean again: the window's own
// menu, a question box with Qt's buttons and a story window follow each time.
TEST(TitleWindow, TheLanguageMenuSwitchesToEnglishAndBack)
{
    TitleFixture t;
    const char* question = "이 곳에는 길드 지부가 존재하지 않습니다. 지부를 개설하시겠습니까?";
    t.root.write("data/po/interface/en.po",
        std::string("msgid \"게임(&G)\"\nmsgstr \"&Game\"\n\n") + "msgid \"" + question
            + "\"\nmsgstr \"The guild has no branch here. Open one?\"\n\n"
              "msgid \"시나리오\"\nmsgstr \"Scenario\"\n");
    t.root.write("data/po/story/en.po", "msgid \"북쪽 성문이 열렸다.\"\nmsgstr \"The north gate stood open.\"\n");
    t.root.write("data/scenario/tale.scn",
        crlf({"[START]", "-optend-", ":announce", "&start", cp("북쪽 성문이 열렸다."), "&end", "[END]"}));
    QtDialogs real;
    WindowSet windows;
    installstorywindows(windows, real);

    struct Round {
        const char* code;
        QString menu, box, story;
        bool englishbuttons;
    };
    const Round rounds[] = {
        {"en", "&Game", "The guild has no branch here. Open one?", "Scenario|The north gate stood open.", true},
        {"ko", "게임(&G)", QString::fromUtf8(question), "시나리오|북쪽 성문이 열렸다.", false},
    };
    for (const Round& r : rounds) {
        SCOPED_TRACE(r.code);
        QAction* item = languageitem(t.form, r.code);
        ASSERT_NE(item, nullptr);
        item->trigger();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange); // as the event loop would
        EXPECT_EQ(language(), r.code);
        EXPECT_EQ(keptlanguage(), r.code);
        // The address comparison singles out the first round: one message after English, two after
        // Korean.
        EXPECT_EQ(t.port.of("message").size(), &r == rounds ? 1u : 2u); // the player hears what changes when
        EXPECT_EQ(t.form.Game1->text(), r.menu);

        // Only now do boxes become real Qt ones; the message above had to reach the scripted port
        // to be counted. The scope ends with the round, so the next switch is counted too.
        DialogScope shown(real);
        QString box = whileopen([&] { dialogs().confirm(tx(cp(question).c_str())); });
        EXPECT_EQ(box.section('|', 0, 0), r.box);
        // The part after the bar is the label of the Yes button, which shows whether Qt's own
        // texts followed the language.
        EXPECT_EQ(box.section('|', 1).contains(QStringLiteral("Yes")), r.englishbuttons) << box.toStdString();
        EXPECT_EQ(whileopen([] { runscenario("scenario\\tale.scn"); }), r.story);
    }
}
