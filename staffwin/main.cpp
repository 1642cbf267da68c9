#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QTranslator>

#include "pension/version.h"
#include "staffwin/staff_window.h"

static void InitResources() { Q_INIT_RESOURCE(staffwin); }

int main(int argc, char** argv) {
    // Statements are laid out on worker threads, where Qt's regular expressions
    // keep a JIT stack that a mingw build may free after the thread's storage
    // (a crash as a worker ends); the PDF module, which lays them out, cannot
    // say so once this process has started Qt: interpreted matching, from the start.
    if (qEnvironmentVariableIsEmpty("QT_ENABLE_REGEXP_JIT")) qputenv("QT_ENABLE_REGEXP_JIT", "0");
    QApplication app(argc, argv);
    InitResources();
    QApplication::setApplicationName(QStringLiteral("pension-staff"));
    QApplication::setApplicationVersion(QStringLiteral(PENSION_VERSION));
    QIcon icon;
    for (int size : {16, 32, 48, 64})
        icon.addFile(QStringLiteral(":/staffwin/icons/pension-calculator-%1.png").arg(size));
    QApplication::setWindowIcon(icon);
    auto* translator = new QTranslator(&app);
    if (translator->load(QStringLiteral("qtbase_ru"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(translator);
    pension::staffwin::StaffWindow window;
    window.show();
    // "Open with": the list given as the argument.
    const QStringList args = QApplication::arguments();
    if (args.size() > 1) window.OpenList(args.at(1));
    return app.exec();
}
