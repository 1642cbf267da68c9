#include "print/pdf_module.h"

#include <QGuiApplication>
#include <QIODevice>

#include <exception>
#include <stdexcept>
#include <memory>
#include <string>
#include <vector>

#include "print/paged_report.h"
#include "print/pdf_pages.h"
#include "system/fonts.h"
#include "system/module_loader.h"

#define PENSION_EXPORT extern "C" PENSION_MODULE_EXPORT

namespace {

// Text layout needs the GUI module; it lives until the process ends.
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
    // That platform's fonts are the files of one folder, by default Qt's own
    // lib/fonts, which the Windows package has not: the system's, there.
    if (qEnvironmentVariableIsEmpty("QT_QPA_FONTDIR"))
        if (const std::string fonts = pension::system::SystemFontFolder(); !fonts.empty())
            qputenv("QT_QPA_FONTDIR", QByteArray::fromStdString(fonts));
    // Pages are laid out on worker threads, and Qt keeps a JIT stack for its
    // regular expressions in each. Built with mingw, that stack's thread-local
    // destructor may run after the thread's storage is freed: a crash as a
    // worker ends, now and then. Interpreted matching keeps no such stack.
    if (qEnvironmentVariableIsEmpty("QT_ENABLE_REGEXP_JIT")) qputenv("QT_ENABLE_REGEXP_JIT", "0");
    new QGuiApplication(argc, argv);
    qInstallMessageHandler(previous);
}

// Runs `work`; an exception must not cross into the program that loaded us.
template <class Work>
const char* Guarded(Work&& work) {
    thread_local std::string failure;
    try {
        work();
        return nullptr;
    } catch (const std::exception& e) {
        failure = e.what();
    } catch (...) {
        failure = "unknown error";
    }
    return failure.c_str();
}

// Hands what the PDF writer writes to the program's sink.
class SinkDevice : public QIODevice {
public:
    SinkDevice(PensionPdfSink* sink, void* context) : sink_(sink), context_(context) {
        open(QIODevice::WriteOnly);
    }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override {
        sink_(context_, data, std::size_t(size));
        return size;
    }

private:
    PensionPdfSink* sink_;
    void* context_;
};

}  // namespace

struct PensionPdfPages {
    PensionPdfPages(PensionPdfSink* sink, void* context) : device(sink, context), writer(device) {}
    SinkDevice device;
    pension::print::ReportPdfWriter writer;
};

namespace {

const char* Start() {
    return Guarded([] { EnsureGuiModule(); });
}

const char* Report(const char* html, std::size_t size, PensionPdfSink* sink, void* context) {
    return Guarded([&] {
        EnsureGuiModule();
        const QByteArray pdf = pension::print::PrintReportPdf(QByteArray(html, qsizetype(size)));
        sink(context, pdf.constData(), std::size_t(pdf.size()));
    });
}

PensionPdfPages* Begin(PensionPdfSink* sink, void* context) {
    PensionPdfPages* pages = nullptr;
    Guarded([&] { pages = new PensionPdfPages(sink, context); });
    return pages;
}

const char* Add(PensionPdfPages* pages, const char* html, std::size_t size) {
    return Guarded([&] { pages->writer.Add(QByteArray(html, qsizetype(size))); });
}

const char* End(PensionPdfPages* pages) {
    std::unique_ptr<PensionPdfPages> owned(pages);
    return Guarded([&] { owned->writer.Finish(); });
}

const char* Split(const char* pdf, std::size_t size, PensionPdfSink* sink, void* context) {
    return Guarded([&] {
        std::vector<std::string> pages;
        std::string why;
        if (!pension::print::CutPdfPages({pdf, size}, pages, why)) throw std::runtime_error(why);
        for (const std::string& page : pages) sink(context, page.data(), page.size());
    });
}

}  // namespace

PENSION_EXPORT const char* const pension_module_interface = PensionPdfInterface;

PENSION_EXPORT const PensionPdfRenderer pension_calc_pdf_renderer = {&Start, &Report, &Begin,
                                                                     &Add, &End, &Split};
