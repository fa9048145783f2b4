/*
 * Shows the game's messages, questions and choices as modal Qt boxes. Text comes in as CP949
 * strings and passes through toQ for the screen; what the player types goes back through fromQ.
 * Plain messages, errors and yes/no questions all end in showbox, and so do story texts while no
 * hook is set. Where a hook is set, it takes over the whole call and its result is passed on.
 */
#include "platform/qt/qtdialogs.h"

#include <QApplication>
#include <QDialog>
#include <QInputDialog>
#include <QMessageBox>

#include "platform/qt/qtext.h"

const char* const apptitle = "The Brimwold";

QWidget* boxparent() { return QApplication::activeWindow(); }

namespace {
QString joined(const std::vector<std::string>& lines)
{
    QStringList list;
    for (const auto& line : lines)
        list << toQ(line);
    return list.join('\n');
}

// A standard message box whose icon, too, has a name a screen reader can say
// (the text itself reaches the reader as the box's label).
QMessageBox::StandardButton showbox(QMessageBox::Icon icon, const QString& title, const QString& text,
    QMessageBox::StandardButtons buttons = QMessageBox::Ok,
    QMessageBox::StandardButton defaultbutton = QMessageBox::NoButton)
{
    QMessageBox box(icon, title, text, buttons, boxparent());
    // Left alone for NoButton, so that Qt picks the default button itself.
    if (defaultbutton != QMessageBox::NoButton)
        box.setDefaultButton(defaultbutton);
    // The icon label is found by Qt's internal object name; if the label is not found, the box
    // still works, only without the spoken name.
    if (auto* picture = box.findChild<QWidget*>(QStringLiteral("qt_msgboxex_icon_label"))) {
        const char* kind = icon == QMessageBox::Question ? "질문"
            : icon == QMessageBox::Warning               ? "경고"
            : icon == QMessageBox::Critical              ? "오류"
                                                         : "알림";
        picture->setAccessibleName(QString::fromUtf8(kind));
    }
    // A result of -1 is passed on as Cancel; confirm() and caution() compare with Yes, so they
    // read it as a no.
    if (box.exec() == -1)
        return QMessageBox::Cancel;
    return box.standardButton(box.clickedButton());
}
} // namespace

void QtDialogs::message(const std::string& text) { showbox(QMessageBox::Information, toQ(apptitle), toQ(text)); }

bool QtDialogs::confirm(const std::string& text)
{
    return showbox(QMessageBox::Question, toQ(apptitle), toQ(text), QMessageBox::Yes | QMessageBox::No)
        == QMessageBox::Yes;
}

std::string QtDialogs::input(const std::string& caption, const std::string& prompt, const std::string& initial)
{
    bool ok = false;
    QString text = QInputDialog::getText(boxparent(), toQ(caption), toQ(prompt), QLineEdit::Normal, toQ(initial), &ok);
    // Cancelling gives back the initial text, the same result as accepting it unchanged. A typed
    // character that CP949 cannot hold leaves here as EConvertError, for the caller to handle.
    return ok ? fromQ(text) : initial;
}

int QtDialogs::pick(const std::vector<std::string>& lines)
{
    if (pickhook)
        return pickhook(lines);
    QStringList items;
    for (const auto& line : lines)
        items << toQ(line);
    // With nothing to choose from, no box opens, and the answer is the same -1 as for a cancelled
    // one.
    if (items.isEmpty())
        return -1;
    bool ok = false;
    QString chosen = QInputDialog::getItem(boxparent(), toQ(apptitle), QString(), items, 0, false, &ok);
    // The box returns the chosen text, not its row, so the row is looked up: of "A", "B", "C",
    // choosing "B" gives 1.
    return ok ? static_cast<int>(items.indexOf(chosen)) : -1;
}

void QtDialogs::announce(const std::string& caption, int stop, const std::vector<std::string>& lines)
{
    if (announcehook)
        return announcehook(caption, stop, lines);
    // The plain box has no use for stop; only the hook receives it.
    showbox(QMessageBox::Information, toQ(caption), joined(lines));
}

void QtDialogs::talk(const std::string& speaker, const std::vector<std::string>& lines)
{
    if (talkhook)
        return talkhook(speaker, lines);
    showbox(QMessageBox::Information, toQ(speaker), joined(lines));
}

void QtDialogs::error(const std::string& text) { showbox(QMessageBox::Critical, toQ(apptitle), toQ(text)); }

int QtDialogs::showmodal(const std::string& window)
{
    auto found = windows.find(window);
    // An unregistered name or a null entry gives 0, the same value as QDialog::Rejected. The map
    // holds bare pointers, so a dialog must be taken out of it before it is deleted.
    if (found == windows.end() || !found->second)
        return 0;
    return found->second->exec();
}

void QtDialogs::refreshstatus()
{
    if (refreshhook)
        refreshhook();
}

void QtDialogs::notice(const std::string& text)
{
    if (noticehook)
        noticehook(text);
}

bool QtDialogs::caution(const std::string& text)
{
    // No is the default button, unlike in confirm(), which names none: pressing Enter without
    // reading declines.
    return showbox(QMessageBox::Warning, toQ(apptitle), toQ(text), QMessageBox::Yes | QMessageBox::No,
               QMessageBox::No)
        == QMessageBox::Yes;
}
