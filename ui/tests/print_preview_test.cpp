// "Печать" through the real print preview: what it shows and what it prints.
#include <QAction>
#include <QImage>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QStandardPaths>
#include <QTimer>
#include <QToolButton>
#include <cstdlib>

#include "print/paged_report.h"
#include "ui_fixture.h"

namespace {

// The first page of a PDF as pixels, through poppler.
QImage Rasterised(const QString& pdf) {
    // pdftoppm adds ".png" to the prefix it is given, and -singlefile leaves out the page number,
    // so "printed.pdf" becomes "printed.pdf-page.png", one of the names the first test removes at
    // its end.
    const QString png = pdf + QStringLiteral("-page");
    const QString command = QStringLiteral("pdftoppm -r 60 -png -singlefile '%1' '%2'").arg(pdf, png);
    if (std::system(command.toLocal8Bit().constData()) != 0) return {};
    return QImage(png + QStringLiteral(".png"));
}

class PrintPreview : public WindowsTest {};

TEST_F(PrintPreview, ShowsTheReportFittedToWidthAndPrintsThePageOfThePdfFormat) {
    SetShell(nullptr);  // the real one
    FResult->show();
    const QString printed = QDir::current().filePath(QStringLiteral("printed.pdf"));
    struct Seen {
        bool found = false, transient = false, fitted = false;
        QString caption, docName, pdfName;
        QPageSize::PageSizeId page = QPageSize::Custom;
    } seen;
    // Inspects the modal preview from inside its event loop, prints, and closes it.
    QTimer poll;
    // The click that opens the preview returns only once the preview has closed, so the locals
    // captured by reference outlive every tick.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = FResult->findChild<QPrintPreviewDialog*>();
        if (!dialog || !dialog->isVisible()) return;
        // Stopped before the inspection starts, so that no later tick can inspect and print a
        // second time.
        poll.stop();
        seen.found = true;
        seen.transient = dialog->parentWidget() == FResult && dialog->isModal();
        seen.caption = dialog->windowTitle();
        auto* widget = dialog->findChild<QPrintPreviewWidget*>();
        seen.fitted = widget && widget->zoomMode() == QPrintPreviewWidget::FitToWidth;
        QPrinter* printer = dialog->printer();
        // The suggested names and the page are read before the output is redirected, because
        // setOutputFileName() replaces the very name that is checked below.
        seen.docName = printer->docName();
        seen.pdfName = printer->outputFileName();
        seen.page = printer->pageLayout().pageSize().id();
        // With a PDF file as the target the test needs no printer, and the result can be turned
        // into pixels.
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(printed);
        if (widget) widget->print();
        // Ends the modal loop, which lets click() return and the checks below run.
        dialog->reject();
    });
    poll.start(20);
    FResult->BitBtn1->click();

    ASSERT_TRUE(seen.found);
    EXPECT_TRUE(seen.transient);
    EXPECT_EQ(seen.caption, QStringLiteral("Предварительный просмотр: Результаты расчета"));
    EXPECT_TRUE(seen.fitted);
    EXPECT_EQ(seen.docName, QStringLiteral("Результаты расчета"));
    EXPECT_EQ(QFileInfo(seen.pdfName).fileName(), QStringLiteral("Результаты расчета.pdf"));
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The suggested folder is the user's documents folder where that exists, otherwise the home
    // directory.
    EXPECT_EQ(QFileInfo(seen.pdfName).absolutePath(),
              QFileInfo(documents).isDir() ? documents : QDir::homePath());
    EXPECT_EQ(seen.page, QPageSize::A4);

    // The printer gets the very page that --format pdf writes for the same file.
    QFile report(QString::fromLatin1(pension::docs::PrintReportFileName));
    // The report is still on disk because the result window is open; closing that window deletes
    // it.
    ASSERT_TRUE(report.open(QIODevice::ReadOnly));
    QFile reference(QStringLiteral("reference.pdf"));
    ASSERT_TRUE(reference.open(QIODevice::WriteOnly));
    reference.write(pension::print::PrintReportPdf(report.readAll()));
    reference.close();
    // Pixels are compared rather than bytes, since a PDF also carries data such as its creation
    // time, which differs between two writes.
    const QImage expected = Rasterised(QStringLiteral("reference.pdf"));
    // Two failed conversions would both give null images, which compare equal, so one of them has
    // to be checked first.
    ASSERT_FALSE(expected.isNull());
    EXPECT_TRUE(Rasterised(printed) == expected);
    for (const char* f : {"printed.pdf", "printed.pdf-page.png", "reference.pdf", "reference.pdf-page.png"})
        QFile::remove(QString::fromLatin1(f));
    EXPECT_TRUE(messages.empty());
}

// Without a mouse: Tab reaches a named print button, and Ctrl+P opens the print dialog.
TEST_F(PrintPreview, PrintsFromTheKeyboard) {
    SetShell(nullptr);
    FResult->show();
    bool found = false, printDialog = false;
    QString reached;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = FResult->findChild<QPrintPreviewDialog*>();
        if (!dialog || !dialog->isVisible()) return;
        poll.stop();
        found = true;
        dialog->activateWindow();
        // The preview is closed on this path too, or click() would not return. The name stays
        // empty then, and the check on it fails.
        if (!QTest::qWaitForWindowActive(dialog)) return dialog->reject();
        // Tab is pressed only while the focus is on something other than a tool button, so the
        // first tool button reached ends the walk. The limit of 12 keeps a dialog without one from
        // looping for good.
        for (int i = 0; i < 12 && reached.isEmpty(); ++i) {
            QWidget* focus = dialog->focusWidget();
            if (auto* button = qobject_cast<QToolButton*>(focus))
                reached = button->accessibleName();
            else
                QTest::keyClick(focus ? focus : dialog, Qt::Key_Tab);
        }
        // Queued before the key press, because the print dialog runs its own modal loop inside
        // keyClick(); the timer fires in that loop and closes the dialog.
        QTimer::singleShot(0, [&] {
            if (auto* print = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget())) {
                printDialog = true;
                print->reject();
            }
        });
        QTest::keyClick(dialog->focusWidget(), Qt::Key_P, Qt::ControlModifier);
        dialog->reject();
    });
    poll.start(20);
    FResult->BitBtn1->click();
    ASSERT_TRUE(found);
    EXPECT_TRUE(reached == "Печать" || reached == "Print") << reached.toStdString();
    EXPECT_TRUE(printDialog);
}

}  // namespace
