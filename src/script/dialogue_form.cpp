#include "script/dialogue_form.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "platform/qt/qtext.h"
#include "platform/qt/translation.h"

namespace {
// The classic desktop blue behind the dialogue.
const QColor backgroundcolour(0x3a, 0x6e, 0xa5);
const QColor maroon(0x80, 0x00, 0x00);

void setcolour(QWidget* w, QPalette::ColorRole role, const QColor& colour)
{
    QPalette p = w->palette();
    p.setColor(role, colour);
    w->setPalette(p);
}
} // namespace

Ttalkform::Ttalkform(QWidget* parent) : QDialog(parent)
{
    setObjectName("talkform");
    setWindowTitle(trq("대화"));
    resize(461, 197);
    setcolour(this, QPalette::Window, backgroundcolour);
    setAutoFillBackground(true);

    mannamep = new QFrame(this);
    mannamep->setObjectName("mannamep");
    mannamep->setGeometry(4, 4, 77, 33);
    setcolour(mannamep, QPalette::Window, maroon);
    mannamep->setAutoFillBackground(true);

    manname = new QLabel(mannamep);
    manname->setObjectName("manname");
    manname->setGeometry(0, 0, 77, 33);
    manname->setAlignment(Qt::AlignCenter);
    setcolour(manname, QPalette::WindowText, Qt::white);
    QFont bold = manname->font();
    bold.setPixelSize(13);
    bold.setBold(true);
    manname->setFont(bold);

    dlgmemo = new QPlainTextEdit(this);
    dlgmemo->setObjectName("dlgmemo");
    dlgmemo->setAccessibleName(trq("대화"));
    dlgmemo->setAccessibleDescription(trq("인물이 하는 말"));
    dlgmemo->setGeometry(84, 4, 361, 117);
    dlgmemo->setFrameShape(QFrame::NoFrame);
    dlgmemo->setReadOnly(true);
    setcolour(dlgmemo, QPalette::Base, dlgmemo->palette().color(QPalette::ToolTipBase));
    // The text never takes the focus from "다음", so Enter always goes on.
    dlgmemo->setFocusPolicy(Qt::NoFocus);

    Button1 = new QPushButton(trq("다음"), this);
    Button1->setObjectName("Button1");
    Button1->setGeometry(352, 128, 93, 33);
    connect(Button1, &QPushButton::clicked, this, &Ttalkform::Button1Click);
    // Enter goes on to the next line wherever the focus is in the window.
    Button1->setDefault(true);
}

void Ttalkform::showtalk(const std::string& speaker, const std::vector<std::string>& lines)
{
    manname->setText(toQ(speaker));
    dlgmemo->clear();
    for (const auto& line : lines)
        dlgmemo->appendPlainText(toQ(line));
    Button1->setFocus();
    exec();
}

void Ttalkform::Button1Click() { accept(); }

void Ttalkform::keyPressEvent(QKeyEvent* e)
{
    // The dialogue waits for "다음" or the close button; Escape does not skip it.
    if (e->key() == Qt::Key_Escape) {
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}
