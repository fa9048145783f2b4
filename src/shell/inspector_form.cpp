/*
 * Shows the world's current city, money and date in labels at fixed positions. The constructor
 * only places the labels; refreshstatus copies the world's global values into them, and nothing
 * here watches those values, so a change shows at the next refresh. The window refreshes itself
 * when it is activated, by way of event and FormActivate.
 */
#include "shell/inspector_form.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>

#include "platform/qt/controls.h"
#include "platform/qt/qtext.h"
#include "platform/qt/translation.h"
#include "world/world.h"

namespace {
// Changes a copy of the label's font and sets it back, so the family stays as it was. With pixels
// at 0 the size stays too.
void setbold(QLabel* l, int pixels = 0)
{
    QFont f = l->font();
    f.setBold(true);
    if (pixels > 0)
        f.setPixelSize(pixels);
    l->setFont(f);
}

constexpr Qt::Alignment alignright = Qt::AlignRight | Qt::AlignVCenter;
// Numbers lean right and their units left, so they meet at a constant gap however many digits
// there are: the year's box ends at 4 + 74 = 78 and its unit starts at 82.
constexpr Qt::Alignment bottomright = Qt::AlignRight | Qt::AlignBottom;
constexpr Qt::Alignment bottomleft = Qt::AlignLeft | Qt::AlignBottom;
} // namespace

Tinsform::Tinsform(QWidget* parent)
    : ToolWindow("insform", QStringLiteral("Inspector"), QSize(201, 129), QPoint(556, 88), parent)
{
    Panel1 = makepanel(this, "Panel1", QRect(0, 0, 201, 26));
    Label1 = makelabel(Panel1, "Label1", trq("현재위치:"), QRect(6, 3, 60, 20));
    citystat = makelabel(Panel1, "citystat", QString(), QRect(66, 3, 128, 20), alignright);
    setbold(citystat);

    Panel2 = makepanel(this, "Panel2", QRect(0, 26, 201, 26));
    Label2 = makelabel(Panel2, "Label2", trq("자금:"), QRect(6, 3, 40, 20));
    goldstat = makelabel(Panel2, "goldstat", QStringLiteral("0"), QRect(46, 3, 122, 20), alignright);
    setbold(goldstat);
    Label3 = makelabel(Panel2, "Label3", QStringLiteral("GP"), QRect(172, 3, 24, 20));

    // The date: "200 년 4 월" on one line and "1 주 1 턴" below it.
    years = makelabel(this, "years", QString(), QRect(4, 54, 74, 36), bottomright);
    setbold(years, 26);
    Label4 = makelabel(this, "Label4", trq("년"), QRect(82, 54, 20, 32), bottomleft);
    months = makelabel(this, "months", QString(), QRect(104, 54, 48, 36), bottomright);
    setbold(months, 26);
    Label5 = makelabel(this, "Label5", trq("월"), QRect(156, 54, 20, 32), bottomleft);
    weeks = makelabel(this, "weeks", QString(), QRect(4, 90, 74, 36), bottomright);
    setbold(weeks, 26);
    Label6 = makelabel(this, "Label6", trq("주"), QRect(82, 90, 20, 32), bottomleft);
    turns = makelabel(this, "turns", QString(), QRect(104, 90, 48, 36), bottomright);
    setbold(turns, 26);
    Label7 = makelabel(this, "Label7", trq("턴"), QRect(156, 90, 20, 32), bottomleft);
}

// The base class handles the event first and its result is returned unchanged; the refresh is an
// addition and does not consume the activation.
bool Tinsform::event(QEvent* e)
{
    bool result = ToolWindow::event(e);
    if (e->type() == QEvent::WindowActivate)
        FormActivate();
    return result;
}

// The city is the one value used as an index, so it alone is range-checked; the others are printed
// as they stand.
void Tinsform::refreshstatus()
{
    goldstat->setText(QString::number(gold));
    // Before the first world there is no current city to name.
    citystat->setText(CityTable<std::string>::inrange(curcity) ? toQ(citynames[curcity]) : QString());
    years->setText(QString::number(year));
    months->setText(QString::number(month));
    weeks->setText(QString::number(week));
    turns->setText(QString::number(turn));
}

void Tinsform::FormActivate()
{
    goldstat->clear();
    refreshstatus();
}
