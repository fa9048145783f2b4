#include "shell/main_form.h"

#include <QAction>
#include <QCloseEvent>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <memory>

#include "expeditions/commandwindow.h"
#include "platform/datapath.h"
#include "platform/dialogs.h"
#include "platform/qt/qtext.h"
#include "platform/qt/settings.h"
#include "platform/qt/windowset.h"
#include "saves/autosave.h"
#include "shell/brimwold_form.h"
#include "shell/comm_form.h"
#include "shell/inspector_form.h"
#include "shell/journal_form.h"
#include "world/loaders.h"
#include "world/world.h"

std::function<void(int city)> showcommandwindow;

void MapPicture::mouseMoveEvent(QMouseEvent* e)
{
    QLabel::mouseMoveEvent(e);
    QPoint p = e->position().toPoint();
    if (onmove)
        onmove(p.x(), p.y());
}

void MapPicture::mousePressEvent(QMouseEvent* e)
{
    QLabel::mousePressEvent(e);
    QPoint p = e->position().toPoint();
    if (onpress)
        onpress(e->button(), p.x(), p.y());
}

// The status window shows what the map shows; refreshed only once it exists.
void TMainForm::refreshinspector()
{
    if (Tinsform* status = windows_.find<Tinsform>())
        status->refreshstatus();
}

TMainForm::TMainForm(WindowSet& windows, QWidget* parent)
    // A title bar with the system menu (and its close) only: no minimise or maximise box.
    : QMainWindow(parent,
        Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
            | Qt::WindowCloseButtonHint)
    , windows_(windows)
{
    setObjectName("MainForm");
    setWindowTitle(QStringLiteral("로반햄 대륙 서남부"));

    auto* area = new QWidget(this);
    area->setObjectName("MapArea");
    setCentralWidget(area);

    Image1 = new MapPicture(area);
    Image1->setObjectName("Image1");
    Image1->setGeometry(mapleft, maptop, mapwidth, mapheight);
    Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Image1->setCursor(Qt::ArrowCursor);
    Image1->setMouseTracking(true);
    QPixmap picture(QString::fromStdString(datapath("data\\map.jpg").string()));
    if (!picture.isNull())
        Image1->setPixmap(picture);
    Image1->onmove = [this](int x, int y) { Image1MouseMove(x, y); };
    Image1->onpress = [this](Qt::MouseButton button, int x, int y) { Image1MouseDown(button, x, y); };

    QMenu* file = menuBar()->addMenu(QStringLiteral("F&ile"));
    File1 = file->menuAction();
    File1->setObjectName("File1");
    Save1 = file->addAction(QStringLiteral("&Save"), QKeySequence(Qt::CTRL | Qt::Key_S), this, &TMainForm::Save1Click);
    Save1->setObjectName("Save1");
    N1 = file->addSeparator();
    N1->setObjectName("N1");
    Exit1 = file->addAction(QStringLiteral("Ex&it"), QKeySequence(Qt::CTRL | Qt::Key_X), this, &TMainForm::Exit1Click);
    Exit1->setObjectName("Exit1");
    // Shortcuts reach the window even while the menu is closed.
    addAction(Save1);
    addAction(Exit1);

    QMenu* game = menuBar()->addMenu(QStringLiteral("게임(&G)"));
    Game1 = game->menuAction();
    Game1->setObjectName("Game1");
    Journal1 = game->addAction(
        QStringLiteral("기록"), QKeySequence(Qt::CTRL | Qt::Key_J), this, [this] { showjournal(this); });
    Journal1->setObjectName("Journal1");
    Music1 = addmusicitem(game, [this](bool on) {
        // The title window plays the music; without it the choice is only kept.
        if (TForm1* title = windows_.find<TForm1>())
            title->setmusic(on);
        else
            setmusicenabled(on);
    });
    TurnReport1 = addturnreportitem(game);
    EndTurn1 = game->addAction(QStringLiteral("완료"), QKeySequence(Qt::CTRL | Qt::Key_E), this, [this] {
        // The command window's own button, so its question and its busy state hold.
        Tcommform* commands = windows_.find<Tcommform>();
        if (isVisible() && commands && commands->isVisible())
            commands->skipturnbtn->click();
    });
    EndTurn1->setObjectName("EndTurn1");
    // "완료" from the keyboard also while the command window has the focus.
    EndTurn1->setShortcutContext(Qt::ApplicationShortcut);
    addAction(Journal1);
    addAction(EndTurn1);
    statusBar()->setObjectName("noticebar");

    resize(mainwidth, mainheight);
}

