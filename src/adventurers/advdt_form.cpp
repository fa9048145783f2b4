/*
 * Builds a small window that describes one adventurer in words. The constructor lays out three
 * panels of labels holding starting captions, and showsheet later overwrites them from a TAdven
 * before it shows the window. Codes become names through the lookup functions of adven.h, while
 * ability scores go through a local table of rating words. The window keeps no link to the
 * adventurer, so a later change to the record appears only after another showsheet.
 */
#include "adventurers/advdt_form.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include "adventurers/adven.h"
#include "platform/qt/controls.h"
#include "platform/qt/qtext.h"
#include "platform/qt/translation.h"

namespace {
// The word for an ability score; a score outside 1..7 reads "Terrible".
QString ratingname(int score)
{
    static const char* const names[] = {"Terrible", "Poor", "Mediocre", "Fair", "Good", "Great", "Excellent"};
    // Keeps the index within the seven names: score 4 gives names[3], "Fair", while 0 or 8 would
    // read outside the array.
    if (score < 1 || score > 7)
        return QStringLiteral("Terrible");
    return QString::fromLatin1(names[score - 1]);
}
} // namespace

Tadvdtform::Tadvdtform(QWidget* parent) : QDialog(parent)
{
    setObjectName("advdtform");
    setWindowTitle(trq("캐릭터 능력"));
    setModal(false);
    resize(249, 409);

    // The labels are children of their panel, so their rectangles count from the panel's corner,
    // not the window's.
    Panel1 = makepanel(this, "Panel1", QRect(8, 8, 233, 121));
    namelabel = makelabel(Panel1, "namelabel", trq("이름: "), QRect(8, 8, 200, 17));
    sexlabel = makelabel(Panel1, "sexlabel", trq("성: "), QRect(8, 30, 200, 17));
    racelabel = makelabel(Panel1, "racelabel", trq("종족:"), QRect(8, 52, 200, 17));
    joblabel = makelabel(Panel1, "joblabel", trq("직업: "), QRect(8, 74, 200, 17));
    algnlabel = makelabel(Panel1, "algnlabel", trq("가치관"), QRect(8, 96, 200, 17));

    Panel2 = makepanel(this, "Panel2", QRect(8, 136, 233, 137));
    Label1 = makelabel(Panel2, "Label1", trq("힘: "), QRect(8, 8, 200, 17));
    Label2 = makelabel(Panel2, "Label2", trq("지능"), QRect(8, 28, 200, 17));
    Label3 = makelabel(Panel2, "Label3", trq("지혜"), QRect(8, 48, 200, 17));
    Label4 = makelabel(Panel2, "Label4", trq("민첩"), QRect(8, 68, 200, 17));
    Label5 = makelabel(Panel2, "Label5", trq("매력"), QRect(8, 88, 200, 17));
    Label6 = makelabel(Panel2, "Label6", trq("건강"), QRect(8, 108, 200, 17));

    Panel3 = makepanel(this, "Panel3", QRect(8, 280, 233, 89));
    wp1label = makelabel(Panel3, "wp1label", trq("무기1: "), QRect(8, 8, 200, 17));
    wp2label = makelabel(Panel3, "wp2label", trq("무기2: "), QRect(8, 28, 200, 17));
    armorlabel = makelabel(Panel3, "armorlabel", trq("갑옷:"), QRect(8, 48, 200, 17));
    helmetlabel = makelabel(Panel3, "helmetlabel", trq("투구"), QRect(8, 68, 200, 17));

    Button1 = new QPushButton(trq("닫다"), this);
    Button1->setObjectName("Button1");
    Button1->setGeometry(166, 376, 75, 25);
    connect(Button1, &QPushButton::clicked, this, &Tadvdtform::Button1Click);
}

void Tadvdtform::showsheet(const TAdven& a)
{
    namelabel->setText(trq("이름: ") + toQ(a.name) + ' ' + toQ(a.fname));
    sexlabel->setText(trq("성: ") + toQ(sexname(a.sex)));
    racelabel->setText(trq("종족: ") + toQ(racename(a.race)));
    joblabel->setText(trq("직업: ") + toQ(jobname(a.job)));
    algnlabel->setText(toQ(alignname(a.align)));

    // Headings and labels must both follow the order of TAdven::stats (str, int, wis, dex, cha,
    // hlt), since one index runs through all three.
    const QString heads[] = {trq("힘: "), trq("지능: "), trq("지혜: "),
        trq("민첩: "), trq("매력: "), trq("건강: ")};
    QLabel* const abilities[] = {Label1, Label2, Label3, Label4, Label5, Label6};
    for (size_t i = 0; i < a.stats.size(); ++i)
        abilities[i]->setText(heads[i] + ratingname(a.stats[i]));

    // Weapon code 0 reads "None", so an empty second hand still shows a word after its heading.
    wp1label->setText(trq("무기1: ") + toQ(weaponname(a.wp1)));
    wp2label->setText(trq("무기2: ") + toQ(weaponname(a.wp2)));
    armorlabel->setText(trq("갑옷: ") + toQ(armorname(a.armor)));
    // The helmet is judged by a threshold, not a name table: 0 reads as not worn, 10 as worn.
    helmetlabel->setText(a.helmet < 10 ? trq("투구 미착용") : trq("투구 장착"));
    showmodeless(*this);
}

void Tadvdtform::Button1Click() { close(); }
