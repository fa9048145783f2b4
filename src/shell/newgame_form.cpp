#include "shell/newgame_form.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <string>

#include "platform/datapath.h"
#include "platform/dialogs.h"
#include "platform/qt/controls.h"
#include "platform/qt/qtext.h"
#include "platform/qt/translation.h"
#include "platform/qt/windowset.h"
#include "platform/textfile.h"
#include "shell/brimwold_form.h"
#include "shell/main_form.h"
#include "shell/newgame.h"
#include "world/story.h"
#include "world/world.h"

TNewGameForm::TNewGameForm(WindowSet& windows, QWidget* parent)
    : QDialog(parent,
        Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
            | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
    , windows_(windows)
{
    setObjectName("NewGameForm");
    setWindowTitle(QStringLiteral("New Game"));
    setFixedSize(344, 335);

    Label1 = makelabel(this, "Label1", trq("캐릭터를 선택하세요."), QRect(12, 8, 320, 20));

    GroupBox1 = new QGroupBox(trq("캐릭터"), this);
    GroupBox1->setObjectName("GroupBox1");
    GroupBox1->setGeometry(8, 32, 328, 252);
    chrname = makelabel(GroupBox1, "chrname", QString(), QRect(12, 22, 304, 18));
    chrsex = makelabel(GroupBox1, "chrsex", QString(), QRect(12, 42, 304, 18));
    chrlocation = makelabel(GroupBox1, "chrlocation", QString(), QRect(12, 62, 304, 18));
    chrdescription = new QPlainTextEdit(GroupBox1);
    chrdescription->setObjectName("chrdescription");
    chrdescription->setGeometry(12, 84, 304, 124);
    chrdescription->setReadOnly(true);
    prev = makebutton(GroupBox1, "prev", trq("이전"), QRect(12, 214, 80, 28));
    fwrd = makebutton(GroupBox1, "fwrd", trq("다음"), QRect(236, 214, 80, 28));

    Button1 = makebutton(this, "Button1", trq("취소"), QRect(8, 294, 104, 32));
    Button2 = makebutton(this, "Button2", trq("확인"), QRect(120, 294, 104, 32));
    Button3 = makebutton(this, "Button3", trq("랜덤 플레이"), QRect(232, 294, 104, 32));

    connect(prev, &QPushButton::clicked, this, &TNewGameForm::prevClick);
    connect(fwrd, &QPushButton::clicked, this, &TNewGameForm::fwrdClick);
    connect(Button1, &QPushButton::clicked, this, &TNewGameForm::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TNewGameForm::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TNewGameForm::Button3Click);
}

bool TNewGameForm::event(QEvent* e)
{
    bool result = QDialog::event(e);
    if (e->type() == QEvent::WindowActivate)
        FormActivate();
    return result;
}

void TNewGameForm::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    activatefailed_ = false;
}

void TNewGameForm::FormActivate()
{
    // A missing description file is reported once per showing: the error box
    // gives the focus back to this window, and reporting again would reopen it.
    if (activatefailed_ || !isVisible())
        return;
    activatefailed_ = true;
    shown_ = 0;
    updatebuttons();
    showchr(shown_);
    Button1->setFocus();
    activatefailed_ = false;
}

void TNewGameForm::updatebuttons()
{
    prev->setEnabled(false);
    fwrd->setEnabled(false);
    if (shown_ != 0)
        prev->setEnabled(true);
    if (shown_ != chrlast)
        fwrd->setEnabled(true);
}

void TNewGameForm::showchr(int n)
{
    TextFile f(datapath("data\\chrname" + std::to_string(n) + ".txt"));
    chrname->setText(trq("이름: ") + toQ(readtext(f)));
    chrsex->setText(trq("성별: ") + toQ(readtext(f)));
    chrlocation->setText(trq("위치: ") + toQ(readtext(f)));
    chrdescription->clear();
    QString text;
    while (!endoffile(f))
        text += toQ(readtext(f)) + "\r\n";
    chrdescription->setPlainText(text);
}

void TNewGameForm::prevClick()
{
    shown_ = static_cast<std::int16_t>(shown_ - 1);
    showchr(shown_);
    updatebuttons();
}

void TNewGameForm::fwrdClick()
{
    shown_ = static_cast<std::int16_t>(shown_ + 1);
    showchr(shown_);
    updatebuttons();
}

void TNewGameForm::Button1Click()
{
    QDialog::reject();
    if (TForm1* title = windows_.find<TForm1>())
        title->setEnabled(true);
}

void TNewGameForm::reject() { Button1Click(); }

