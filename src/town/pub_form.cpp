#include "town/pub_form.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>

#include "platform/qt/controls.h"
#include "platform/qt/translation.h"
#include "platform/qt/windowset.h"
#include "town/fame_form.h"
#include "town/pub.h"
#include "town/talk_form.h"

TPubForm::TPubForm(WindowSet& windows, QWidget* parent)
    // A title bar with the system menu (and its close) only.
    : QDialog(parent,
        Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
            | Qt::WindowCloseButtonHint)
    , windows_(windows)
{
    setObjectName("PubForm");
    setWindowTitle(QStringLiteral("Pub"));
    setFixedSize(157, 192);
    showmodally = [](QDialog& w) { w.exec(); };

    Button2 = makebutton(this, "Button2", trq("모험가들과 대화"), QRect(4, 4, 137, 33));
    Button3 = makebutton(this, "Button3", trq("명성 조사"), QRect(4, 44, 137, 33));
    Button4 = makebutton(this, "Button4", trq("소문 듣기"), QRect(4, 84, 137, 33));
    Button1 = makebutton(this, "Button1", trq("나가기"), QRect(56, 132, 89, 29));
    Label1 = makelabel(this, "Label1", QStringLiteral("Label1"), QRect(12, 140, 40, 13));
    Label1->hide();

    connect(Button2, &QPushButton::clicked, this, &TPubForm::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TPubForm::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &TPubForm::Button4Click);
    connect(Button1, &QPushButton::clicked, this, &TPubForm::Button1Click);
}

bool TPubForm::event(QEvent* e)
{
    bool result = QDialog::event(e);
    if (e->type() == QEvent::WindowActivate)
        FormActivate();
    return result;
}

void TPubForm::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (!e->spontaneous())
        activationfailed_ = false;
}

void TPubForm::FormActivate()
{
    // A failed run is not repeated when its error box gives the focus back,
    // which would reopen the box for good; the next showing or the next
    // window of the pub tries again. While the event runs the flag is set too,
    // so the event's own boxes do not start it again.
    if (activationfailed_)
        return;
    activationfailed_ = true;
    runpubevent();
    activationfailed_ = false;
}

void TPubForm::comeback()
{
    activationfailed_ = false;
    activateWindow();
}

void TPubForm::Button2Click()
{
    showmodally(windows_.get<Ttalkwithform>());
    comeback();
}

void TPubForm::Button3Click()
{
    showmodally(windows_.get<Tfamform>());
    comeback();
}

void TPubForm::Button4Click()
{
    tellgossip();
    comeback();
}

void TPubForm::Button1Click() { close(); }