bool TMainForm::event(QEvent* e)
{
    bool result = QMainWindow::event(e);
    if (e->type() == QEvent::WindowActivate)
        FormActivate();
    return result;
}

void TMainForm::showEvent(QShowEvent* e)
{
    QMainWindow::showEvent(e);
    // A window restored by the window manager is not a new showing.
    if (!e->spontaneous())
        FormShow();
}

// Shows the two tool windows beside the map. A window manager may give them a
// minimise button; minimised, they come back with the map.
void TMainForm::showtoolwindows()
{
    for (QWidget* tool : std::initializer_list<QWidget*>{&windows_.get<Tinsform>(), &windows_.get<Tcommform>()}) {
        tool->setWindowState(tool->windowState() & ~Qt::WindowMinimized);
        tool->show();
    }
}

void TMainForm::FormShow()
{
    activatefailed_ = false;
    loadcitylist();
    showtoolwindows();
    refreshinspector();
}

void TMainForm::FormActivate()
{
    if (isVisible())
        showtoolwindows();
    // A failed activation is reported once per showing: the error box gives the
    // focus back to this window, and failing again would reopen the box for good.
    if (activatefailed_)
        return;
    activatefailed_ = true;
    loadcitylist();
    refreshinspector();
    auto adventurer = std::make_shared<TAdven>();
    adventurer->readfile(datapath("data\\richard.txt"));
    infoadv = adventurer;
    activatefailed_ = false;
}

void TMainForm::paintEvent(QPaintEvent* e)
{
    QMainWindow::paintEvent(e);
    FormPaint();
}

void TMainForm::FormPaint() { refreshinspector(); }

void TMainForm::closeEvent(QCloseEvent* e)
{
    // Leaving throws away the turns played since the last save or load; the
    // player is asked first, unless the game is over.
    if (unsavedprogress() && !gameover
        && !dialogs().confirm(fromQ(QStringLiteral("저장하지 않은 진행은 사라집니다. 정말 나가시겠습니까?")))) {
        e->ignore();
        return;
    }
    markkept();
    FormClose();
    e->accept();
}

void TMainForm::shownotice(const std::string& text)
{
    QString line = toQ(text);
    if (noticeopen_ && !statusBar()->currentMessage().isEmpty())
        line = statusBar()->currentMessage() + QStringLiteral(" · ") + line;
    if (!noticeopen_) {
        // Once the event loop runs again, the next notice starts a new line.
        noticeopen_ = true;
        QTimer::singleShot(0, this, [this] { noticeopen_ = false; });
    }
    statusBar()->showMessage(line, 15000);
}

void TMainForm::FormClose()
{
    if (TForm1* title = windows_.find<TForm1>()) {
        title->setEnabled(true);
        title->show();
    }
    if (Tinsform* status = windows_.find<Tinsform>())
        status->hide();
    if (Tcommform* commands = windows_.find<Tcommform>())
        commands->hide();
}

void TMainForm::Image1MouseMove(int x, int y)
{
    for (int k = 1; k <= citycount; ++k) {
        if (citylocs[k].contains(x, y)) {
            Image1->setCursor(Qt::PointingHandCursor);
            return;
        }
        Image1->setCursor(Qt::ArrowCursor);
    }
}

void TMainForm::Image1MouseDown(Qt::MouseButton button, int x, int y)
{
    if (button != Qt::LeftButton)
        return;
    for (int k = 1; k <= citycount; ++k) {
        if (citylocs[k].contains(x, y)) {
            if (showcommandwindow)
                showcommandwindow(k);
            return;
        }
    }
}

void TMainForm::Save1Click()
{
    if (showsave)
        showsave();
}

void TMainForm::Exit1Click() { close(); }
