/*
 * Two dialogs carry a talk in the pub: a list of the adventurers present and the conversation with
 * one of them. The list is drawn by lot in the window's paint event, and talkmap is replaced with
 * it, so a row can be turned back into an adventurer number. Button2Click hands that number to the
 * conversation window through begin and then shows it modally. From there the conversation's
 * buttons pass the stored number to the rules in talk.h and put the returned words into adsaid.
 */
#include "town/talk_form.h"

#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <initializer_list>

#include "platform/qt/controls.h"
#include "platform/qt/qtext.h"
#include "platform/qt/translation.h"
#include "platform/qt/windowset.h"
#include "town/talk.h"
#include "world/world.h"

Ttalkwithform::Ttalkwithform(WindowSet& windows, QWidget* parent) : QDialog(parent), windows_(windows)
{
    setObjectName("talkwithform");
    setWindowTitle(QStringLiteral("talkwithform"));
    setFixedSize(185, 262);
    showmodally = [](QDialog& w) { w.exec(); };

    adlist = new QListWidget(this);
    adlist->setObjectName("adlist");
    adlist->setAccessibleName(trq("주점의 모험가 목록"));
    adlist->setSelectionMode(QAbstractItemView::SingleSelection);
    adlist->setGeometry(8, 8, 169, 209);
    Button2 = makebutton(this, "Button2", trq("대화"), QRect(8, 224, 81, 29));
    Button3 = makebutton(this, "Button3", trq("닫기"), QRect(96, 224, 81, 29));

    // The window draws a new list at each of its paints. The controls paint
    // their own background, so their own repaints (a new list, a selection,
    // a button under the mouse) stay theirs and never repaint the window:
    // otherwise every refill would paint the window again, without end, and
    // the selection would be gone before "대화" could use it.
    for (QWidget* control : std::initializer_list<QWidget*>{adlist, Button2, Button3})
        control->setAutoFillBackground(true);

    connect(Button2, &QPushButton::clicked, this, &Ttalkwithform::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &Ttalkwithform::Button3Click);
}

// Adventurer numbers start at 1, so 0 is free to mean that no line is selected or that the row has
// no entry in talkmap.
int Ttalkwithform::selectedadventurer() const
{
    const auto selected = adlist->selectedItems();
    if (selected.isEmpty())
        return 0;
    int row = adlist->row(selected.first());
    return row < static_cast<int>(talkmap.size()) ? talkmap[static_cast<size_t>(row)] : 0;
}

// buildtalklist draws lots, so it is called once and its one result serves both as the map and as
// the source of the lines. A second call would give another list, and rows would then point to the
// wrong adventurers.
void Ttalkwithform::fillpresent()
{
    adlist->clear();
    talkmap = buildtalklist();
    for (int number : talkmap)
        adlist->addItem(toQ(talklistline(number)));
}

void Ttalkwithform::paintEvent(QPaintEvent* e)
{
    QDialog::paintEvent(e);
    fillpresent();
}

void Ttalkwithform::Button2Click()
{
    // The number is fetched before the talk opens: a paint of this window during the talk refills
    // the list and drops the selection.
    int number = selectedadventurer();
    if (number == 0)
        return;
    Tttadvenform& talk = windows_.get<Tttadvenform>();
    talk.begin(number);
    showmodally(talk);
    // The window that covered the list is gone: the list is drawn again.
    update();
}

void Ttalkwithform::Button3Click() { close(); }

Tttadvenform::Tttadvenform(QWidget* parent) : QDialog(parent)
{
    setObjectName("ttadvenform");
    setWindowTitle(trq("모험가와 대화"));
    setFixedSize(329, 276);

    adsaid = new QPlainTextEdit(this);
    adsaid->setObjectName("adsaid");
    adsaid->setAccessibleName(trq("모험가의 말"));
    adsaid->setReadOnly(true);
    adsaid->setGeometry(8, 8, 313, 121);
    yourjob = makebutton(this, "yourjob", trq("어떤 종류의 모험가이십니까?"), QRect(8, 136, 313, 29));
    joinus = makebutton(this, "joinus", trq("저희 길드에 들어오시겠습니까?"), QRect(8, 168, 313, 29));
    buydrink = makebutton(this, "buydrink", trq("술을 산다"), QRect(8, 200, 313, 29));
    goodbyebtn = makebutton(this, "goodbyebtn", trq("안녕히 계십시오."), QRect(8, 240, 313, 29));

    connect(yourjob, &QPushButton::clicked, this, &Tttadvenform::yourjobClick);
    connect(joinus, &QPushButton::clicked, this, &Tttadvenform::joinusClick);
    connect(buydrink, &QPushButton::clicked, this, &Tttadvenform::buydrinkClick);
    connect(goodbyebtn, &QPushButton::clicked, this, &Tttadvenform::goodbyebtnClick);
}

// Sets everything that depends on the adventurer, so it has to run before the window is shown. It
// also gives the invitation button back after an earlier talk in which somebody joined and the
// button was disabled.
void Tttadvenform::begin(int adv)
{
    adv_ = adv;
    adsaid->setPlainText(toQ(talkwith(adv)));
    joinus->setEnabled(caninvite(adv));
}

void Tttadvenform::yourjobClick() { adsaid->setPlainText(toQ(jobanswer(adv_))); }

// A refusal leaves the button enabled, so the player can ask again once the guild's fame has
// grown: a statsum of 30 needs fames that add up to 300. When invite leaves the answer empty, as
// it does when the adventurer joins, the words already shown stay.
void Tttadvenform::joinusClick()
{
    std::string answer;
    if (invite(adv_, answer))
        joinus->setEnabled(false);
    if (!answer.empty())
        adsaid->setPlainText(toQ(answer));
}

// The leading :: is needed, because inside the class the plain name buydrink means the button.
void Tttadvenform::buydrinkClick() { adsaid->setPlainText(toQ(::buydrink(adv_))); }

void Tttadvenform::goodbyebtnClick() { close(); }
