#include "cli/pdf_module.h"

#include <QGuiApplication>

#include <exception>
#include <string>

#include "docs/paged_report.h"

namespace {

// Text layout needs the GUI module; it lives until the process ends.
void EnsureGuiModule() {
    if (QGuiApplication::instance()) return;
    // QGuiApplication keeps referring to argc and argv for as long as it lives, so all of these
    // are static.
    static int argc = 3;
    static char name[] = "pension-calc", option[] = "-platform", platform[] = "offscreen";
    static char* argv[] = {name, option, platform, nullptr};
    // Its start-up remarks on the desktop session (say, no XDG_RUNTIME_DIR)
    // mean nothing to a PDF and would muddle the program's own messages.
    static QtMessageHandler previous = nullptr;
    previous = qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext& context, const QString& message) {
            // The handler is in place before `previous` is assigned, hence the null check.
            if ((type == QtCriticalMsg || type == QtFatalMsg) && previous)
                previous(type, context, message);
        });
    new QGuiApplication(argc, argv);
    qInstallMessageHandler(previous);
}

}  // namespace

extern "C" __attribute__((visibility("default"))) const char* const pension_module_interface =
    PensionPdfInterface;

extern "C" __attribute__((visibility("default"))) const char* pension_calc_report_pdf(
    const char* html, std::size_t size, PensionPdfSink* sink, void* context) {
    // An exception must not cross into the program that loaded us.
    static std::string failure;
    try {
        EnsureGuiModule();
        const QByteArray pdf =
            pension::docs::PrintReportPdf(QByteArray(html, qsizetype(size)));
        sink(context, pdf.constData(), std::size_t(pdf.size()));
        return nullptr;
    } catch (const std::exception& e) {
        failure = e.what();
    } catch (...) {
        failure = "unknown error";
    }
    return failure.c_str();
}
