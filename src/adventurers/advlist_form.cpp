/*
 * Runs the modal pick list and settles which number a showing returns. A button click stores a
 * result, marks the closing as its own and closes the window; closeEvent then lets FormClose
 * cancel the result if no button asked or nothing is selected. pickline wraps the whole cycle from
 * filling the list to reading advlistresult, and the port's pick hook calls it.
 */
#include "adventurers/advlist_form.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <algorithm>

#include "platform/qt/qtdialogs.h"
#include "platform/qt/qtext.h"
#include "platform/qt/translation.h"
#include "platform/qt/windowset.h"

Tadvlists::Tadvlists(QWidget* parent) : QDialog(parent)
{
    setObjectName("advlists");
    setWindowTitle(trq("선택하십시오."));
    setModal(true);
    resize(217, 313);

    advlistbox = new QListWidget(this);
    advlistbox->setObjectName("advlistbox");
    advlistbox->setAccessibleName(trq("모험가 목록"));
    advlistbox->setSelectionMode(QAbstractItemView::SingleSelection);
    advlistbox->setGeometry(8, 8, 201, 257);

    ok_btn = new QPushButton(trq("확인"), this);
    ok_btn->setObjectName("ok_btn");
    ok_btn->setProperty("tag", 1);
    ok_btn->setGeometry(8, 276, 75, 25);

    cancel_btn = new QPushButton(trq("취소"), this);
    cancel_btn->setObjectName("cancel_btn");
    cancel_btn->setProperty("tag", 2);
    cancel_btn->setGeometry(134, 276, 75, 25);

    for (QPushButton* button : {ok_btn, cancel_btn})
        connect(button, &QPushButton::clicked, this, [this, button] { ok_btnClick(button); });
}

int Tadvlists::selectedline() const
{
    const auto selected = advlistbox->selectedItems();
    return selected.isEmpty() ? -1 : advlistbox->row(selected.first());
}

void Tadvlists::ok_btnClick(QObject* Sender)
{
    advlistresult = -1;
    int line = selectedline();
    if (Sender->property("tag").toInt() == 1 && line >= 0 && line < static_cast<int>(advlistnums.size()))
        advlistresult = advlistnums[static_cast<size_t>(line)];
    // Must be set before close(), which runs closeEvent at once; FormClose would otherwise turn
    // the result into -1.
    closedbybutton_ = true;
    close();
}

void Tadvlists::FormClose()
{
    // A close that no button asked for picks nothing, whatever is selected.
    if (selectedline() < 0 || !closedbybutton_)
        advlistresult = -1;
}

void Tadvlists::showEvent(QShowEvent* e)
{
    // The window is reused, so a button press from an earlier showing must not count for this one.
    closedbybutton_ = false;
    QDialog::showEvent(e);
}

void Tadvlists::closeEvent(QCloseEvent* e)
{
    // A close event for a window already hidden ends no showing, so the result stays as it was.
    if (isVisible())
        FormClose();
    QDialog::closeEvent(e);
}

void Tadvlists::keyPressEvent(QKeyEvent* e)
{
    // Escape closes the window like its close button, through FormClose.
    if (e->key() == Qt::Key_Escape) {
        e->accept();
        close();
        // Returning here keeps QDialog's own Escape handling, reject(), from running as well.
        return;
    }
    QDialog::keyPressEvent(e);
}

int pickline(Tadvlists& list, const std::vector<std::string>& lines)
{
    list.advlistbox->clear();
    list.advlistnums.fill(0);
    // With 1200 lines only the first 1000 are offered, as many as advlistnums can number.
    const size_t count = std::min(lines.size(), list.advlistnums.size());
    for (size_t i = 0; i < count; ++i) {
        list.advlistbox->addItem(toQ(lines[i]));
        list.advlistnums[i] = static_cast<int>(i);
    }
    list.exec();
    return list.advlistresult;
}

void installcharacterwindows(WindowSet& windows, QtDialogs& port)
{
    // The hook holds a reference to the window set, which must outlive every call made through the
    // port.
    port.pickhook
        = [&windows](const std::vector<std::string>& lines) { return pickline(windows.get<Tadvlists>(), lines); };
}
