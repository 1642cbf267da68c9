#pragma once
// How the program hands a document to the desktop: print it or open it with
// the default handler. Tests replace the instance with a recorder.

#include <QString>
#include <functional>

class QWidget;

class DesktopShell {
public:
    virtual ~DesktopShell() = default;
    // Prints the HTML file `fileName` (relative to the current directory).
    virtual void print(QWidget* owner, const QString& fileName) = 0;
    // Opens `fileName` with the desktop's default handler and returns at once.
    // `failed` runs later, while `owner` lives, if the desktop could not open it.
    virtual void open(QWidget* owner, const QString& fileName, std::function<void()> failed) = 0;
};

// The system's implementation. Linux: the report preview for printing; to
// open, the desktop's launcher, whose exit status tells whether the document
// opened. Windows: the shell's "print" and "open" verbs, the preview where
// printing cannot be handed over.
class QtDesktopShell : public DesktopShell {
public:
    explicit QtDesktopShell(QString launcher = QStringLiteral("xdg-open")) : launcher_(std::move(launcher)) {}
    void print(QWidget* owner, const QString& fileName) override;
    void open(QWidget* owner, const QString& fileName, std::function<void()> failed) override;

private:
    QString launcher_;
};

// The shell in use; never null. Setting nullptr restores the Qt implementation.
DesktopShell& Shell();
void SetShell(DesktopShell* shell);
