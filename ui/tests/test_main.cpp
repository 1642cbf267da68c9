// The windows need an application object, the windows opened on demand linked in,
// and the scratch documents a directory of their own.
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "ui/application.h"
#include "ui/linked_windows.h"

int main(int argc, char** argv) {
    // Offscreen, unless a test names its own screens (offscreen:configfile=...).
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    TApplication app(argc, argv);
    PrepareApplication(app);
    SetWindows(&LinkedWindows());  // the module's own loading has a test of its own
    app.setQuitOnLastWindowClosed(false);  // tests close the main window many times
    QTemporaryDir dir;
    QDir::setCurrent(dir.path());
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
