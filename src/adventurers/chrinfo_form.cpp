/*
 * Shows an adventurer's record in a window of fixed captions paired with value labels. The
 * constructor places everything and gives the value labels filler text; showinfo replaces that
 * text from a TAdven and leaves showing the window to the caller. The texts are copies, so the
 * window does not follow later changes to the record until showinfo runs again. Abilities appear
 * as plain numbers here, and the other codes go through the name functions of adven.h.
 */
#include "adventurers/chrinfo_form.h"

#include <QLabel>

#include "adventurers/adven.h"
#include "platform/catalog.h"
#include "platform/qt/controls.h"
#include "platform/qt/qtext.h"
#include "platform/qt/translation.h"

namespace {
QString mtypename(int code)
{
    // Code 0 is allowed, since the magic type table starts there: 0 reads "None", 4 is the last
    // entry, and 5 gives an empty text.
    if (code < 0 || code >= static_cast<int>(mtypenames.size()))
        return QString();
    return toQ(tx(mtypenames[static_cast<size_t>(code)]));
}
} // namespace

Tinfoform::Tinfoform(QWidget* parent) : QDialog(parent)
{
    setObjectName("infoform");
    setWindowTitle(QStringLiteral("infoform"));
    setModal(false);
    resize(329, 257);

    // Left column: who the adventurer is.
    Label1 = makelabel(this, "Label1", trq("이름: "), QRect(16, 16, 40, 17));
    // The value labels start with filler text that stays visible if the window is shown before
    // showinfo has been given an adventurer.
    chrname = makelabel(this, "chrname", QStringLiteral("chrname"), QRect(64, 16, 96, 17));
    chrfname = makelabel(this, "chrfname", QStringLiteral("chrname"), QRect(168, 16, 96, 17));
    Label2 = makelabel(this, "Label2", trq("성별:"), QRect(16, 40, 40, 17));
    chrsex = makelabel(this, "chrsex", QStringLiteral("chrsex"), QRect(64, 40, 72, 17));
    Label9 = makelabel(this, "Label9", trq("직업"), QRect(16, 64, 40, 17));
    chrjob = makelabel(this, "chrjob", QStringLiteral("Label3"), QRect(64, 64, 72, 17));
    Label10 = makelabel(this, "Label10", trq("종족"), QRect(16, 88, 40, 17));
    chrrace = makelabel(this, "chrrace", trq("종족"), QRect(64, 88, 72, 17));

    // The six abilities, one row each.
    label3 = makelabel(this, "label3", trq("힘"), QRect(16, 120, 40, 17));
    label4 = makelabel(this, "label4", trq("지능"), QRect(16, 140, 40, 17));
    label5 = makelabel(this, "label5", trq("지혜"), QRect(16, 160, 40, 17));
    Label6 = makelabel(this, "Label6", trq("민첩"), QRect(16, 180, 40, 17));
    Label7 = makelabel(this, "Label7", trq("매력"), QRect(16, 200, 40, 17));
    Label8 = makelabel(this, "Label8", trq("건강"), QRect(16, 220, 40, 17));
    // Each value label shares the y position of its caption above, from 120 to 220 in steps of 20,
    // so moving a row means changing both.
    chrstr = makelabel(this, "chrstr", QStringLiteral("Label3"), QRect(64, 120, 72, 17));
    chrint = makelabel(this, "chrint", QStringLiteral("Label3"), QRect(64, 140, 72, 17));
    chrwis = makelabel(this, "chrwis", QStringLiteral("Label3"), QRect(64, 160, 72, 17));
    chrdex = makelabel(this, "chrdex", QStringLiteral("Label3"), QRect(64, 180, 72, 17));
    chrchr = makelabel(this, "chrchr", QStringLiteral("Label3"), QRect(64, 200, 72, 17));
    chrhlt = makelabel(this, "chrhlt", QStringLiteral("Label3"), QRect(64, 220, 72, 17));

    // Right column: equipment and outlook.
    chrwp1 = makelabel(this, "chrwp1", QStringLiteral("chrwp1"), QRect(168, 64, 144, 17));
    chrwp2 = makelabel(this, "chrwp2", QStringLiteral("chrwp2"), QRect(168, 88, 144, 17));
    chrarmor = makelabel(this, "chrarmor", QStringLiteral("chrarmor"), QRect(168, 120, 144, 17));
    Label11 = makelabel(this, "Label11", trq("마법타입"), QRect(168, 160, 64, 17));
    chrmtype = makelabel(this, "chrmtype", QStringLiteral("chrmtype"), QRect(240, 160, 72, 17));
    Label13 = makelabel(this, "Label13", trq("가치관"), QRect(168, 180, 64, 17));
    chralign = makelabel(this, "chralign", QStringLiteral("chrmtype"), QRect(240, 180, 72, 17));
}

void Tinfoform::showinfo(const TAdven* shown)
{
    // Without an adventurer nothing is cleared, so the labels go on describing the one shown
    // before.
    if (!shown)
        return;
    const TAdven& a = *shown;
    chrname->setText(toQ(a.name));
    chrfname->setText(toQ(a.fname));
    chrsex->setText(toQ(sexname(a.sex)));
    chrjob->setText(toQ(jobname(a.job)));
    chrrace->setText(toQ(racename(a.race)));
    // The order must match TAdven::stats (str, int, wis, dex, cha, hlt), because the loop pairs
    // label and score by index alone, and the array needs as many labels as there are scores.
    QLabel* const abilities[] = {chrstr, chrint, chrwis, chrdex, chrchr, chrhlt};
    for (size_t i = 0; i < a.stats.size(); ++i)
        abilities[i]->setText(QString::number(a.stats[i]));
    // Weapon code 0 reads "None", while a code outside the weapon families leaves the label empty.
    chrwp1->setText(toQ(weaponname(a.wp1)));
    chrwp2->setText(toQ(weaponname(a.wp2)));
    // The stored code counts in tens: 30 is looked up as entry 3, "레더 아머".
    chrarmor->setText(toQ(armorname(a.armor)));
    chrmtype->setText(mtypename(a.mtype));
    chralign->setText(toQ(alignname(a.align)));
}
