/*
 * Sets up the application's font and translation, and turns exceptions from event handlers into an
 * error box. notify catches them and hands them to showexception, which reports through the
 * installed dialog port.
 */
#include "platform/qt/application.h"

#include <QFont>
#include <QFontDatabase>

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

bool BrimApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        showexception(std::current_exception());
        // The event counts as handled, and the exception does not travel on into Qt's event loop.
        return true;
    }
}
