/*
 * Runs the window that lists the slots and saves into or loads from the selected one. A slot
 * number is its row plus one, a rule that filling the list, reading the selection and the
 * overwrite question all rely on. The OK button and a double click take the same path: mayact may
 * stop it, act does the work, and the window closes only when act returns, so an exception leaves
 * it open.
 */
#include "saves/slot_form.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>

#include "platform/catalog.h"
#include "platform/dialogs.h"
#include "platform/qt/controls.h"
#include "platform/qt/qtext.h"
#include "platform/qt/translation.h"
#include "saves/autosave.h"
#include "saves/savefile.h"

namespace {
// The hourglass for as long as it lives, also when the work stops on an error.
class BusyCursor {
public:
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    // Each override set needs exactly one restore; a copy would restore twice and could take off a
    // cursor set elsewhere.
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};
} // namespace

TSlotForm::TSlotForm(const char* name, const QString& caption, const QString& prompt, QWidget* parent)
    // A tool window that the player may resize.
    : QDialog(parent, Qt::Tool)
{
    setObjectName(name);
    setWindowTitle(caption);
    resize(281, 241);

    Label1 = makelabel(this, "Label1", prompt, QRect(8, 8, 265, 17));
    filelist = new QListWidget(this);
    filelist->setObjectName("filelist");
    filelist->setAccessibleName(trq("저장 슬롯 목록"));
    filelist->setSelectionMode(QAbstractItemView::SingleSelection);
    filelist->setGeometry(8, 28, 265, 169);
    Button1 = makebutton(this, "Button1", trq("확인"), QRect(112, 206, 75, 25));
    Button2 = makebutton(this, "Button2", trq("취소"), QRect(198, 206, 75, 25));

    connect(Button1, &QPushButton::clicked, this, &TSlotForm::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TSlotForm::Button2Click);
    connect(filelist, &QListWidget::itemDoubleClicked, this, &TSlotForm::Button1Click);
}

int TSlotForm::selectedslot() const
{
    const auto selected = filelist->selectedItems();
    // 0 is free to mean no selection because rows are counted from 0 and slots from 1. Row 10, the
    // line after the ten, gives 11, which is autosaveslot.
    return selected.isEmpty() ? 0 : filelist->row(selected.first()) + 1;
}

void TSlotForm::fillslots()
{
    filelist->clear();
    for (int slot = 1; slot <= saveslots; ++slot)
        filelist->addItem(toQ(slotline(slot)));
    // The line after the ten is slot autosaveslot, as selectedslot() counts.
    if (listsautosave_)
        filelist->addItem(toQ(autosaveline()));
}

void TSlotForm::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // A spontaneous show comes from the window system, as when a minimized window is restored.
    // Refilling then would clear the player's selection.
    if (!e->spontaneous())
        fillslots();
}

void TSlotForm::Button1Click()
{
    int slot = selectedslot();
    if (slot == 0 || !mayact(slot))
        return;
    {
        BusyCursor busy;
        act(slot);
    }
    accept();
}

void TSlotForm::Button2Click() { reject(); }

Tsaveform::Tsaveform(QWidget* parent)
    : TSlotForm("saveform", trq("저장"), trq("저장할 슬롯을 선택하세요."), parent)
{
}

void Tsaveform::act(int slot)
{
    savegame(slot);
    // Reached only when savegame returned; an error skips both the mark and the notice.
    markkept();
    dialogs().notice(fromQ(trq("저장했습니다.")));
}

bool Tsaveform::mayact(int slot)
{
    // Judged by the text put in the list at the last fill. A damaged slot's line differs from the
    // empty one, so it leads to the question as well.
    const QString line = filelist->item(slot - 1)->text();
    if (line == toQ(tx(emptyslotline)))
        return true;
    return dialogs().confirm(
        fromQ(trq("이 슬롯에는 다음 게임이 있습니다.\n") + line + trq("\n덮어쓰시겠습니까?")));
}

Tloadform::Tloadform(QWidget* parent)
    : TSlotForm("loadform", trq("파일 읽기"), trq(" 읽어들일 슬롯을 선택하세요."), parent)
{
    // Has to be set before the window is shown, as fillslots reads it then.
    listsautosave_ = true;
}

void Tloadform::act(int slot)
{
    loadgame(slot);
    markkept();
    // Runs after the new world is in place and before Button1Click closes this window.
    if (onloaded)
        onloaded();
}
