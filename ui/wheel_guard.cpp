#include "ui/wheel_guard.h"

#include <QComboBox>
#include <QEvent>

namespace {

class WheelGuard : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Wheel) return false;
        auto* list = static_cast<QComboBox*>(watched);
        return !list->hasFocus();
    }
};

}  // namespace

void GuardWheel(QComboBox* list) {
    static WheelGuard guard;
    // Qt gives a wheel-focus control the focus before any filter sees the wheel.
    list->setFocusPolicy(Qt::StrongFocus);
    list->installEventFilter(&guard);
}
