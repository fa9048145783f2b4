/*
 * Builds the ability sheet and fills it from one adventurer. The constructor makes three panels of
 * labels with starting captions; showsheet then replaces those captions, turning codes into names
 * through the lookups of adven.h and scores into words through ratingname, and shows the window
 * last. The sheet keeps no link to the adventurer, so later changes to the record appear only
 * after another showsheet.
 */
#include "adventurers/advdt_form.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include "adventurers/adven.h"
#include "platform/qt/controls.h"
#include "platform/qt/qtext.h"

namespace {
// The word for an ability score; a score outside 1..7 reads "Terrible".
QString ratingname(int score)
{
    // The position is the score less one, so the order of the words is the scale itself.
    static const char* const names[] = {"Terrible", "Poor", "Mediocre", "Fair", "Good", "Great", "Excellent"};
    if (score < 1 || score > 7)
        return QStringLiteral("Terrible");
    // A score of 4 takes names[3], "Fair", and 7 takes names[6], "Excellent".
    return QString::fromLatin1(names[score - 1]);
}
} // namespace

Tadvdtform::Tadvdtform(QWidget* parent) : QDialog(parent)
{
    setObjectName("advdtform");
    setWindowTitle(QStringLiteral("캐릭터 능력"));
    setModal(false);
    resize(249, 409);

    // The panel comes before its labels because it is their parent: their coordinates count from
    // the panel's corner, not the window's.
    Panel1 = makepanel(this, "Panel1", QRect(8, 8, 233, 121));
    namelabel = makelabel(Panel1, "namelabel", QStringLiteral("이름: "), QRect(8, 8, 200, 17));
    sexlabel = makelabel(Panel1, "sexlabel", QStringLiteral("성: "), QRect(8, 30, 200, 17));
    racelabel = makelabel(Panel1, "racelabel", QStringLiteral("종족:"), QRect(8, 52, 200, 17));
    joblabel = makelabel(Panel1, "joblabel", QStringLiteral("직업: "), QRect(8, 74, 200, 17));
    algnlabel = makelabel(Panel1, "algnlabel", QStringLiteral("가치관"), QRect(8, 96, 200, 17));

    Panel2 = makepanel(this, "Panel2", QRect(8, 136, 233, 137));
    Label1 = makelabel(Panel2, "Label1", QStringLiteral("힘: "), QRect(8, 8, 200, 17));
    Label2 = makelabel(Panel2, "Label2", QStringLiteral("지능"), QRect(8, 28, 200, 17));
    Label3 = makelabel(Panel2, "Label3", QStringLiteral("지혜"), QRect(8, 48, 200, 17));
    Label4 = makelabel(Panel2, "Label4", QStringLiteral("민첩"), QRect(8, 68, 200, 17));
    Label5 = makelabel(Panel2, "Label5", QStringLiteral("매력"), QRect(8, 88, 200, 17));
    Label6 = makelabel(Panel2, "Label6", QStringLiteral("건강"), QRect(8, 108, 200, 17));

    Panel3 = makepanel(this, "Panel3", QRect(8, 280, 233, 89));
    wp1label = makelabel(Panel3, "wp1label", QStringLiteral("무기1: "), QRect(8, 8, 200, 17));
    wp2label = makelabel(Panel3, "wp2label", QStringLiteral("무기2: "), QRect(8, 28, 200, 17));
    armorlabel = makelabel(Panel3, "armorlabel", QStringLiteral("갑옷:"), QRect(8, 48, 200, 17));
    helmetlabel = makelabel(Panel3, "helmetlabel", QStringLiteral("투구"), QRect(8, 68, 200, 17));

    Button1 = new QPushButton(QStringLiteral("닫다"), this);
    Button1->setObjectName("Button1");
    Button1->setGeometry(166, 376, 75, 25);
    connect(Button1, &QPushButton::clicked, this, &Tadvdtform::Button1Click);
}

void Tadvdtform::showsheet(const TAdven& a)
{
    namelabel->setText(QStringLiteral("이름: ") + toQ(a.name) + ' ' + toQ(a.fname));
    sexlabel->setText(QStringLiteral("성: ") + toQ(sexname(a.sex)));
    racelabel->setText(QStringLiteral("종족: ") + toQ(racename(a.race)));
    joblabel->setText(QStringLiteral("직업: ") + toQ(jobname(a.job)));
    // This line has no heading, so the caption from the constructor gives way to the bare
    // alignment name, or to an empty text for a code outside 1..3.
    algnlabel->setText(toQ(alignname(a.align)));

    // Headings and labels run in the order of TAdven::stats (str, int, wis, dex, cha, hlt). The
    // loop is bounded by stats alone, so a new ability needs an entry in both arrays or the index
    // runs past them.
    const QString heads[] = {QStringLiteral("힘: "), QStringLiteral("지능: "), QStringLiteral("지혜: "),
        QStringLiteral("민첩: "), QStringLiteral("매력: "), QStringLiteral("건강: ")};
    QLabel* const abilities[] = {Label1, Label2, Label3, Label4, Label5, Label6};
    for (size_t i = 0; i < a.stats.size(); ++i)
        abilities[i]->setText(heads[i] + ratingname(a.stats[i]));

    wp1label->setText(QStringLiteral("무기1: ") + toQ(weaponname(a.wp1)));
    wp2label->setText(QStringLiteral("무기2: ") + toQ(weaponname(a.wp2)));
    armorlabel->setText(QStringLiteral("갑옷: ") + toQ(armorname(a.armor)));
    // Only the threshold counts: 0 to 9 reads as not worn, 10 and above as worn.
    helmetlabel->setText(a.helmet < 10 ? QStringLiteral("투구 미착용") : QStringLiteral("투구 장착"));
    showmodeless(*this);
}

// The constructor sets no delete-on-close attribute, so closing only hides the window and
// showsheet can fill it again.
void Tadvdtform::Button1Click() { close(); }
