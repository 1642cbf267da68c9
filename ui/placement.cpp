#include "ui/placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace {

// Room left for a frame and title bar, which are not known before the window
// is shown; about a title bar's height at any scale.
constexpr int FrameWidth = 16, FrameHeight = 40;

}  // namespace

void CentreOnDesktop(QWidget* window) {
    if (QScreen* screen = QGuiApplication::primaryScreen())
        window->move(screen->virtualGeometry().center() - window->rect().center());
}

bool FitOnScreen(QWidget* window) {
    const QWidget* owner = window->parentWidget();
    const QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    if (!screen) return false;
    const QRect room = screen->availableGeometry();
    const QSize frame(FrameWidth, FrameHeight);
    const QSize laidOut = window->size();
    if (laidOut.width() + frame.width() <= room.width() && laidOut.height() + frame.height() <= room.height()) {
        CentreOnDesktop(window);
        return false;
    }
    const QSize fitted = laidOut.boundedTo(room.size() - frame);
    window->setMinimumSize(fitted.boundedTo(QSize(320, 240)));
    window->setMaximumSize(laidOut);
    window->resize(fitted);
    // A window's position is that of its frame.
    const QSize whole = fitted + frame;
    window->move(room.x() + (room.width() - whole.width()) / 2, room.y() + (room.height() - whole.height()) / 2);
    return true;
}
