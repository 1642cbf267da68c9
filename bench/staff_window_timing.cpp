// The staff window timed as a clerk waits on it: `open FILE` shows the list
// and ends once its rows are painted; `statements FILE DIR` makes the
// statements of the list (name column "name") as the window does. Prints the
// seconds from the program's start to the end of the step.
#include <QApplication>
#include <QSignalSpy>
#include <QTableView>

#include <chrono>
#include <cstdio>
#include <cstring>

#include "print/pdf_output.h"
#include "staffwin/batch_job.h"
#include "staffwin/staff_window.h"

int main(int argc, char** argv) {
    const auto start = std::chrono::steady_clock::now();
    if (argc < 3 || (std::strcmp(argv[1], "statements") == 0 && argc < 4)) {
        std::fprintf(stderr, "usage: staff_window_timing open FILE | statements FILE DIR\n");
        return 2;
    }
    QApplication app(argc, argv);
    if (std::strcmp(argv[1], "open") == 0) {
        pension::staffwin::StaffWindow window;
        window.show();
        QSignalSpy ended(&window, &pension::staffwin::StaffWindow::WorkEnded);
        window.OpenList(QString::fromLocal8Bit(argv[2]));
        if (!ended.wait(600000) || !window.List()) return 1;
        auto* table = window.findChild<QTableView*>("table");
        table->viewport()->repaint();
        std::printf("%zu rows shown\n", window.List()->Rows());
    } else {
        std::string why;
        if (!pension::print::StartPdfRenderer(why)) return 1;
        pension::staffwin::BatchJob job;
        pension::staffwin::BatchJob::Request r;
        r.list = argv[2];
        r.settings.output = pension::batch::BatchOutput::Statements;
        r.settings.folder = argv[3];
        r.settings.nameColumn = "name";
        QSignalSpy ended(&job, &pension::staffwin::BatchJob::Finished);
        job.Start(std::move(r));
        if (!ended.wait(600000)) return 1;
        std::printf("%ld statements\n", job.Made());
    }
    std::printf("%.3f s\n",
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    return 0;
}
