#include "shell/comm_form.h"

#include <QPushButton>

#include "expeditions/commandwindow.h"
#include "platform/dialogs.h"
#include "platform/qt/qtdialogs.h"
#include "platform/qt/qtext.h"
#include "platform/qt/settings.h"
#include "platform/qt/translation.h"
#include "saves/autosave.h"
#include "shell/main_form.h"
#include "shell/turncycle.h"
#include "shell/turnreport.h"
#include "shell/turnreport_form.h"
#include "world/world.h"

namespace {
void callhook(const std::function<void()>& hook)
{
    if (hook)
        hook();
}

// Disables the window with the hourglass over it for as long as it lives, so
// the window comes back even when the turn end stops on an error.
class BusyWindow {
public:
    explicit BusyWindow(QWidget* w) : w_(w)
    {
        w_->setEnabled(false);
        w_->setCursor(Qt::WaitCursor);
    }
    ~BusyWindow()
    {
        w_->unsetCursor();
        w_->setEnabled(true);
    }
    // A copy would enable the window again when the first of the two is destroyed, while the work
    // is still running.
    BusyWindow(const BusyWindow&) = delete;
    BusyWindow& operator=(const BusyWindow&) = delete;

private:
    QWidget* w_;
};
} // namespace

Tcommform::Tcommform(QWidget* parent)
    : ToolWindow("commform", QStringLiteral("Command"), QSize(203, 200), QPoint(556, 278), parent)
{
    struct Entry {
        QPushButton** button;
        const char* name;
        QString caption;
        void (Tcommform::*click)();
    };
    const Entry entries[] = {
        {&guildbutton, "guildbutton", trq("길드 관리"), &Tcommform::guildbuttonClick},
        {&pubbutton, "pubbutton", trq("주점"), &Tcommform::pubbuttonClick},
        {&Button2, "Button2", trq("교역소"), &Tcommform::Button2Click},
        {&gotobotton, "gotobotton", trq("방문"), &Tcommform::gotobottonClick},
        {&contactbtn, "contactbtn", trq("접선"), &Tcommform::contactbtnClick},
        {&Button1, "Button1", trq("명령"), &Tcommform::Button1Click},
        {&image1, "image1", trq("장비"), &Tcommform::image1Click},
        {&skipturnbtn, "skipturnbtn", trq("완료"), &Tcommform::skipturnbtnClick},
    };
    int top = 4;
    for (const Entry& e : entries) {
        auto* b = new QPushButton(e.caption, this);
        b->setObjectName(e.name);
        b->setGeometry(4, top, 195, 23);
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, e.click);
        *e.button = b;
        top += 24;
    }
}

void Tcommform::showEvent(QShowEvent* e)
{
    ToolWindow::showEvent(e);
    enablecommands();
}

void Tcommform::paintEvent(QPaintEvent* e)
{
    ToolWindow::paintEvent(e);
    enablecommands();
}

// Runs at every show and paint. Enabling a button that is already enabled changes nothing, so the
// call from paintEvent does not set off endless repaints.
void Tcommform::enablecommands()
{
    guildbutton->setEnabled(true);
    contactbtn->setEnabled(true);
}

void Tcommform::guildbuttonClick()
{
    // The button itself stays enabled; the rule decides at the click whether the roster opens.
    if (guildbuttonrule())
        callhook(showguildroster);
}

void Tcommform::pubbuttonClick() { callhook(showpub); }
void Tcommform::Button2Click() { callhook(showtrade); }
void Tcommform::gotobottonClick() { callhook(showvisit); }
void Tcommform::contactbtnClick() { contactrule(); }

void Tcommform::Button1Click()
{
    if (showcommandwindow)
        showcommandwindow(curcity);
}

void Tcommform::image1Click() { callhook(showequip); }

void Tcommform::skipturnbtnClick()
{
    if (!dialogs().confirm(fromQ(trq("턴을 마치시겠습니까?"))))
        return;
    int monthbefore = monthindex();
    TurnGathering gathering(turnreportenabled());
    // The report comes once the window is back, before an error's box, which
    // came last; after a turn end that ended the game there is no map and so
    // no journal to open from it.
    auto report = [&] {
        showturnreport(gathering.finish(), boxparent() ? boxparent() : this, gameover ? nullptr : showjournal);
    };
    try {
        BusyWindow busy(this);
        endturn();
    } catch (...) {
        report();
        // The world has changed even so; the month's autosave waits for a
        // turn end that finishes.
        if (afterturns)
            afterturns(monthindex());
        throw;
    }
    report();
    if (afterturns)
        afterturns(monthbefore);
}
