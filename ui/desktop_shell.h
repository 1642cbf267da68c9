#pragma once
// How the program hands a document to the desktop: print it or open it with
// the default handler. Tests replace the instance with a recorder.

#include <QString>

class QWidget;

class DesktopShell {
public:
    virtual ~DesktopShell() = default;
    // Prints the HTML file `fileName` (relative to the current directory).
    virtual void print(QWidget* owner, const QString& fileName) = 0;
    // Opens `fileName` with the desktop's default handler.
    virtual void open(QWidget* owner, const QString& fileName) = 0;
};

// The Qt implementation: the report preview for printing, QDesktopServices to open.
class QtDesktopShell : public DesktopShell {
public:
    void print(QWidget* owner, const QString& fileName) override;
    void open(QWidget* owner, const QString& fileName) override;
};

// The shell in use; never null. Setting nullptr restores the Qt implementation.
DesktopShell& Shell();
void SetShell(DesktopShell* shell);
