#include "ui/application.h"

#include <QAccessibleWidget>
#include <QLibraryInfo>
#include <QTranslator>

#include "ui/fabout.h"
#include "ui/faces.h"
#include "ui/fmain.h"
#include "ui/fresult.h"
#include "ui/images.h"
#include "pension/version.h"
#include "ui/messages.h"

// Resources of a static library are not registered on their own.
static void InitPensionResources() { Q_INIT_RESOURCE(pension); }

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        ShowException(e);
        return false;
    }
}

// A window made straight from QWidget (the input window) reads to a screen
// reader as a filler, not as a window; dialogs are named dialogs already.
static QAccessibleInterface* PlainWindow(const QString& key, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget || !widget->isWindow() || key != QLatin1String(object->metaObject()->className()) ||
        object->metaObject()->superClass() != &QWidget::staticMetaObject)
        return nullptr;
    return new QAccessibleWidget(widget, QAccessible::Window);
}

void PrepareApplication(QApplication& app) {
    InitPensionResources();
    QAccessible::installFactory(PlainWindow);
    QApplication::setApplicationName(QStringLiteral("pension-calculator"));
    // No display name: Qt would append it to every window title, and the input
    // window's caption must read exactly as it stands. Message boxes carry the
    // title themselves, the input window names it as its icon text.
    QApplication::setApplicationVersion(QStringLiteral(PENSION_VERSION));
    QApplication::setWindowIcon(ApplicationIcon());
    RegisterFonts();
    auto* translator = new QTranslator(&app);
    if (translator->load(QStringLiteral("qtbase_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(translator);
}

void CreateForms() {
    FMain = new TFMain;
    // Opened from the input window, they are transient for it: one taskbar button.
    FResult = new TFResult(FMain);
    FAbout = new TFAbout(FMain);
}

void DestroyForms() {
    delete FAbout;
    FAbout = nullptr;
    delete FResult;
    FResult = nullptr;
    delete FMain;
    FMain = nullptr;
}

int StartUp(QApplication& app, const std::function<void()>& createForms) {
    int code = 0;
    try {
        PrepareApplication(app);
        createForms();
        FMain->show();
        code = app.exec();
    } catch (const std::exception& e) {
        ShowException(e);
    }
    return code;
}

int RunApplication(int argc, char** argv) {
    TApplication app(argc, argv);
    const int code = StartUp(app, CreateForms);
    DestroyForms();
    return code;
}
