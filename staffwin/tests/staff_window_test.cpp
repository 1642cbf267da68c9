// The staff window and its runs, as a clerk uses them, on the offscreen platform.
#include <QApplication>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QLabel>
#include <QMimeData>
#include <QUrl>
#include <QMessageBox>
#include <QTest>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <unistd.h>

#include "print/pdf_output.h"
#include "staffwin/batch_job.h"
#include "staffwin/staff_window.h"

namespace pension::staffwin {
namespace {

namespace fs = std::filesystem;

// The names stand in column 1, after the id, and the input columns follow.
const char* const Header = "id,ФИО,age,sex,variant,pension_age,stop_age,salary,growth,rate\n";

// Gives each test an empty folder, lists to read and a way to run a batch to its end.
class Staff : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("staffwin-" + std::to_string(::getpid()));
        // Clears what an earlier process with the same id may have left, since some tests compare
        // the folder's whole contents.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // A list of `rows` calculable rows and one bad.
    std::string List(int rows) {
        // The stream is closed when the function returns, so the caller gets the path of a
        // finished file.
        std::ofstream out(dir_ / "staff.csv");
        out << Header;
        // Ages run from 20 to 49 and then start again, so they stay in the accepted range however
        // many rows are asked for.
        for (int i = 0; i < rows; ++i)
            out << i + 1 << ",Сотрудник " << i + 1 << "," << 20 + i % 30 << ",female,1,,,30,2,8\n";
        out << rows + 1 << ",Плохой,abc,male,0,,,15,0,guaranteed\n";
        return (dir_ / "staff.csv").string();
    }
    std::string Read(const fs::path& path) {
        std::ostringstream s;
        s << std::ifstream(path, std::ios::binary).rdbuf();
        return s.str();
    }
    // Directory iteration has no set order; a set makes the names comparable with an expected
    // list.
    std::set<std::string> Folder(const fs::path& folder) {
        std::set<std::string> names;
        for (const auto& e : fs::directory_iterator(folder)) names.insert(e.path().filename().string());
        return names;
    }
    // Runs `request` to its end.
    void Run(BatchJob& job, BatchJob::Request request, bool stop = false) {
        // The spy is attached before the start so that the end of a short run cannot be missed.
        // Waiting also runs the event loop. A failed ASSERT here leaves only this helper, not the
        // test that called it.
        QSignalSpy ended(&job, &BatchJob::Finished);
        ASSERT_TRUE(job.Start(std::move(request)));
        // Asked for right after the start, so that a long batch is still under way.
        if (stop) job.Stop();
        ASSERT_TRUE(ended.wait(120000));
    }
    // The columns are given by their header names here, not by index as in the dialog.
    BatchJob::Request Statements(const std::string& list, const fs::path& folder) {
        BatchJob::Request r;
        r.list = list;
        r.settings.output = batch::BatchOutput::Statements;
        r.settings.folder = folder.string();
        r.settings.nameColumn = "ФИО";
        r.settings.numberColumn = "id";
        return r;
    }

    fs::path dir_;
};

TEST_F(Staff, TheWindowShowsTheListItsCountsAndItsProblems) {
    StaffWindow window;
    window.show();
    QSignalSpy ended(&window, &StaffWindow::WorkEnded);
    window.OpenList(QString::fromStdString(List(3)));
    ASSERT_TRUE(ended.wait(30000));
    const auto* table = window.findChild<QTableView*>("table");
    // Three good rows and the bad one: a row with a problem is shown, not dropped.
    ASSERT_EQ(table->model()->rowCount(), 4);
    EXPECT_EQ(table->model()->headerData(0, Qt::Vertical).toInt(), 2);  // the line of the first row
    // The state is the last column of the model, after the columns of the list, so it is found
    // from the column count.
    const int state = table->model()->columnCount() - 1;
    EXPECT_EQ(table->model()->index(0, state).data().toString(), "к расчёту");
    EXPECT_EQ(table->model()->index(3, state).data().toString(),
              "Возраст вступления: «abc» — нужно целое число от 16 до 80");
    EXPECT_EQ(window.findChild<QLabel*>("countsLabel")->text(),
              "Строк: 4, к расчёту: 3, с ошибками: 1. Первая: Строка 5 (Плохой): Возраст "
              "вступления: «abc» — нужно целое число от 16 до 80");
    EXPECT_TRUE(window.findChild<QPushButton*>("statementsButton")->isEnabled());
    EXPECT_FALSE(window.Busy());

    // A file that is no list leaves the open one as it was.
    std::ofstream(dir_ / "notes.csv") << "Пояснения\n";
    // The failure is told in a message box that nobody is there to close. The timer fires in
    // whichever event loop is running, the box's own included, so it can note the text and close
    // the box without holding up the test.
    QString told;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
                told = box->text();
                box->close();
            }
    });
    closer.start(50);
    window.OpenList(QString::fromStdString((dir_ / "notes.csv").string()));
    ASSERT_TRUE(ended.wait(30000));
    // The box may appear only after the signal, so its text is waited for separately.
    QTRY_VERIFY_WITH_TIMEOUT(!told.isEmpty(), 30000);
    EXPECT_TRUE(told.startsWith("Это не список сотрудников")) << told.toStdString();
    // The failed reading must not have replaced the four rows already shown.
    EXPECT_EQ(table->model()->rowCount(), 4);
}

