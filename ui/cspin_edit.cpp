#include "ui/cspin_edit.h"

#include <QKeyEvent>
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
    QSpinBox::keyPressEvent(event);
}
