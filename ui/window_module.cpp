#include "ui/window_module.h"

#include <QCoreApplication>
#include <QMessageBox>

#include "system/module_loader.h"
#include "ui/messages.h"

namespace {

const char ModuleFile[] = PENSION_WINDOW_MODULE_NAME;
OnDemandWindows* current = nullptr;
QStringList searched;  // empty: WindowModuleDirectories()

}  // namespace

QStringList WindowModuleDirectories() {
    // Qt reads the executable's directory from /proc/self/exe: nothing a user can plant.
    return {QCoreApplication::applicationDirPath(), QStringLiteral(PENSION_WINDOW_MODULE_DIR)};
}

OnDemandWindows* LoadWindowModule(const QStringList& directories, QString* error) {
    std::vector<std::string> folders;
    // The loader takes UTF-8, which on Windows the local 8-bit encoding is not.
    for (const QString& dir : directories) folders.push_back(dir.toStdString());
    const auto m = pension::system::LoadModule(folders, ModuleFile, PENSION_WINDOWS_ENTRY,
                                             PENSION_WINDOWS_INTERFACE);
    if (m.path.empty()) {
        *error = QStringLiteral("%1: нет ни в одном из каталогов %2")
                     .arg(QString::fromLatin1(ModuleFile), directories.join(QStringLiteral(", ")));
        return nullptr;
    }
    if (!m.entry) {
        *error = QString::fromUtf8(m.why);  // the loader's words and the folders, in UTF-8 everywhere
        return nullptr;
    }
    return reinterpret_cast<OnDemandWindows* (*)()>(m.entry)();
}

OnDemandWindows* Windows() {
    if (current) return current;
    QString error;
    current = LoadWindowModule(searched.isEmpty() ? WindowModuleDirectories() : searched, &error);
    // Nothing else depends on the module: the press that wanted it does nothing more.
    if (!current) ShowMessage(QMessageBox::Warning, QStringLiteral("Окно не открыто: ") + error);
    return current;
}

void SetWindows(OnDemandWindows* windows, const QStringList& directories) {
    current = windows;
    searched = directories;
}
