/*
 * Lays out a sheet of labels for one party and fills it on request. The constructor sets bare
 * captions; showpartysheet writes them again with the values and shows the window. The values are
 * worked out at that moment, so an open sheet keeps them until showpartysheet is called again.
 */
#include "parties/partysheet_form.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include "adventurers/adven.h"
#include "parties/strength.h"
#include "platform/qt/controls.h"
#include "platform/qt/qtext.h"
#include "platform/qt/translation.h"
#include "world/world.h"

Tprtdtform::Tprtdtform(QWidget* parent) : QDialog(parent)
{
    setObjectName("prtdtform");
    setWindowTitle(trq("파티 능력표"));
    setModal(false);
    setFixedSize(289, 227);

    Panel1 = makepanel(this, "Panel1", QRect(0, 0, 281, 49));
    namelabel = makelabel(Panel1, "namelabel", trq("파티명: "), QRect(8, 6, 265, 17));
    countslabel = makelabel(Panel1, "countslabel", trq("파티 인원: "), QRect(8, 26, 265, 17));

    Panel2 = makepanel(this, "Panel2", QRect(0, 52, 281, 29));
    piplabel = makelabel(Panel2, "piplabel", trq("파티 개인 능력 종합 평가치: "), QRect(8, 6, 265, 17));

    Panel3 = makepanel(this, "Panel3", QRect(0, 84, 281, 49));
    paplabel = makelabel(Panel3, "paplabel", trq("파티 공격 능력 종합 평가치: "), QRect(8, 6, 265, 17));
    pdplabel = makelabel(Panel3, "pdplabel", trq("파티 방어 능력 종합 평가치: "), QRect(8, 26, 265, 17));

    Panel4 = makepanel(this, "Panel4", QRect(0, 136, 281, 29));
    itemlabel = makelabel(Panel4, "itemlabel", trq("아이템: "), QRect(8, 6, 265, 17));

    Button1 = makebutton(this, "Button1", trq("닫다"), QRect(0, 168, 281, 29));
    connect(Button1, &QPushButton::clicked, this, &Tprtdtform::Button1Click);
}

void Tprtdtform::Button1Click() { close(); }

void showpartysheet(Tprtdtform& w, int number)
{
    // The number is not tested here: the caller must pass that of a real party, not 0 for no
    // selection.
    const TParty& p = party(number);
    w.namelabel->setText(trq("파티명: ") + toQ(p.name));
    w.countslabel->setText(trq("파티 인원: ") + QString::number(p.membercount()));
    // This one is the plain sum of the members' stats. The attack and defence values below also
    // count formation row, equipment, the party's item and the limit set by the leader's charisma.
    w.piplabel->setText(trq("파티 개인 능력 종합 평가치: ") + QString::number(pip(p)));
    w.paplabel->setText(trq("파티 공격 능력 종합 평가치: ") + QString::number(pap(p)));
    w.pdplabel->setText(trq("파티 방어 능력 종합 평가치: ") + QString::number(pdp(p)));
    w.itemlabel->setText(trq("장비: ") + toQ(itemname(p.item)));
    showmodeless(w);
}
