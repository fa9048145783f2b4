/*
 * Lists the guild members of the current city and the parties in use, and opens the sheets and the
 * party setup from them. collect takes a snapshot of the world, display puts it into the lists,
 * and showing compares the two. Showing, activating and the refresh button rebuild without asking,
 * while painting goes through the comparison first. advlines and partylines belong to the rows on
 * display and must change together with them.
 */
#include "parties/guild_form.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>

#include "adventurers/advdt_form.h"
#include "parties/partysetup.h"
#include "parties/partysetup_form.h"
#include "parties/partysheet_form.h"
#include "platform/qt/controls.h"
#include "platform/qt/qtext.h"
#include "platform/qt/translation.h"
#include "platform/qt/windowset.h"
#include "world/world.h"

namespace {
// Reads the lines back from the widget, so the comparison in showing is made with what is really
// on display.
QStringList texts(const QListWidget* list)
{
    QStringList lines;
    for (int i = 0; i < list->count(); ++i)
        lines << list->item(i)->text();
    return lines;
}
} // namespace

Tguildform::Tguildform(WindowSet& windows, QWidget* parent) : QDialog(parent), windows_(windows)
{
    setObjectName("guildform");
    setWindowTitle(trq("길드"));
    setFixedSize(325, 443);
    // partyconClick opens its window through this member. The default uses exec, which returns
    // only after the dialog has closed.
    showmodally = [](QDialog& w) { w.exec(); };

    Panel1 = makepanel(this, "Panel1", QRect(4, 4, 213, 169));
    Label1 = makelabel(Panel1, "Label1", trq(" 길드원 목록(현 위치)"), QRect(8, 6, 197, 17));
    guildadvlist = makelist(Panel1, "guildadvlist", QRect(4, 28, 201, 129));
    guildadvlist->setAccessibleName(trq("길드원 목록"));

    Panel2 = makepanel(this, "Panel2", QRect(4, 180, 213, 189));
    Label2 = makelabel(Panel2, "Label2", trq("파티 목록( 현 위치)"), QRect(8, 8, 197, 17));
    taskpartylist = makelist(Panel2, "taskpartylist", QRect(4, 32, 201, 149));
    taskpartylist->setAccessibleName(trq("파티 목록"));

    Button4 = makebutton(this, "Button4", trq("캐릭터 정보"), QRect(224, 4, 89, 29));
    partycon = makebutton(this, "partycon", trq("파티 구성"), QRect(224, 184, 89, 29));
    Button5 = makebutton(this, "Button5", trq("파티 정보"), QRect(224, 216, 89, 29));
    Button2 = makebutton(this, "Button2", trq("동기화"), QRect(4, 376, 45, 29));
    Button1 = makebutton(this, "Button1", trq("탐색"), QRect(48, 376, 49, 29));
    Button3 = makebutton(this, "Button3", trq("닫기"), QRect(236, 384, 75, 25));

    connect(Button4, &QPushButton::clicked, this, &Tguildform::Button4Click);
    connect(partycon, &QPushButton::clicked, this, &Tguildform::partyconClick);
    connect(Button5, &QPushButton::clicked, this, &Tguildform::Button5Click);
    connect(Button2, &QPushButton::clicked, this, &Tguildform::Button2Click);
    connect(Button1, &QPushButton::clicked, this, &Tguildform::Button1Click);
    connect(Button3, &QPushButton::clicked, this, &Tguildform::Button3Click);
}

// Touches no widget, so it can run during a paint event without causing another one.
Tguildform::Lines Tguildform::collect() const
{
    Lines lines;
    for (const GuildLine& line : guildmembersin(curcity)) {
        lines.advtexts << toQ(adv(line.adv).name);
        // Keeps the position in the guild's member table, not the adventurer's number.
        // Button4Click has to look the number up through guildmembers.
        lines.advlines.push_back(line.position);
    }
    for (int number : partiesinuse()) {
        lines.partytexts << toQ(party(number).name);
        lines.partylines.push_back(number);
    }
    return lines;
}

// Each list is cleared and refilled along with its vector, so row n of the widget and element n of
// the vector stay the same entry. Clearing drops the selection.
void Tguildform::display(const Lines& lines)
{
    guildadvlist->clear();
    guildadvlist->addItems(lines.advtexts);
    advlines = lines.advlines;
    taskpartylist->clear();
    taskpartylist->addItems(lines.partytexts);
    partylines = lines.partylines;
}

// Numbers and texts are both needed: a renamed party keeps its number, and two members with the
// same name can change places without any change of text.
bool Tguildform::showing(const Lines& lines) const
{
    return advlines == lines.advlines && partylines == lines.partylines && texts(guildadvlist) == lines.advtexts
        && texts(taskpartylist) == lines.partytexts;
}

void Tguildform::refresh() { display(collect()); }

bool Tguildform::event(QEvent* e)
{
    // The base class handles the event first, and its result is returned unchanged, so the refresh
    // is an addition to the normal activation.
    bool result = QDialog::event(e);
    if (e->type() == QEvent::WindowActivate)
        FormActivate();
    return result;
}

void Tguildform::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Shows that come from the window system are left out; FormShow runs for those the program
    // itself asks for.
    if (!e->spontaneous())
        FormShow();
}

void Tguildform::paintEvent(QPaintEvent* e)
{
    QDialog::paintEvent(e);
    FormPaint();
}

void Tguildform::FormShow() { refresh(); }
void Tguildform::FormActivate() { refresh(); }

void Tguildform::FormPaint()
{
    // A repaint brings the lists up to date, but rebuilds them only when the
    // world changed: rebuilding repaints the lists, and a rebuild at every
    // paint would run for ever and drop every selection as soon as it is made.
    Lines lines = collect();
    if (!showing(lines))
        display(lines);
}

void Tguildform::Button4Click()
{
    // A negative row means that nothing is selected, and it must be caught before the cast to
    // size_t would turn it into a huge index.
    int row = selectedrow(guildadvlist);
    if (row < 0)
        return;
    int number = guildmembers[1][advlines[static_cast<size_t>(row)]];
    // The table is read at the moment of the click, and a position that holds 0 has no adventurer
    // to show, so no window opens.
    if (number != 0)
        windows_.get<Tadvdtform>().showsheet(adv(number));
}

void Tguildform::partyconClick()
{
    // The setup window can change parties while it is open, so the lists are rebuilt after the
    // call returns and not before it.
    showmodally(windows_.get<Tpsform>());
    refresh();
}

void Tguildform::Button5Click()
{
    int row = selectedrow(taskpartylist);
    if (row < 0)
        return;
    // The row is turned into the party's number here, because rows are numbered without gaps and
    // party numbers need not be.
    showpartysheet(windows_.get<Tprtdtform>(), partylines[static_cast<size_t>(row)]);
}

void Tguildform::Button2Click() { refresh(); }
void Tguildform::Button1Click() {}
void Tguildform::Button3Click() { close(); }
