/*
 * Filters a dialog's keys before QDialog can act on them.
 */
#include "ui/dialog_keys.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QWidget>

bool HandleDialogKey(QWidget* dialog, QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Escape:
        return true;
    case Qt::Key_Enter:
    case Qt::Key_Return:
        // The cast gives null without focus too; Enter is then swallowed.
        if (auto* button = qobject_cast<QPushButton*>(dialog->focusWidget())) button->click();
        return true;
    default:
        return false;
    }
}
