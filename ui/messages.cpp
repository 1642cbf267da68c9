/*
 * Shows texts and exceptions in a modal box or, when a sink is set, through that sink alone, so
 * that nothing then waits for a user.
 */
#include "ui/messages.h"

#include <QApplication>

namespace {
MessageSink sink;
}

QString AppTitle() { return QStringLiteral("НПФ \"Тимпаро\""); }

void SetMessageSink(MessageSink s) { sink = std::move(s); }

void ShowMessage(QMessageBox::Icon icon, const QString& text) {
    if (sink) {
        sink(icon, AppTitle(), text);
        return;
    }
    // Null when no window of the program is active: the box then has no parent.
    QWidget* over = QApplication::activeWindow();
    QMessageBox box(icon, AppTitle(), text, QMessageBox::Ok, over);
    if (over) box.setFont(over->font());  // in the face of the window it is shown over
    box.exec();
}

QString ExceptionText(const std::exception& e) {
    QString text = QString::fromUtf8(e.what());
    if (!text.endsWith(u'.')) text += u'.';
    return text;
}

void ShowException(const std::exception& e) { ShowMessage(QMessageBox::Critical, ExceptionText(e)); }
