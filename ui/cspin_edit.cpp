#include "ui/cspin_edit.h"

#include <QKeyEvent>
#include <QWheelEvent>
#include <QLineEdit>

TCSpinEdit::TCSpinEdit(QWidget* parent) : QSpinBox(parent) {
    // setReadOnly on the spin box itself would also disable the buttons and keys.
    lineEdit()->setReadOnly(true);
    setKeyboardTracking(false);
    // No wrapping and steps of 1 are QSpinBox's own defaults; setting them again
    // would lay the text out anew for each of the window's spin edits.
    // The wheel changes nothing here, so it gives no focus either.
    setFocusPolicy(Qt::StrongFocus);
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
    // Only the buttons and the arrow keys step the value.
    event->ignore();
}
