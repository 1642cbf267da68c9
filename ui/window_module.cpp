#include "ui/window_module.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>

#include <dlfcn.h>

#include "ui/messages.h"

namespace {

const char ModuleFile[] = "pension-calculator-windows.so";
OnDemandWindows* current = nullptr;

}  // namespace

QStringList WindowModuleDirectories() {
    // Qt reads the executable's directory from /proc/self/exe: nothing a user can plant.
    return {QCoreApplication::applicationDirPath(), QStringLiteral(PENSION_WINDOW_MODULE_DIR)};
}

OnDemandWindows* LoadWindowModule(const QStringList& directories, QString* error) {
    QString path;
    for (const QString& dir : directories) {
        const QString candidate = QDir(dir).filePath(QString::fromLatin1(ModuleFile));
        if (QFileInfo(candidate).isFile()) {
            path = candidate;
            break;
        }
    }
    if (path.isEmpty()) {
        *error = QStringLiteral("%1: нет ни в одном из каталогов %2")
                     .arg(QString::fromLatin1(ModuleFile), directories.join(QStringLiteral(", ")));
        return nullptr;
    }
    // Kept loaded for the rest of the run: its windows and Qt's types stay registered.
    void* handle = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        *error = QString::fromLocal8Bit(dlerror());
        return nullptr;
    }
    auto* entry = reinterpret_cast<OnDemandWindows* (*)()>(dlsym(handle, PENSION_WINDOWS_ENTRY));
    if (!entry) {
        *error = QString::fromLocal8Bit(dlerror());
        dlclose(handle);
        return nullptr;
    }
    return entry();
}

OnDemandWindows* Windows() {
    if (current) return current;
    QString error;
    current = LoadWindowModule(WindowModuleDirectories(), &error);
    // Nothing else depends on the module: the press that wanted it does nothing more.
    if (!current) ShowMessage(QMessageBox::Warning, QStringLiteral("Окно не открыто: ") + error);
    return current;
}

void SetWindows(OnDemandWindows* windows) { current = windows; }
