#include "platform/qt/application.h"

#include <QAbstractButton>
#include <QFont>
#include <QFontDatabase>
#include <QKeyEvent>

#include "platform/dialogs.h"
#include "platform/qt/translation.h"

BrimApplication::BrimApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    // Korean text needs a font that has Hangul; Debian's Nanum fonts have it.
    for (const char* family : {"NanumGothic", "NanumBarunGothic", "Noto Sans CJK KR"}) {
        // The first installed family wins; with none of them Qt's default font stays.
        if (QFontDatabase::hasFamily(family)) {
            QFont font(family);
            font.setPixelSize(12);
            setFont(font);
            break;
        }
    }
    installstandardtranslation(*this);
}

void showexception(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        dialogs().error(e.what());
    } catch (...) {
        dialogs().error("Unknown error");
    }
}

// Enter presses the button that has the keyboard focus, as Space does, in
// every window; with the focus elsewhere it goes on to the window (a
// window's own default button, a list's own use of it).
static bool pressesfocusedbutton(QObject* receiver, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) || key->isAutoRepeat()
        || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    auto* button = qobject_cast<QAbstractButton*>(receiver);
    if (!button || !button->hasFocus() || !button->isEnabled() || !button->isVisible())
        return false;
    button->click();
    return true;
}

bool BrimApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        if (pressesfocusedbutton(receiver, event))
            return true;
        return QApplication::notify(receiver, event);
    } catch (...) {
        showexception(std::current_exception());
        return true;
    }
}
