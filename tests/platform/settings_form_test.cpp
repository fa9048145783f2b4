/*
 * Checks the on/off choices kept in an INI file, and the Korean buttons and answers of Qt's
 * message and input boxes. Settings tests hold a FreshSettings, whose write puts raw bytes in
 * place, so damaged files can be tried beside what setmusicenabled and writeflag store. The button
 * tests create real widgets, which need a running QApplication.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <filesystem>
#include <iterator>

#include "formutil.h"
#include "platform/datapath.h"
#include "platform/qt/qtdialogs.h"
#include "platform/qt/settings.h"
#include "testutil.h"

TEST(Settings, MusicIsOnUnlessTheSettingsFileSaysOffAndNothingElseCounts)
{
    // The damaged bytes contain a zero byte, so their length of 19 is given; without it QByteArray
    // would stop at the zero and keep only the first five.
    const std::pair<const char*, QByteArray> cases[] = {
        {"a folder without the file", {}},
        {"another key only", "[window]\nx=1\n"},
        {"a value that is not ours", "[music]\nenabled=maybe\n"},
        {"damaged bytes", QByteArray("\xff\xfe[mu\0sic\nenabled=\x01", 19)},
        {"a section cut off", "[music\nenabled=false"},
    };
    for (const auto& [what, bytes] : cases) {
        SCOPED_TRACE(what);
        FreshSettings s;
        // Empty bytes stand for no settings file at all, so nothing is written for the first case.
        if (!bytes.isEmpty())
            s.write(bytes);
        EXPECT_TRUE(musicenabled());
    }
    FreshSettings s;
    s.write("[music]\nenabled=false\n");
    EXPECT_FALSE(musicenabled());
}

TEST(Settings, TheTurnReportIsOffUnlessTheSettingsFileSaysOn)
{
    // The value 1 must count as off. QVariant's own conversion to bool would make the text "1"
    // true, so that conversion alone would not pass here.
    const std::pair<const char*, QByteArray> cases[] = {
        {"a folder without the file", {}},
        {"music on only", "[music]\nenabled=true\n"},
        {"a value that is not ours", "[turnreport]\nenabled=1\n"},
        {"said off", "[turnreport]\nenabled=false\n"},
    };
    for (const auto& [what, bytes] : cases) {
        SCOPED_TRACE(what);
        FreshSettings s;
        if (!bytes.isEmpty())
            s.write(bytes);
        EXPECT_FALSE(turnreportenabled());
    }
    FreshSettings s;
    s.write("[turnreport]\nenabled=true\n");
    EXPECT_TRUE(turnreportenabled());
}

TEST(Settings, TheChoiceIsKeptInTheUsersConfigurationFolderNeverTheDataFolder)
{
    TempRoot root; // the game's current folder with its data folder
    FreshSettings s;
    setmusicenabled(false);
    EXPECT_FALSE(musicenabled());
    // Looks the key up with a separate QSettings: music/enabled is the key enabled in section
    // [music], stored as the word false.
    EXPECT_EQ(QSettings(s.file(), QSettings::IniFormat).value("music/enabled").toString(), QStringLiteral("false"));
    // Nothing was written into the game's folder.
    EXPECT_EQ(std::distance(std::filesystem::recursive_directory_iterator(root.path()),
                  std::filesystem::recursive_directory_iterator()),
        1); // the empty data folder the game root starts with
    setmusicenabled(true);
    EXPECT_TRUE(musicenabled());
    // Other choices share the same unit.
    EXPECT_TRUE(readflag("other/flag", true));
    EXPECT_TRUE(writeflag("other/flag", false));
    // The default passed is still true, so only the stored false can give this answer.
    EXPECT_FALSE(readflag("other/flag", true));
}

TEST(StandardButtons, MessageAndInputBoxesSpeakKorean)
{
    QMessageBox box(
        QMessageBox::Question, "t", "q", QMessageBox::Yes | QMessageBox::No | QMessageBox::Ok | QMessageBox::Cancel);
    const std::pair<QMessageBox::StandardButton, QString> buttons[] = {
        {QMessageBox::Yes, QStringLiteral("예")},
        {QMessageBox::No, QStringLiteral("아니요")},
        {QMessageBox::Ok, QStringLiteral("확인")},
        {QMessageBox::Cancel, QStringLiteral("취소")},
    };
    // Compares only the beginning, which leaves room for a shortcut mark after the word.
    for (const auto& [button, text] : buttons)
        EXPECT_TRUE(box.button(button)->text().startsWith(text)) << box.button(button)->text().toStdString();

    QInputDialog input;
    // QInputDialog builds its child widgets when first shown; before that the search below would
    // find no button row.
    input.show();
    auto* row = input.findChild<QDialogButtonBox*>();
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->button(QDialogButtonBox::Ok)->text().startsWith(QStringLiteral("확인")));
    EXPECT_TRUE(row->button(QDialogButtonBox::Cancel)->text().startsWith(QStringLiteral("취소")));
    input.hide();
}

TEST(StandardButtons, AWarningBeforeARiskyStepDefaultsToNoAndAnswersWhatWasClicked)
{
    QtDialogs port;
    const std::string text = cp("주인공 혼자서 의뢰를 맡으려 합니다.");
    for (bool yes : {false, true}) {
        bool seen = false;
        // Queued before caution is called, because caution blocks until the box is answered; the
        // timer fires in the event loop that runs meanwhile.
        QTimer::singleShot(0, [&] {
            QMessageBox* box = nullptr;
            // The box is created inside QtDialogs and never handed out, so it is looked up among
            // the visible top-level windows.
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* b = qobject_cast<QMessageBox*>(w); b && b->isVisible())
                    box = b;
            ASSERT_NE(box, nullptr);
            seen = true;
            EXPECT_EQ(box->text(), QStringLiteral("주인공 혼자서 의뢰를 맡으려 합니다."));
            EXPECT_EQ(box->icon(), QMessageBox::Warning);
            // Enter presses the default button, so an absent-minded Enter declines the risky step.
            EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::No));
            box->button(yes ? QMessageBox::Yes : QMessageBox::No)->click();
        });
        EXPECT_EQ(port.caution(text), yes);
        // Without this, a caution that returned false without asking would pass the round that
        // expects No.
        EXPECT_TRUE(seen);
    }
}
