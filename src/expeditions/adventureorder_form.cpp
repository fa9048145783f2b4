/*
 * Lets the player order an expedition for one party: prepare sets the party and city, choosing a
 * kind refills the targets, choosing a target shows its description, and the start button hands
 * the choices to giveorder. datacombo and datalines are filled together, so a row in one is the
 * same row in the other. The window decides nothing itself about what is offered or accepted; that
 * comes from adventuretargets and giveorder.
 */
#include "expeditions/adventureorder_form.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <algorithm>

#include "expeditions/describe.h"
#include "expeditions/expedition.h"
#include "platform/qt/controls.h"
#include "platform/qt/qtext.h"
#include "platform/qt/translation.h"
#include "world/world.h"

namespace {
// The number's label ends just left of the spin edit.
constexpr int numberlabelright = 204;
} // namespace

Tdoadvform::Tdoadvform(QWidget* parent) : QDialog(parent)
{
    setObjectName("doadvform");
    setWindowTitle(trq("모험 명령"));
    setFixedSize(324, 105);

    namelabel = makelabel(this, "namelabel", trq("파티명"), QRect(4, 4, 241, 17));
    typecombo = makecombo(this, "typecombo", QRect(4, 24, 153, 22));
    typecombo->setAccessibleName(trq("모험 종류"));
    typecombo->setAccessibleDescription(trq("퀘스트, 탐색, 전쟁, 던젼 가운데 하나"));
    // The order of the items is the kind number, since selectedkind returns the row: 퀘스트 0, 탐색 1,
    // 전쟁 2, 던젼 3.
    typecombo->addItems(
        {trq("퀘스트"), trq("탐색"), trq("전쟁"), trq("던젼")});
    typecombo->setCurrentIndex(-1);
    datacombo = makecombo(this, "datacombo", QRect(4, 52, 241, 22));
    datacombo->setAccessibleName(trq("목표"));
    Label1 = makelabel(
        this, "Label1", QString(), QRect(188, 28, numberlabelright - 188, 17), Qt::AlignRight | Qt::AlignVCenter);
    setnumberlabel(trq("턴"));
    SpinEdit1 = new QSpinBox(this);
    SpinEdit1->setObjectName("SpinEdit1");
    SpinEdit1->setAccessibleName(trq("턴 수"));
    // The same 0..100 that orderverdict accepts for searches and dungeons.
    SpinEdit1->setRange(0, 100);
    SpinEdit1->setValue(1);
    SpinEdit1->setGeometry(208, 24, 37, 26);
    startbtn = makebutton(this, "startbtn", trq("시작"), QRect(252, 8, 57, 25));
    Button2 = makebutton(this, "Button2", trq("취소"), QRect(252, 36, 57, 25));
    // Two lines in the room the design leaves below the target list.
    describelabel = makelabel(this, "describelabel", QString(), QRect(4, 76, 316, 28), Qt::AlignLeft | Qt::AlignTop);

    // Only the player's choice of a kind refills the targets.
    connect(typecombo, &QComboBox::activated, this, &Tdoadvform::typecomboChange);
    connect(datacombo, &QComboBox::activated, this, &Tdoadvform::datacomboChange);
    connect(startbtn, &QPushButton::clicked, this, &Tdoadvform::startbtnClick);
    connect(Button2, &QPushButton::clicked, this, &Tdoadvform::Button2Click);
}

void Tdoadvform::setnumberlabel(const QString& text)
{
    // The label is at least 16 pixels wide and grows to the left: a 40 pixel text gets x 164 and
    // width 40, a 10 pixel one x 188 and width 16.
    int width = std::max(Label1->fontMetrics().horizontalAdvance(text), numberlabelright - 188);
    Label1->setGeometry(numberlabelright - width, 28, width, 17);
    Label1->setText(text);
}

void Tdoadvform::prepare(int party, int city)
{
    party_ = party;
    city_ = city;
    namelabel->setText(trq("파티명: ") + toQ(::party(party).name));
    typecombo->setCurrentIndex(-1);
    datacombo->setCurrentIndex(-1);
    // setCurrentIndex does not emit activated, so datacomboChange does not run and the old
    // description must be cleared here.
    describelabel->clear();
}

int Tdoadvform::selectedkind() const { return typecombo->currentIndex(); }

int Tdoadvform::selectedtarget() const
{
    // Target numbers start at 1, so 0 can stand for no target. currentIndex is -1 with nothing
    // selected, hence the lower check.
    int row = datacombo->currentIndex();
    return row >= 0 && row < static_cast<int>(datalines.size()) ? datalines[static_cast<size_t>(row)] : 0;
}

void Tdoadvform::typecomboChange()
{
    int kind = selectedkind();
    if (kind < 0)
        return;
    datacombo->clear();
    datalines.clear();
    for (const AdventureTarget& target : adventuretargets(kind, city_)) {
        datacombo->addItem(toQ(target.name));
        datalines.push_back(target.k);
    }
    // A combo box selects its first item when it is filled from empty; without this the first
    // target would count as chosen.
    datacombo->setCurrentIndex(-1);
    describelabel->clear();
    setnumberlabel(toQ(adventurelabel(kind)));
    SpinEdit1->setEnabled(adventurenumberused(kind));
}

void Tdoadvform::datacomboChange()
{
    int target = selectedtarget();
    describelabel->setText(target == 0 ? QString() : toQ(targetdescription(selectedkind(), city_, target)));
}

void Tdoadvform::startbtnClick()
{
    int kind = selectedkind();
    int target = selectedtarget();
    // With no kind or target chosen the order is refused and nothing happens.
    giveorder(party_, city_, kind, target, SpinEdit1->value());
    close();
}

void Tdoadvform::Button2Click() { close(); }
