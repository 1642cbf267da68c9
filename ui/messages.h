#pragma once
// The application's message boxes: captioned with the application title.
// Tests replace the sink to see what would have been shown.

#include <QMessageBox>
#include <QString>
#include <exception>
#include <functional>

// НПФ "Тимпаро": display name and message-box caption.
QString AppTitle();

using MessageSink = std::function<void(QMessageBox::Icon, const QString& caption, const QString& text)>;
// nullptr restores the real message box.
void SetMessageSink(MessageSink sink);

void ShowMessage(QMessageBox::Icon icon, const QString& text);

// The exception's message with a full stop appended when it lacks one.
QString ExceptionText(const std::exception& e);
void ShowException(const std::exception& e);

// Runs a handler; an exception escaping it is shown and the program carries on.
template <class F>
void Guarded(F&& handler) {
    try {
        handler();
    } catch (const std::exception& e) {
        ShowException(e);
    }
}
