#include "script/announce_form.h"

#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <functional>

#include "platform/qt/qtext.h"
#include "platform/qt/translation.h"

namespace {
// A panel that reports a click (press and release inside it).
class ClickPanel : public QFrame {
public:
    using QFrame::QFrame;
    std::function<void()> onclick;

protected:
    void mousePressEvent(QMouseEvent* e) override { e->accept(); }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        e->accept();
        if (rect().contains(e->position().toPoint()) && onclick)
            onclick();
    }
};

// The story text. Single clicks and typed keys stay inside it, so they never
// reach the panel or the window and never close it; a double click does.
class StoryText : public QPlainTextEdit {
public:
    using QPlainTextEdit::QPlainTextEdit;
    std::function<void()> ondoubleclick;

protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        QPlainTextEdit::keyPressEvent(e);
        e->accept();
    }
    void mousePressEvent(QMouseEvent* e) override
    {
        QPlainTextEdit::mousePressEvent(e);
        e->accept();
    }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        QPlainTextEdit::mouseReleaseEvent(e);
        e->accept();
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override
    {
        e->accept();
        if (ondoubleclick)
            ondoubleclick();
    }
};

void fillwith(QWidget* w, const QColor& colour)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, colour);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}
} // namespace

Tannounceform::Tannounceform(QWidget* parent)
    // A fixed frame with a title bar but no buttons: it cannot be closed from there.
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName("announceform");
    setWindowTitle(trq("시나리오"));
    setFixedSize(465, 383);
    move(197, 111);
    fillwith(this, Qt::white);

    auto* panel = new ClickPanel(this);
    panel->setObjectName("Panel1");
    panel->setFrameShape(QFrame::NoFrame);
    panel->setGeometry(8, 8, 453, 541);
    fillwith(panel, palette().color(QPalette::HighlightedText));
    panel->onclick = [this] { Panel1Click(); };
    Panel1 = panel;

    auto* memo = new StoryText(Panel1);
    memo->setObjectName("anmemo");
    memo->setAccessibleName(trq("이야기"));
    memo->setGeometry(4, 4, 441, 2000);
    memo->setFrameShape(QFrame::NoFrame);
    memo->setReadOnly(true);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QFont font = memo->font();
    font.setPixelSize(13);
    memo->setFont(font);
    memo->ondoubleclick = [this] { anmemoDblClick(); };
    // The text never takes the focus, so Enter, Escape or any key reaches
    // the window and closes it.
    memo->setFocusPolicy(Qt::NoFocus);
    anmemo = memo;

    Button1 = new QPushButton(trq("다음"), this);
    Button1->setObjectName("Button1");
    Button1->setGeometry(380, 344, 77, 29);
    Button1->setAutoDefault(false);
    Button1->hide();
    connect(Button1, &QPushButton::clicked, this, &Tannounceform::Button1Click);

    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    Timer1->setInterval(antickms);
    connect(Timer1, &QTimer::timeout, this, &Tannounceform::Timer1Timer);
}

void Tannounceform::showtext(const std::string& caption, int stop, const std::vector<std::string>& lines)
{
    anmemo->clear();
    for (const auto& line : lines)
        anmemo->appendPlainText(toQ(line));
    stop_ = stop;
    setWindowTitle(toQ(caption));
    exec();
}

void Tannounceform::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // A window restored by the window manager goes on where it was.
    if (!e->spontaneous())
        FormShow();
}

void Tannounceform::FormShow()
{
    Panel1->move(Panel1->x(), anstarttop);
    Timer1->start();
}

void Tannounceform::Timer1Timer()
{
    if (Panel1->y() > stop_)
        Panel1->move(Panel1->x(), Panel1->y() - anstep);
    else
        finish();
}

void Tannounceform::finish()
{
    Timer1->stop();
    done(QDialog::Accepted);
}

void Tannounceform::FormClick() { finish(); }
void Tannounceform::Panel1Click() { finish(); }
void Tannounceform::anmemoDblClick() { finish(); }
void Tannounceform::FormKeyPress() { finish(); }
void Tannounceform::Button1Click() { finish(); }

void Tannounceform::mousePressEvent(QMouseEvent* e) { e->accept(); }

void Tannounceform::mouseReleaseEvent(QMouseEvent* e)
{
    e->accept();
    if (rect().contains(e->position().toPoint()))
        FormClick();
}

void Tannounceform::keyPressEvent(QKeyEvent* e)
{
    e->accept();
    FormKeyPress();
}

void Tannounceform::closeEvent(QCloseEvent* e)
{
    // Only the window itself closes it, never the window manager.
    if (e->spontaneous()) {
        e->ignore();
        return;
    }
    Timer1->stop();
    QDialog::closeEvent(e);
}