// A workbook dropped on the window: its list is found on the sheet that has
// the input columns, its dates show as the sheet shows them, and the sheet
// picker offers them all.
TEST_F(Staff, ADroppedWorkbookIsReadFromTheSheetWithTheList) {
    std::ofstream(dir_ / "make.py") << R"(
import openpyxl
wb = openpyxl.Workbook()
wb.active.title = "Пояснения"
wb.active.append(["Список на 1 января"])
ws = wb.create_sheet("Сотрудники")
import datetime
ws.append(["ФИО", "Родился", "age", "sex", "variant", "pension_age", "stop_age", "salary", "growth", "rate"])
ws.append(["Иванов Иван", datetime.date(1978, 7, 18), 30, "м", 0, None, None, 15, 0, "гарантированная"])
ws["B2"].number_format = "DD.MM.YYYY"
wb.save("staff.xlsx")
)";
    // The script runs inside the test's folder because it saves the workbook under a bare file
    // name. A non-zero exit status, as when the Python module is not installed, ends the test
    // here.
    ASSERT_EQ(std::system(("cd '" + dir_.string() + "' && /usr/bin/python3 make.py").c_str()), 0)
        << "python3-openpyxl is needed";
    StaffWindow window;
    window.show();
    QSignalSpy ended(&window, &StaffWindow::WorkEnded);
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString((dir_ / "staff.xlsx").string()))});
    // A real drag enters the window before it drops, so both events are sent in that order, and
    // the window must accept the first.
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &enter);
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &drop);
    ASSERT_TRUE(ended.wait(30000));
    ASSERT_NE(window.List(), nullptr);
    // No sheet was named, so the window had to pass over the first sheet, which lacks the input
    // columns, and take the second.
    EXPECT_EQ(window.List()->Sheet(), "Сотрудники");
    EXPECT_EQ(window.List()->Ready(), 1);
    EXPECT_EQ(window.List()->At(0, 1), "18.07.1978");  // as the sheet shows it
    const auto* sheets = window.findChild<QComboBox*>("sheetCombo");
    EXPECT_EQ(sheets->count(), 2);
    EXPECT_EQ(sheets->currentText(), "Сотрудники");
    EXPECT_TRUE(sheets->isEnabled());
}

// Escape stops the reading; the list shown stays as it was.
TEST_F(Staff, EscapeStopsReadingAList) {
    StaffWindow window;
    window.show();
    QSignalSpy ended(&window, &StaffWindow::WorkEnded);
    // The list is long so that reading it is still going on when the key arrives; the check of
    // Busy confirms that it has begun.
    window.OpenList(QString::fromStdString(List(20000)));
    ASSERT_TRUE(window.Busy());
    QTest::keyClick(&window, Qt::Key_Escape);
    ASSERT_TRUE(ended.wait(30000));
    // No list was open before, so staying as it was means no list and an empty table.
    EXPECT_EQ(window.List(), nullptr);
    EXPECT_EQ(window.findChild<QTableView*>("table")->model()->rowCount(), 0);
}

