#include "platform/qt/placement.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace {
// Notes where the window stood as it is hidden and puts it there again as it
// is shown. Once hidden, Qt no longer knows the frame that the window manager
// drew around it, so a window left to Qt would open lower by the title bar
// each time, or wherever the window manager puts a window without a place.
class PlaceKeeper : public QObject {
public:
    explicit PlaceKeeper(QWidget& window) : QObject(&window), window_(window) {}

    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (watched != &window_ || e->spontaneous())
            return false;
        if (e->type() == QEvent::Hide) {
            placed_ = window_.geometry();
            // Cleared here so that a move by the game while the window is
            // hidden shows as set again at the next showing.
            window_.setAttribute(Qt::WA_Moved, false);
        } else if (e->type() == QEvent::Show && placed_.isValid() && !window_.testAttribute(Qt::WA_Moved)) {
            // The widget and its native window both, so that the window
            // manager is given the place rather than choosing one.
            window_.setGeometry(placed_);
            if (QWindow* handle = window_.windowHandle())
                handle->setGeometry(placed_);
        }
        return false;
    }

private:
    QWidget& window_;
    QRect placed_;
};
} // namespace

void keepplace(QWidget& window) { window.installEventFilter(new PlaceKeeper(window)); }
