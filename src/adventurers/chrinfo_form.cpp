#include "adventurers/chrinfo_form.h"

#include <QLabel>

#include "platform/qt/qtext.h"
#include "world/world.h"

Tinfoform* infoform = nullptr;

namespace {
QLabel* makelabel(QWidget* parent, const char* name, const QString& text, int x, int y, int width = 72)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(x, y, width, 17);
    return label;
}

QString mtypename(int code)
{
    if (code < 0 || code >= static_cast<int>(mtypenames.size()))
        return QString();
    return toQ(mtypenames[static_cast<size_t>(code)]);
}
} // namespace

Tinfoform::Tinfoform(QWidget* parent) : QDialog(parent)
{
    setObjectName("infoform");
    setWindowTitle(QStringLiteral("infoform"));
    setModal(false);
    resize(329, 257);

    // Left column: who the adventurer is.
    Label1 = makelabel(this, "Label1", QStringLiteral("이름: "), 16, 16, 40);
    chrname = makelabel(this, "chrname", QStringLiteral("chrname"), 64, 16, 96);
    chrfname = makelabel(this, "chrfname", QStringLiteral("chrname"), 168, 16, 96);
    Label2 = makelabel(this, "Label2", QStringLiteral("성별:"), 16, 40, 40);
    chrsex = makelabel(this, "chrsex", QStringLiteral("chrsex"), 64, 40);
    Label9 = makelabel(this, "Label9", QStringLiteral("직업"), 16, 64, 40);
    chrjob = makelabel(this, "chrjob", QStringLiteral("Label3"), 64, 64);
    Label10 = makelabel(this, "Label10", QStringLiteral("종족"), 16, 88, 40);
    chrrace = makelabel(this, "chrrace", QStringLiteral("종족"), 64, 88);

    // The six abilities, one row each.
    label3 = makelabel(this, "label3", QStringLiteral("힘"), 16, 120, 40);
    label4 = makelabel(this, "label4", QStringLiteral("지능"), 16, 140, 40);
    label5 = makelabel(this, "label5", QStringLiteral("지혜"), 16, 160, 40);
    Label6 = makelabel(this, "Label6", QStringLiteral("민첩"), 16, 180, 40);
    Label7 = makelabel(this, "Label7", QStringLiteral("매력"), 16, 200, 40);
    Label8 = makelabel(this, "Label8", QStringLiteral("건강"), 16, 220, 40);
    chrstr = makelabel(this, "chrstr", QStringLiteral("Label3"), 64, 120);
    chrint = makelabel(this, "chrint", QStringLiteral("Label3"), 64, 140);
    chrwis = makelabel(this, "chrwis", QStringLiteral("Label3"), 64, 160);
    chrdex = makelabel(this, "chrdex", QStringLiteral("Label3"), 64, 180);
    chrchr = makelabel(this, "chrchr", QStringLiteral("Label3"), 64, 200);
    chrhlt = makelabel(this, "chrhlt", QStringLiteral("Label3"), 64, 220);

    // Right column: equipment and outlook.
    chrwp1 = makelabel(this, "chrwp1", QStringLiteral("chrwp1"), 168, 64, 144);
    chrwp2 = makelabel(this, "chrwp2", QStringLiteral("chrwp2"), 168, 88, 144);
    chrarmor = makelabel(this, "chrarmor", QStringLiteral("chrarmor"), 168, 120, 144);
    Label11 = makelabel(this, "Label11", QStringLiteral("마법타입"), 168, 160, 64);
    chrmtype = makelabel(this, "chrmtype", QStringLiteral("chrmtype"), 240, 160);
    Label13 = makelabel(this, "Label13", QStringLiteral("가치관"), 168, 180, 64);
    chralign = makelabel(this, "chralign", QStringLiteral("chrmtype"), 240, 180);
}

void Tinfoform::showinfo()
{
    if (!infoadv)
        return;
    const TAdven& a = *infoadv;
    chrname->setText(toQ(a.name));
    chrfname->setText(toQ(a.fname));
    chrsex->setText(toQ(sexname(a.sex)));
    chrjob->setText(toQ(jobname(a.job)));
    chrrace->setText(toQ(racename(a.race)));
    QLabel* const abilities[] = {chrstr, chrint, chrwis, chrdex, chrchr, chrhlt};
    for (size_t i = 0; i < a.stats.size(); ++i)
        abilities[i]->setText(QString::number(a.stats[i]));
    chrwp1->setText(toQ(weaponname(a.wp1)));
    chrwp2->setText(toQ(weaponname(a.wp2)));
    chrarmor->setText(toQ(armorname(a.armor)));
    chrmtype->setText(mtypename(a.mtype));
    chralign->setText(toQ(alignname(a.align)));
}
