/*
 * Creates the plain controls, translates list selections into numbers, and shows modeless windows
 * beside modal ones. Each control belongs to the parent it is given, which deletes it. The name
 * becomes the Qt object name, by which the control can be found later.
 */
#include "platform/qt/controls.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QListWidget>

QLabel* makelabel(QWidget* parent, const char* name, const QString& text, const QRect& place, Qt::Alignment align)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(place);
    label->setAlignment(align);
    return label;
}

QFrame* makepanel(QWidget* parent, const char* name, const QRect& place)
{
    auto* panel = new QFrame(parent);
    panel->setObjectName(name);
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Raised);
    panel->setGeometry(place);
    return panel;
}

QPushButton* makebutton(QWidget* parent, const char* name, const QString& caption, const QRect& place)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setGeometry(place);
    // Qt makes buttons in a dialog auto-default, and Enter pressed in another control could then
    // trigger one.
    button->setAutoDefault(false);
    return button;
}

QListWidget* makelist(QWidget* parent, const char* name, const QRect& place)
{
    auto* list = new QListWidget(parent);
    list->setObjectName(name);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setGeometry(place);
    return list;
}

QComboBox* makecombo(QWidget* parent, const char* name, const QRect& place)
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(name);
    combo->setEditable(false);
    combo->setGeometry(place);
    return combo;
}

int selectedrow(const QListWidget* list)
{
    // Asks for the selection, not the current row, since a list can have a current row with
    // nothing selected.
    const auto selected = list->selectedItems();
    return selected.isEmpty() ? -1 : list->row(selected.first());
}

namespace {
// With lines {3, 7}, row 1 gives 7, while row 2 and row -1 give 0.
int numberat(int row, const std::vector<int>& lines)
{
    return row >= 0 && row < static_cast<int>(lines.size()) ? lines[static_cast<size_t>(row)] : 0;
}
} // namespace

int linenumber(const QListWidget* list, const std::vector<int>& lines) { return numberat(selectedrow(list), lines); }

int linenumber(const QComboBox* combo, const std::vector<int>& lines) { return numberat(combo->currentIndex(), lines); }

void showmodeless(QDialog& w)
{
    auto* opener = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    // Nothing is reparented if the window is the modal one itself, already its child, or its
    // ancestor; the last would make a cycle.
    if (opener && opener != &w && w.parentWidget() != opener && !w.isAncestorOf(opener)) {
        // The flags must be passed along, because setParent without them would turn the window
        // into an embedded widget.
        const Qt::WindowFlags flags = w.windowFlags();
        w.setParent(opener, flags);
        w.move(opener->frameGeometry().topRight() + QPoint(8, 0));
        // Lets go of the window when the opener closes, as it would otherwise be deleted along
        // with its parent. With w as the context object the connection ends if w is destroyed
        // first, so the captured reference is not used after that.
        QObject::connect(
            opener, &QDialog::finished, &w,
            [&w, flags] {
                // setParent hides the window, so its visibility and position are read beforehand
                // and restored afterwards.
                bool shown = w.isVisible();
                QPoint at = w.pos();
                w.setParent(nullptr, flags);
                w.move(at);
                if (shown)
                    w.show();
            },
            Qt::SingleShotConnection);
    }
    w.show();
    w.raise();
    w.activateWindow();
}
