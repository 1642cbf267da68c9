// What the comparison window hands on: the copied selection, the saved table
// and charts, the printed page.
#include <QClipboard>
#include <QFileDialog>
#include <QMenu>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <cstdlib>

#include "compare_fixture.h"
#include "ui/compare_output.h"
#include "ui/sweep_plot.h"

namespace {

using pension::staff::TableFormat;

// Runs a command and returns what it printed.
QByteArray Output(const QString& command) {
    // Only standard output is collected and the exit status is dropped, so a command that is
    // missing or fails shows up as text the caller's check does not find.
    QByteArray out;
    if (FILE* pipe = popen(command.toLocal8Bit().constData(), "r")) {
        char buf[4096];
        for (std::size_t n; (n = fread(buf, 1, sizeof buf, pipe)) > 0;) out.append(buf, qsizetype(n));
        pclose(pipe);
    }
    return out;
}

// The variants' table as shown, one tab-separated line a row under the titles.
QString ShownTable(const QTableWidget* t) {
    // Reads the widget's own items, so every cell must have one: item() gives null for a cell
    // never filled.
    QStringList lines, line;
    for (int c = 0; c < t->columnCount(); ++c) line << t->horizontalHeaderItem(c)->text();
    lines << line.join('\t');
    for (int r = 0; r < t->rowCount(); ++r) {
        line.clear();
        for (int c = 0; c < t->columnCount(); ++c) line << t->item(r, c)->text();
        lines << line.join('\t');
    }
    return lines.join('\n') + '\n';
}

class CompareOutput : public ComparisonTest {};

// Copying is driven by the keys a user presses and read back from the clipboard. The whole table
// is compared with ShownTable, the smaller selections with expected text that has titles only for
// the columns copied.
TEST_F(CompareOutput, CopiesTheSelectionAsCellsUnderTheirTitles) {
    EnterSecondExample();
    FResult->show();
    WithComparison([](TFCompare* w) {
        QClipboard* clipboard = QGuiApplication::clipboard();
        w->TableVariants->setFocus();
        QTest::keyClick(w->TableVariants, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(w->TableVariants, Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(clipboard->text(), ShownTable(w->TableVariants));
        EXPECT_TRUE(clipboard->text().startsWith("Вариант пенсионной схемы\tТариф участника, %\t"));

        // The current cell alone, and a block of a chart's table (65 and 66, two variants).
        TWrappedTable* byAge = w->TablePensionAge;
        // The table's page has to be in front first: a widget on a hidden page does not take the
        // focus.
        w->TabsPensionAge->setCurrentIndex(1);
        byAge->setFocus();
        byAge->setCurrentCell(30, 3, QItemSelectionModel::ClearAndSelect);
        QTest::keyClick(byAge, Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(clipboard->text(), "сберегательный\n143702\n");
        // setRangeSelected adds to the selection, so the cell at row 30, column 3 stays selected
        // beside the new block of rows 30 and 31, columns 0 and 1. The copy is expected to cross
        // each row that has a selected cell with each such column: column 2 is left out, while row
        // 31 of column 3 is filled in though it was not selected.
        byAge->setRangeSelected(QTableWidgetSelectionRange(30, 0, 31, 1), true);
        QTest::keyClick(byAge, Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(clipboard->text(), QStringLiteral("Возраст выхода на пенсию\tстраховой\tсберегательный\n"
                                                    "65\t%1\t143702\n66\t%2\t%3\n")
                                         .arg(byAge->item(30, 1)->text(), byAge->item(31, 1)->text(),
                                              byAge->item(31, 3)->text()));
    });
}

TEST_F(CompareOutput, SavesTheTableThroughTheResultsWritersAndTheChartsAsPictures) {
    EnterSecondExample();
    FResult->show();
    WithComparison([](TFCompare* w) {
        QString why;
        ASSERT_TRUE(SaveTable(*w->TableVariants, TableFormat::Csv, "table.csv", why)) << why.toStdString();
        QString csv = QString::fromUtf8(FileBytes("table.csv"));
        EXPECT_EQ(csv.section('\n', 0, 0), "Вариант пенсионной схемы,\"Тариф участника, %\",\"Взнос участника, "
                                           "руб./мес.\",\"Пенсия участника, руб.\",\"Пенсия от ЗХЛ, руб.\","
                                           "\"Общая пенсия, руб.\",\"При гарантированной ставке 4 %, руб.\","
                                           "\"Коэффициент замещения, %\",\"Переходит наследникам, руб.\"");
        // Section 0 is the titles, so section 3 is the third variant. The figures have a decimal
        // point and no digit grouping; the total is the sum of the two pensions before it, 18240 +
        // 17825 = 36065.
        EXPECT_EQ(csv.section('\n', 3, 3), "сберегательный,6.2,2480,18240,17825,36065,16900,28,4632953");
        EXPECT_EQ(csv.count('\n'), 5);
        ASSERT_TRUE(SaveTable(*w->TableVariants, TableFormat::ExcelCsv, "excel.csv", why));
        const QString excel = QString::fromUtf8(FileBytes("excel.csv"));
        // The Excel kind differs from the plain one in four ways: a UTF-8 byte order mark first,
        // semicolons between cells, a decimal comma (6,2 for 6.2) and CRLF line ends.
        EXPECT_TRUE(FileBytes("excel.csv").startsWith("\xEF\xBB\xBF"));
        EXPECT_EQ(excel.section("\r\n", 3, 3), "сберегательный;6,2;2480;18240;17825;36065;16900;28;4632953");
#ifdef PENSION_XLSX
        ASSERT_TRUE(SaveTable(*w->TableVariants, TableFormat::Xlsx, "table.xlsx", why)) << why.toStdString();
        // An .xlsx file is a zip archive, and -p prints one member of it. The words are looked for
        // in the sheet itself, so text has to be stored in its cells and not in a shared string
        // table.
        const QByteArray sheet = Output("unzip -p table.xlsx xl/worksheets/sheet1.xml");
        EXPECT_TRUE(sheet.contains("Коэффициент замещения, %")) << sheet.left(300).toStdString();
        EXPECT_TRUE(sheet.contains("сберегательно-страховой"));
        EXPECT_TRUE(sheet.contains("<v>36065</v>")) << "figures are numbers";
#endif

        ASSERT_TRUE(SaveChart(*w->ChartPensionAge, false, "chart.png", why)) << why.toStdString();
        const QImage png("chart.png", "png");
        // Two picture pixels for each of the widget's in both directions: a 400 by 300 chart gives
        // 800 by 600.
        EXPECT_EQ(png.size(), w->ChartPensionAge->size() * 2);
        ASSERT_TRUE(SaveChart(*w->ChartRate, true, "chart.pdf", why)) << why.toStdString();
        // Finding the axis titles with pdftotext shows that the PDF holds them as text, which a
        // picture of the chart would not.
        const QByteArray text = Output("pdftotext chart.pdf -");
        EXPECT_TRUE(text.contains("Ставка доходности, % годовых")) << text.toStdString();
        EXPECT_TRUE(text.contains("Общая пенсия, руб."));

        // A file that cannot be written is reported, and an old one stays whole.
        PutFile("kept.csv", "old");
        QFile::setPermissions("kept.csv", QFileDevice::ReadOwner);
        QDir().mkdir("locked");
        QFile::setPermissions("locked", QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        for (const QString& name : {QStringLiteral("missing/table.csv"), QStringLiteral("locked/chart.png")}) {
            // Emptied so that a reason left by an earlier save cannot satisfy the check below.
            why.clear();
            const bool saved = name.endsWith(".csv") ? SaveTable(*w->TableVariants, TableFormat::Csv, name, why)
                                                     : SaveChart(*w->ChartRate, false, name, why);
            if (getuid() != 0 || name.startsWith("missing")) {  // root writes anywhere
                EXPECT_FALSE(saved) << name.toStdString();
                EXPECT_FALSE(why.isEmpty());
            }
        }
        QFile::setPermissions("locked", QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    });
}

// "Сохранить…" offers the table and each chart; the name typed gets the
// extension of the kind picked.
TEST_F(CompareOutput, SaveButtonAsksWhereAndWritesTheKindPicked) {
    EnterSecondExample();
    FResult->show();
    WithComparison([](TFCompare* w) {
        QMenu* menu = w->ButtonSave->menu();
        ASSERT_NE(menu, nullptr);
        QStringList items;
        for (const QAction* a : menu->actions()) items << a->text();
        EXPECT_EQ(items, (QStringList{"Таблицу вариантов…", "График по возрасту выхода на пенсию…",
                                      "График по ставке доходности…"}));
        struct Case {
            // Index into the menu's actions: 0 is the table, 2 the rate chart.
            int item;
            const char* filter;
            QString typed, written;
        };
        const QString folder = QDir::currentPath();
        const Case cases[] = {
            {0, "CSV (*.csv)", folder + "/variants", folder + "/variants.csv"},
            {2, "Документ PDF (*.pdf)", folder + "/rate", folder + "/rate.pdf"},
        };
        for (const Case& c : cases) {
            QStringList offered;
            // The menu action does not return until its file dialog closes, so the answer is
            // queued beforehand and runs inside the dialog's own event loop.
            QTimer::singleShot(0, [&] {
                auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
                ASSERT_NE(dialog, nullptr);
                offered = dialog->nameFilters();
                dialog->selectNameFilter(QString::fromUtf8(c.filter));
                // selectNameFilter does not emit filterSelected as a user's pick does, so the
                // signal is sent by hand for code that listens to it.
                emit dialog->filterSelected(QString::fromUtf8(c.filter));
                dialog->selectFile(c.typed);
                // accept() is protected in QFileDialog but public in QDialog; being virtual, the
                // call still runs the file dialog's version.
                static_cast<QDialog*>(dialog)->accept();
            });
            menu->actions()[c.item]->trigger();
            EXPECT_TRUE(offered.contains(QString::fromUtf8(c.filter))) << offered.join(' ').toStdString();
            EXPECT_TRUE(QFileInfo::exists(c.written)) << c.written.toStdString();
        }
        EXPECT_TRUE(FileBytes(folder + "/variants.csv").startsWith("Вариант пенсионной схемы,"));
        EXPECT_TRUE(FileBytes(folder + "/rate.pdf").startsWith("%PDF"));
    });
    EXPECT_TRUE(messages.empty());
}

TEST_F(CompareOutput, PrintsTheTableAndBothChartsOnOneA4Page) {
    EnterSecondExample();
    FResult->show();
    WithComparison([](TFCompare* w) {
        // Chosen before printing, since the page has to name the money the window shows: the last
        // text looked for below says today's roubles.
        w->RadioButtonToday->click();
        const QString printed = QDir::current().filePath("comparison.pdf");
        QString caption;
        QTimer poll;
        // The click on ButtonPrint returns only when the preview closes, so this timer does the
        // work meanwhile. It returns early until the dialog is visible, then stops itself so that
        // the page is printed once.
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* dialog = w->findChild<QPrintPreviewDialog*>();
            if (!dialog || !dialog->isVisible()) return;
            poll.stop();
            caption = dialog->windowTitle();
            QPrinter* printer = dialog->printer();
            EXPECT_EQ(printer->pageLayout().pageSize().id(), QPageSize::A4);
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(printed);
            dialog->findChild<QPrintPreviewWidget*>()->print();
            dialog->reject();
        });
        poll.start(20);
        w->ButtonPrint->click();
        EXPECT_EQ(caption, "Предварительный просмотр: Сравнение вариантов пенсионной схемы");
        // The newline after the 1 keeps a count such as 10 or 12 from matching.
        EXPECT_TRUE(Output("pdfinfo " + printed).contains("Pages:           1\n"));
        const QString text = QString::fromUtf8(Output("pdftotext -raw " + printed + " -"));
        for (const char* shown : {"Сравнение вариантов пенсионной схемы", "Вариант пенсионной",
                                  "сберегательно-страховой", "13529", "Возраст выхода на пенсию",
                                  "Ставка доходности, % годовых",
                                  "Пенсии: в сегодняшних рублях; Инфляция, % в год: 4"})
            EXPECT_TRUE(text.contains(QString::fromUtf8(shown))) << shown;
    });
}

}  // namespace