void TNewGameForm::Button2Click()
{
    // The window may be activated again while the box closes, which shows
    // character 0; the answer is about the character shown when asked.
    std::int16_t chosen = shown_;
    if (!dialogs().confirm(fromQ(trq("이 캐릭터로 결정하시겠습니까?"))))
        return;
    shown_ = chosen;
    startgame(true);
}

void TNewGameForm::Button3Click() { startgame(false); }

void TNewGameForm::startgame(bool chosen)
{
    hide();
    if (TForm1* title = windows_.find<TForm1>())
        title->hide();
    beginnewgame();
    windows_.get<TMainForm>().show();
    Tcrworldform& progress = windows_.get<Tcrworldform>();
    progress.prepare(chosen, shown_);
    progress.exec();
}

Tcrworldform::Tcrworldform(WindowSet& windows, QWidget* parent)
    // A fixed frame with a title bar but no buttons: only the window itself closes it.
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint)
    , windows_(windows)
{
    setObjectName("crworldform");
    setWindowTitle(trq("데이터 생성 중..."));
    setFixedSize(440, 74);

    Panel1 = new QFrame(this);
    Panel1->setObjectName("Panel1");
    Panel1->setFrameShape(QFrame::StyledPanel);
    Panel1->setGeometry(4, 4, 432, 66);

    Gauge1 = new QProgressBar(Panel1);
    Gauge1->setObjectName("Gauge1");
    Gauge1->setAccessibleName(trq("세계 만들기 진행"));
    Gauge1->setRange(0, 100);
    Gauge1->setValue(0);
    Gauge1->setGeometry(8, 8, 416, 26);
    QPalette navy = Gauge1->palette();
    navy.setColor(QPalette::Highlight, QColor(0, 0, 128));
    Gauge1->setPalette(navy);

    Label2 = new QLabel(Panel1);
    Label2->setObjectName("Label2");
    Label2->setGeometry(8, 40, 416, 18);

    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &Tcrworldform::Timer1Timer);
}

bool Tcrworldform::event(QEvent* e)
{
    bool result = QDialog::event(e);
    if (e->type() == QEvent::WindowActivate)
        FormActivate();
    return result;
}

void Tcrworldform::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (e->spontaneous())
        return;
    // Each showing builds one world. The gauge starts empty, so the timer
    // cannot close the window before the work has begun.
    pending_ = true;
    Gauge1->setValue(0);
    Timer1->start();
    // The work starts at activation; should no window manager activate the
    // window, it starts as soon as the window's loop runs.
    QTimer::singleShot(0, this, &Tcrworldform::FormActivate);
}

void Tcrworldform::hideEvent(QHideEvent* e)
{
    QDialog::hideEvent(e);
    if (!e->spontaneous()) {
        Timer1->stop();
        pending_ = false;
    }
}

void Tcrworldform::setprogress(int value)
{
    Gauge1->setValue(value);
    Gauge1->repaint();
}

void Tcrworldform::FormActivate()
{
    if (!pending_ || running_ || !isVisible())
        return;
    pending_ = false;
    running_ = true;
    complete_ = false;
    auto progress = [this](int value) { setprogress(value); };
    // The window stays up while the world is built and goes once it is
    // complete; what follows (trade jobs, nations, recruits, the prologue)
    // happens over the map.
    auto complete = [this] {
        complete_ = true;
        done(QDialog::Accepted);
    };
    try {
        if (chosen_)
            createchosen(chr_, progress, complete);
        else
            createrandom(progress, complete);
    } catch (...) {
        running_ = false;
        // A half-built world is no game: back to the title window. A complete
        // one stays on the map, whatever failed after it.
        if (!complete_)
            abandongame();
        // The application's catch point shows the error box over whichever
        // window is now in front.
        throw;
    }
    running_ = false;
    done(QDialog::Accepted);
}

void Tcrworldform::abandongame()
{
    done(QDialog::Rejected);
    // Closing the map hides its tool windows and brings the title window back.
    if (TMainForm* map = windows_.find<TMainForm>())
        map->close();
    if (TForm1* title = windows_.find<TForm1>()) {
        title->setEnabled(true);
        title->show();
    }
}

void Tcrworldform::Timer1Timer()
{
    // The gauge is full a little before the world is complete; while the
    // work runs only its completion closes the window.
    if (running_ && !complete_)
        return;
    if (Gauge1->value() == 100 && isVisible())
        done(QDialog::Accepted);
}

void Tcrworldform::closeEvent(QCloseEvent* e)
{
    // No title buttons: the window manager cannot close it either.
    if (e->spontaneous()) {
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}

void Tcrworldform::keyPressEvent(QKeyEvent* e)
{
    // Escape would close the dialog in the middle of the work.
    e->accept();
}
