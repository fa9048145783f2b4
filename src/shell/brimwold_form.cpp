#include "shell/brimwold_form.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPixmap>

#include "platform/datapath.h"
#include "platform/qt/qtext.h"
#include "platform/qt/settings.h"
#include "platform/qt/translation.h"
#include "shell/helpmenu_form.h"
#include "platform/version.h"

QPixmap titlepicture(double pixelratio)
{
    // The smallest version with a pixel for every screen pixel, else the
    // sharpest there is; shown at the picture's own size either way. A
    // version is decoded only when the one before it is not sharp enough.
    QPixmap chosen;
    double own = 0;
    for (const char* name : {"data\\title.jpg", "data\\title@2x.jpg", "data\\title@3x.jpg"}) {
        if (!chosen.isNull() && chosen.width() + 0.5 >= own * pixelratio)
            break;
        QPixmap version(QString::fromStdString(datapath(name).string()));
        if (version.isNull())
            continue;
        if (chosen.isNull())
            own = version.width();
        version.setDevicePixelRatio(version.width() / own);
        chosen = version;
    }
    return chosen;
}

TForm1::TForm1(std::unique_ptr<MidiEngine> engine, QWidget* parent)
    : QMainWindow(parent,
        Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
            | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName("Form1");
    setWindowTitle(toQ("The Brimwold " BRIM_VERSION));

    Image1 = new QLabel(this);
    Image1->setObjectName("Image1");
    Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Image1->setAutoFillBackground(true);
    QPalette white = Image1->palette();
    white.setColor(QPalette::Window, Qt::white);
    Image1->setPalette(white);
    Image1->setFixedSize(titleclientwidth, titleclientheight);
    Image1->setPixmap(titlepicture(devicePixelRatioF()));
    Image1->setAccessibleName(trq("타이틀 그림"));
    Image1->setAccessibleDescription(trq("언덕 위의 성벽 도시와 게임 이름"));
    setCentralWidget(Image1);

    MediaPlayer1 = new MediaPlayer(std::move(engine), this);
    MediaPlayer1->setObjectName("MediaPlayer1");
    connect(MediaPlayer1, &MediaPlayer::notified, this, &TForm1::MediaPlayer1Notify);

    QMenu* file = menuBar()->addMenu(toQ("F&ile"));
    File1 = file->menuAction();
    File1->setObjectName("File1");
    NewGame1 = file->addAction(toQ("N&ew Game"), QKeySequence(Qt::CTRL | Qt::Key_N), this, &TForm1::NewGame1Click);
    NewGame1->setObjectName("NewGame1");
    N1 = file->addSeparator();
    N1->setObjectName("N1");
    LoadGame1 = file->addAction(toQ("L&oad Game"), this, &TForm1::LoadGame1Click);
    LoadGame1->setObjectName("LoadGame1");
    // Saving is done from the game's own window; this item does nothing.
    SaveGame1 = file->addAction(toQ("S&ave Game"));
    SaveGame1->setObjectName("SaveGame1");
    N2 = file->addSeparator();
    N2->setObjectName("N2");
    Exit1 = file->addAction(toQ("Ex&it"), QKeySequence(Qt::CTRL | Qt::Key_X), this, &TForm1::Exit1Click);
    Exit1->setObjectName("Exit1");

    // Shortcuts reach the window even while the menu is closed.
    addAction(NewGame1);
    addAction(Exit1);

    QMenu* game = menuBar()->addMenu(trq("게임(&G)"));
    Game1 = game->menuAction();
    Game1->setObjectName("Game1");
    Music1 = addmusicitem(game, [this](bool on) { setmusic(on); });
    TurnReport1 = addturnreportitem(game);
    Scale1 = addscalemenu(game)->menuAction();
    Language1 = game->addMenu(makelanguagemenu(game));
    Help1 = addhelpmenu(menuBar(), Keys1);

    adjustSize();
    setFixedSize(sizeHint());
}

void TForm1::changeEvent(QEvent* e)
{
    QMainWindow::changeEvent(e);
    if (e->type() != QEvent::LanguageChange)
        return;
    Game1->setText(trq("게임(&G)"));
    Music1->setText(trq("음악"));
    TurnReport1->setText(trq("턴 보고서"));
    Scale1->setText(trq("화면 배율"));
    Help1->setText(trq("도움말(&H)"));
    Keys1->setText(trq("단축키"));
}

bool TForm1::event(QEvent* e)
{
    // The base class handles the event first, and its result is returned whether or not the music
    // starts.
    bool result = QMainWindow::event(e);
    if (e->type() == QEvent::WindowActivate)
        FormActivate();
    return result;
}

void TForm1::FormActivate()
{
    if (!musicenabled())
        return;
    // A missing or broken music file is reported once; reporting it again at
    // every activation would reopen the box each time the box closes.
    if (musicfailed_)
        return;
    // Set before the calls that may throw: an exception leaves the flag up and later activations
    // return early. It drops again only when all four calls have finished.
    musicfailed_ = true;
    MediaPlayer1->setfilename(datapath("\\data\\endless_rain[1].mid"));
    MediaPlayer1->open();
    MediaPlayer1->setnotify(true);
    MediaPlayer1->play();
    musicfailed_ = false;
}

void TForm1::MediaPlayer1Notify()
{
    // With music off the loop ends here: nothing is played and no further notification is asked
    // for.
    if (!musicenabled())
        return;
    if (MediaPlayer1->mode() != "Playing")
        MediaPlayer1->play();
    MediaPlayer1->setnotify(true);
}

void TForm1::NewGame1Click()
{
    // This test has to come before the disabling, or a missing hook would leave the window
    // disabled with nothing opened.
    if (!shownewgame)
        return;
    setEnabled(false);
    shownewgame();
}

void TForm1::LoadGame1Click()
{
    if (showload)
        showload();
}

void TForm1::Exit1Click() { QApplication::exit(0); }

void TForm1::setmusic(bool on)
{
    // Stored first, because FormActivate reads it back through musicenabled() and would return at
    // once on the old value.
    setmusicenabled(on);
    Music1->setChecked(on);
    if (!on) {
        MediaPlayer1->stop();
        return;
    }
    // The title tune starts again as at the window's activation; a file
    // that failed before is tried once more.
    musicfailed_ = false;
    FormActivate();
}

void TForm1::closeEvent(QCloseEvent* e)
{
    e->accept();
    // Ends the event loop explicitly, so the program quits even if other windows are still open.
    QApplication::exit(0);
}
