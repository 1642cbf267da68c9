#pragma once
// Start-up: the application object, its title, fonts and translations, and
// the three windows behind FMain, FResult and FAbout.

#include <QApplication>
#include <functional>

class TApplication : public QApplication {
public:
    TApplication(int& argc, char** argv);
    // Shows an exception escaping any event handler and carries on.
    bool notify(QObject* receiver, QEvent* event) override;
};

// Title, version, icon, fonts, resources and Qt's Russian texts.
void PrepareApplication(QApplication& app);

// Creates FMain, FResult and FAbout in that order (FMain becomes the main window).
void CreateForms();
// Destroys them in reverse order (the result window removes its report file).
void DestroyForms();

// Prepares the application, creates the windows and runs the message loop until
// the input window closes. An exception on the way is shown and ends the program
// without the loop. Returns the exit code.
int StartUp(QApplication& app, const std::function<void()>& createForms);

// The whole start-up: returns the process exit code.
int RunApplication(int argc, char** argv);
