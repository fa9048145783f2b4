/*
 * Shows the open jobs of the current city and lets the player hand one to a party. Each refill
 * replaces the lines and jobmap together, and selectedslot uses that map to get from a line to its
 * slot. Choosing a line only updates the two labels, while the button and a double click both go
 * through takejob.
 */
#include "town/tradingpost_form.h"

#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>

#include "platform/qt/controls.h"
#include "platform/qt/qtext.h"
#include "platform/qt/translation.h"
#include "town/tradingpost.h"
#include "world/world.h"

Ttradecform::Ttradecform(QWidget* parent) : QDialog(parent)
{
    setObjectName("tradecform");
    setWindowTitle(trq("교역소"));
    setFixedSize(216, 348);

    GroupBox1 = new QGroupBox(trq("수송/호위 업무"), this);
    GroupBox1->setObjectName("GroupBox1");
    GroupBox1->setGeometry(4, 4, 201, 281);
    clist = new QListWidget(GroupBox1);
    clist->setObjectName("clist");
    clist->setAccessibleName(trq("교역소 일거리 목록"));
    clist->setSelectionMode(QAbstractItemView::SingleSelection);
    clist->setGeometry(8, 20, 185, 213);
    cfeelabel = makelabel(GroupBox1, "cfeelabel", trq("보수: "), QRect(8, 248, 105, 17));
    caccept = makebutton(GroupBox1, "caccept", trq("맡다"), QRect(116, 244, 77, 25));
    Button3 = makebutton(this, "Button3", trq("나간다"), QRect(132, 292, 73, 25));
    cjoblabel = makelabel(this, "cjoblabel", QString(), QRect(8, 288, 120, 34));
    cjoblabel->setWordWrap(true);

    // A line chosen by mouse or keys shows its fee; a refill, which leaves no
    // line selected, keeps the last fee shown.
    connect(clist, &QListWidget::itemSelectionChanged, this, &Ttradecform::clistClick);
    connect(clist, &QListWidget::itemDoubleClicked, this, &Ttradecform::cacceptClick);
    connect(caccept, &QPushButton::clicked, this, &Ttradecform::cacceptClick);
    connect(Button3, &QPushButton::clicked, this, &Ttradecform::Button3Click);
}

// Rows and slots differ as soon as a slot is free: with jobs in slots 2 and 5 only, row 1 gives
// slot 5. Slots start at 1, so 0 stands for no choice.
int Ttradecform::selectedslot() const
{
    const auto selected = clist->selectedItems();
    if (selected.isEmpty())
        return 0;
    int row = clist->row(selected.first());
    return row < static_cast<int>(jobmap.size()) ? jobmap[static_cast<size_t>(row)] : 0;
}

void Ttradecform::loadjobs()
{
    clist->clear();
    jobmap = ::loadjobs();
    for (int slot : jobmap)
        clist->addItem(toQ(carrynames[curcity][slot]));
}

void Ttradecform::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // A spontaneous show comes from the window system, such as a restore after minimizing; it
    // keeps the list and the player's selection.
    if (!e->spontaneous())
        loadjobs();
}

void Ttradecform::clistClick()
{
    int slot = selectedslot();
    if (slot == 0)
        return;
    cfeelabel->setText(toQ(feetext(slot)));
    cjoblabel->setText(toQ(jobdetailtext(slot)));
}

void Ttradecform::cacceptClick()
{
    // Only a job that was taken changes the list. After a cancelled pick or a declined caution the
    // selection stays, so the player can try again at once.
    if (takejob(selectedslot()))
        loadjobs();
}

void Ttradecform::Button3Click() { close(); }
