// The windows need an application object, and the scratch documents a directory of their own.
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "ui/application.h"

int main(int argc, char** argv) {
    // Offscreen, unless a test names its own screens (offscreen:configfile=...).
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    TApplication app(argc, argv);
    PrepareApplication(app);
    app.setQuitOnLastWindowClosed(false);  // tests close the main window many times
    QTemporaryDir dir;
    QDir::setCurrent(dir.path());
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
