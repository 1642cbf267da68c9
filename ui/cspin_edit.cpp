#include "ui/cspin_edit.h"

#include <QKeyEvent>
#include <QWheelEvent>
#include <QLineEdit>

TCSpinEdit::TCSpinEdit(QWidget* parent) : QSpinBox(parent) {
    // setReadOnly on the spin box itself would also disable the buttons and keys.
    lineEdit()->setReadOnly(true);
    setWrapping(false);
    setSingleStep(1);
    setKeyboardTracking(false);
}

void TCSpinEdit::keyPressEvent(QKeyEvent* event) {
    // Steps are one at a time: no page jumps.
    if (event->key() == Qt::Key_PageUp || event->key() == Qt::Key_PageDown) {
        event->ignore();
        return;
    }
    if (event->modifiers() & Qt::ControlModifier) {
        // Qt's style turns a Ctrl step into ten; here every step is one.
        QKeyEvent plain(event->type(), event->key(), event->modifiers() & ~Qt::ControlModifier, event->text(),
                        event->isAutoRepeat(), event->count());
        QSpinBox::keyPressEvent(&plain);
        event->setAccepted(plain.isAccepted());
        return;
    }
    QSpinBox::keyPressEvent(event);
}

void TCSpinEdit::wheelEvent(QWheelEvent* event) {
    QWheelEvent plain(event->position(), event->globalPosition(), event->pixelDelta(), event->angleDelta(),
                      event->buttons(), event->modifiers() & ~Qt::ControlModifier, event->phase(), event->inverted());
    QSpinBox::wheelEvent(&plain);
    event->setAccepted(plain.isAccepted());
}
