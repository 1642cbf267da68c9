#include "cli/pdf_output.h"

#include <QGuiApplication>

#include "docs/paged_report.h"

namespace pension::cli {
namespace {

// Text layout needs the GUI module; it lives until the process ends, as the
// other output modes never start it.
void EnsureGuiModule() {
    if (QGuiApplication::instance()) return;
    static int argc = 3;
    static char name[] = "pension-calc", option[] = "-platform", platform[] = "offscreen";
    static char* argv[] = {name, option, platform, nullptr};
    // Its start-up remarks on the desktop session (say, no XDG_RUNTIME_DIR)
    // mean nothing to a PDF and would muddle the program's own messages.
    static QtMessageHandler previous = nullptr;
    previous = qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext& context, const QString& message) {
            if ((type == QtCriticalMsg || type == QtFatalMsg) && previous)
                previous(type, context, message);
        });
    new QGuiApplication(argc, argv);
    qInstallMessageHandler(previous);
}

}  // namespace

std::string PrintReportPdf(const std::string& html) {
    EnsureGuiModule();
    return docs::PrintReportPdf(QByteArray::fromStdString(html)).toStdString();
}

}  // namespace pension::cli