TEST_F(Staff, StatementsAreMadeThenOnlyTheMissingOnes) {
    std::string why;
    // The PDF renderer is started before any batch that makes statements; the results test does
    // without it.
    ASSERT_TRUE(print::StartPdfRenderer(why)) << why;
    const std::string list = List(3);
    BatchJob job;
    Run(job, Statements(list, dir_ / "out"));
    EXPECT_EQ(job.Ended(), BatchJob::End::Done);
    EXPECT_EQ(job.Made(), 3);
    // The files are named after the name column, and the bad row gets none.
    EXPECT_EQ(Folder(dir_ / "out"),
              (std::set<std::string>{"Сотрудник 1.pdf", "Сотрудник 2.pdf", "Сотрудник 3.pdf"}));
    // One statement is removed and another is overwritten with text that is no PDF. The second run
    // must make only the missing one and keep the other two, which shows that an existing file is
    // kept whatever it contains.
    fs::remove(dir_ / "out" / "Сотрудник 2.pdf");
    std::ofstream(dir_ / "out" / "Сотрудник 1.pdf") << "mine";
    BatchJob::Request again = Statements(list, dir_ / "out");
    again.settings.skipExisting = true;
    // The same job object is run again, so its counts must be those of the second run alone: 1
    // made and 2 kept.
    Run(job, again);
    EXPECT_EQ(job.Ended(), BatchJob::End::Done);
    EXPECT_EQ(job.Made(), 1);
    EXPECT_EQ(job.Kept(), 2);
    EXPECT_TRUE(job.Failures().empty());
    EXPECT_EQ(Read(dir_ / "out" / "Сотрудник 1.pdf"), "mine");
    EXPECT_EQ(Read(dir_ / "out" / "Сотрудник 2.pdf").rfind("%PDF-", 0), 0u);
}

// A folder that cannot be made ends the run with the reason and no file.
TEST_F(Staff, AFolderThatCannotBeMadeEndsTheRunWithItsReason) {
    std::string why;
    ASSERT_TRUE(print::StartPdfRenderer(why)) << why;
    // A plain file already has the folder's name, so the folder cannot be created.
    std::ofstream(dir_ / "taken") << "a file of the folder's name";
    BatchJob job;
    Run(job, Statements(List(3), dir_ / "taken"));
    EXPECT_EQ(job.Ended(), BatchJob::End::Failed);
    EXPECT_EQ(job.Why(), "не удалось создать папку или подготовить печать");
    EXPECT_EQ(job.Made(), 0);
    // The file in the way must come through the failed run unchanged.
    EXPECT_EQ(Read(dir_ / "taken"), "a file of the folder's name");
}

TEST_F(Staff, AStoppedRunLeavesOnlyWholeStatements) {
    std::string why;
    ASSERT_TRUE(print::StartPdfRenderer(why)) << why;
    BatchJob job;
    // With 3000 rows and a stop right after the start, the batch has no time to finish; how many
    // statements it makes is left open.
    Run(job, Statements(List(3000), dir_ / "out"), true);
    EXPECT_EQ(job.Ended(), BatchJob::End::Stopped);
    EXPECT_LT(job.Made(), 3000);
    for (const std::string& name : Folder(dir_ / "out")) {
        EXPECT_TRUE(name.ends_with(".pdf")) << name;
        const std::string pdf = Read(dir_ / "out" / name);
        // A PDF begins with its version header and closes with an end marker, so finding both
        // tells a whole file from one cut off in the middle.
        EXPECT_TRUE(pdf.starts_with("%PDF-") && pdf.find("%%EOF") != std::string::npos) << name;
    }
}

TEST_F(Staff, ResultsAreWrittenWholeOrNotAtAll) {
    const std::string list = List(3);
    BatchJob job;
    // Both formats go to the same path, which has no extension: the format must come from the
    // settings, and the second run must replace the first one's file.
    for (const auto table : {staff::TableFormat::Xlsx, staff::TableFormat::ExcelCsv}) {
        BatchJob::Request r;
        r.list = list;
        r.settings.table = table;
        r.resultsPath = (dir_ / "results").string();
        Run(job, r);
        EXPECT_EQ(job.Ended(), BatchJob::End::Done) << job.Why();
        const std::string bytes = Read(dir_ / "results");
        // An xlsx workbook is a zip archive and starts with PK; the CSV starts with the UTF-8 byte
        // order mark, followed by the header with semicolons.
        EXPECT_TRUE(bytes.starts_with(table == staff::TableFormat::Xlsx ? "PK" : "\xEF\xBB\xBF" "id;"))
            << bytes.substr(0, 20);
    }
    BatchJob::Request r;
    r.list = list;
    // The parent folder does not exist, so the results cannot be written there.
    r.resultsPath = (dir_ / "absent" / "results.csv").string();
    Run(job, r);
    EXPECT_EQ(job.Ended(), BatchJob::End::Failed);
    EXPECT_FALSE(job.Why().empty());
    // After the failure the folder holds just the list and the earlier results: no partial file is
    // left and the absent folder was not created.
    EXPECT_EQ(Folder(dir_), (std::set<std::string>{"results", "staff.csv"}));
}

}  // namespace
}  // namespace pension::staffwin

int main(int argc, char** argv) {
    // Qt picks its platform plugin while QApplication is constructed, so the variable must be set
    // before that. The offscreen one needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Widgets need a living application object, so it is created before the tests run and outlasts
    // them all.
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
