/*
 * The main window: it loads a list, shows it, and starts the making of statements or the saving of
 * results. One long step goes on at a time, framed by StartWork and EndWork, which switch the
 * controls and the progress display. Loading runs on loader_ and its end is noticed by Tick;
 * batches run in job_, whose Finished signal leads to JobEnded and the closing message. Worker
 * code touches no widgets: it leaves its results in members, which are read here after the thread
 * has been joined.
 */
#include "staffwin/staff_window.h"

#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QUrl>

#include <cmath>
#include <filesystem>
#include <unordered_map>

#include "batch/statement_name.h"
#include "print/pdf_output.h"
#include "staffwin/row_words.h"
#include "staffwin/statements_dialog.h"
#include "system/utf8_path.h"
#include "ui_staff_window.h"

namespace pension::staffwin {
namespace {

const QString Title = QStringLiteral("Расчёт пенсий по списку сотрудников");

// Puts no-break spaces between groups of three digits, working from the right so that positions
// further left stay valid: 1234567 gets one at 4, then one at 1, and reads 1 234 567. Meant for
// counts, which are not negative.
QString Grouped(long n) {
    QString s = QString::number(n);
    for (int at = s.size() - 3; at > 0; at -= 3) s.insert(at, QChar(0x00A0));
    return s;
}

// Rounded to whole seconds: 65 gives 1:05 and 3725 gives 1:02:05. Hours appear from 3600 on.
QString Duration(double seconds) {
    const long s = std::lround(seconds);
    if (s >= 3600)
        return QStringLiteral("%1:%2:%3")
            .arg(s / 3600)
            .arg(s / 60 % 60, 2, 10, QChar('0'))
            .arg(s % 60, 2, 10, QChar('0'));
    return QStringLiteral("%1:%2").arg(s / 60).arg(s % 60, 2, 10, QChar('0'));
}

QString FromUtf8(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

}  // namespace

// With 5000 of 20000 rows done in 10 seconds the rate is 500, and the 15000 left give "осталось
// 0:30". A total of 0 means unknown and drops both the total and the time left.
QString ProgressWords(long done, long total, double seconds) {
    QString line = Grouped(done);
    if (total > 0) line += QStringLiteral(" из ") + Grouped(total);
    line += QStringLiteral(" строк");
    // No rate can be given yet, and the divisions below need both numbers above zero.
    if (seconds <= 0 || done == 0) return line;
    const double rate = done / seconds;
    line += QStringLiteral(", %1 строк/с").arg(Grouped(std::lround(rate)));
    if (total > done) line += QStringLiteral(", осталось ") + Duration((total - done) / rate);
    return line;
}

StaffWindow::StaffWindow(QWidget* parent)
    : QMainWindow(parent), ui_(std::make_unique<Ui::StaffWindow>()), model_(this), job_(this) {
    ui_->setupUi(this);
    ui_->table->setModel(&model_);
    // Rows of one height: a view of a hundred thousand rows asks only for those shown.
    ui_->table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    ui_->table->horizontalHeader()->setStretchLastSection(true);
    connect(ui_->openButton, &QPushButton::clicked, this, &StaffWindow::ChooseList);
    connect(ui_->statementsButton, &QPushButton::clicked, this, &StaffWindow::MakeStatements);
    connect(ui_->saveButton, &QPushButton::clicked, this, &StaffWindow::SaveResults);
    connect(ui_->cancelButton, &QPushButton::clicked, this, &StaffWindow::Cancel);
    // `activated` comes from the user's choice and not from setCurrentIndex, so LoadEnded can fill
    // the box without starting another load. Choosing the sheet already shown does nothing.
    connect(ui_->sheetCombo, &QComboBox::activated, this, [this](int index) {
        const StaffList* list = List();
        if (!list || index < 0 || std::size_t(index) >= list->Sheets().size() ||
            list->Sheets()[std::size_t(index)] == list->Sheet())
            return;
        OpenList(FromUtf8(list->Path()), list->Sheets()[std::size_t(index)]);
    });
    connect(&job_, &BatchJob::Finished, this, &StaffWindow::JobEnded);
    // The layout's size, within the screen at any scale.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // Nine tenths of the free screen at most: 1920 by 1080 leaves 1728 by 972. A smaller
        // layout keeps its size.
        const QSize room = screen->availableSize() * 9 / 10;
        resize(size().boundedTo(room));
    }
    tick_.setInterval(200);
    connect(&tick_, &QTimer::timeout, this, &StaffWindow::Tick);
}

StaffWindow::~StaffWindow() {
    // The loading thread writes to this object's members, so it must have ended before they are
    // destroyed. job_ stops and joins its own thread in its destructor.
    stopLoading_ = true;
    if (loader_.joinable()) loader_.join();
}

// Shows a warning and waits until it is closed; `details`, if there are any, go behind the box's
// details button.
void StaffWindow::Tell(const QString& text, const QString& details) {
    QMessageBox box(QMessageBox::Warning, Title, text, QMessageBox::Ok, this);
    box.button(QMessageBox::Ok)->setText(QStringLiteral("Закрыть"));
    if (!details.isEmpty()) box.setDetailedText(details);
    box.exec();
}

void StaffWindow::ChooseList() {
    if (Busy()) return;
    const QString path = QFileDialog::getOpenFileName(
        this, QStringLiteral("Открыть список сотрудников"), {},
        QStringLiteral("Списки сотрудников (*.xlsx *.csv *.txt);;Все файлы (*)"));
    if (!path.isEmpty()) OpenList(path);
}

void StaffWindow::dragEnterEvent(QDragEnterEvent* event) {
    // Exactly one local file is accepted. dropEvent relies on this and takes the first address
    // without checking again.
    if (!Busy() && event->mimeData()->hasUrls() && event->mimeData()->urls().size() == 1 &&
        event->mimeData()->urls().front().isLocalFile())
        event->acceptProposedAction();
}

void StaffWindow::dropEvent(QDropEvent* event) {
    event->acceptProposedAction();
    OpenList(event->mimeData()->urls().front().toLocalFile());
}

void StaffWindow::keyPressEvent(QKeyEvent* event) {
    // Escape stops a long step, as it closes a dialog.
    if (event->key() == Qt::Key_Escape && Busy()) Cancel();
    else QMainWindow::keyPressEvent(event);
}

void StaffWindow::closeEvent(QCloseEvent* event) {
    if (Busy()) {
        // Whole files only: the run stops first, then the window closes.
        Cancel();
        // Queued, because WorkEnded is emitted inside EndWork, whose callers still have work to
        // do; close() then runs from the event loop, when the window is no longer busy.
        connect(this, &StaffWindow::WorkEnded, this, &QWidget::close, Qt::QueuedConnection);
        // The window stays open for now; the connection above closes it once the run has ended.
        event->ignore();
        return;
    }
    event->accept();
}

// Opens a long step: whatever could start another is disabled, drops included, and the tick begins
// to refresh the progress. EndWork is its counterpart and has to follow however the step ends.
void StaffWindow::StartWork(Work work, const QString& what) {
    work_ = work;
    for (QWidget* w : {static_cast<QWidget*>(ui_->openButton), static_cast<QWidget*>(ui_->statementsButton),
                       static_cast<QWidget*>(ui_->saveButton), static_cast<QWidget*>(ui_->sheetCombo)})
        w->setEnabled(false);
    setAcceptDrops(false);
    ui_->progressBar->setVisible(true);
    // An empty range makes the bar a moving one without a percentage; Tick sets a real range for
    // batches, while loading has no known total.
    ui_->progressBar->setRange(0, 0);
    ui_->progressLabel->setText(what);
    ui_->cancelButton->setVisible(true);
    ui_->cancelButton->setEnabled(true);
    ui_->cancelButton->setFocus();
    tick_.start();
}

// Restores the controls according to the list now shown, so a newly loaded list must already be in
// the model. WorkEnded goes out last, when the window is ready for another step.
void StaffWindow::EndWork() {
    work_ = Work::None;
    tick_.stop();
    ui_->progressBar->setVisible(false);
    ui_->cancelButton->setVisible(false);
    ui_->progressLabel->clear();
    ui_->openButton->setEnabled(true);
    // Statements need at least one row that can be calculated; results can be saved for any loaded
    // list, even one with problems in all its rows.
    const bool ready = List() && List()->Ready() > 0;
    ui_->statementsButton->setEnabled(ready);
    ui_->saveButton->setEnabled(List() != nullptr);
    ui_->sheetCombo->setEnabled(List() && List()->Sheets().size() > 1);
    setAcceptDrops(true);
    ui_->openButton->setFocus();
    emit WorkEnded();
}

// Merely asks for a stop. The step goes on until its thread notices, and then ends the usual way
// through LoadEnded or JobEnded.
void StaffWindow::Cancel() {
    if (work_ == Work::Loading) stopLoading_ = true;
    else if (work_ != Work::None) job_.Stop();
    else return;
    // The disabled button also serves as the sign that a stop was asked for: Tick reads it and
    // keeps adding the words below when it rewrites the label.
    ui_->cancelButton->setEnabled(false);
    ui_->progressLabel->setText(ui_->progressLabel->text() + QStringLiteral(" — останавливается…"));
}

// The new list is read into loading_ beside the one shown, so a load that fails or is stopped
// leaves the window's list as it was.
void StaffWindow::OpenList(const QString& path, const std::optional<std::string>& sheet) {
    if (Busy()) return;
    StartWork(Work::Loading, QStringLiteral("Чтение списка…"));
    loading_ = std::make_shared<StaffList>();
    loaded_ = 0;
    // The flags are reset before the thread starts; a stop left over from an earlier load would
    // end this one at its first row.
    stopLoading_ = false;
    loadOver_ = false;
    // The path and the sheet are captured by value, since the caller's may be gone before the
    // thread ends. Assigning to a thread that is still joinable would terminate the program;
    // LoadEnded joins it before the step is over.
    loader_ = std::thread([this, file = QFileInfo(path).absoluteFilePath().toStdString(), sheet] {
        loadOk_ = loading_->Load(file, sheet, loadWhy_, &loaded_, &stopLoading_);
        // Set last, after the outcome is stored, since Tick takes it as leave to collect the
        // result.
        loadOver_ = true;
    });
}

void StaffWindow::Tick() {
    if (work_ == Work::Loading) {
        // loadOver_ is looked at before anything is displayed, and LoadEnded stops this timer
        // through EndWork.
        if (loadOver_) return LoadEnded();
        ui_->progressLabel->setText(QStringLiteral("Чтение списка: ") + Grouped(loaded_) +
                                    QStringLiteral(" строк"));
        return;
    }
    const long total = List() ? long(List()->Rows()) : 0;
    // At least 1, because a range of 0 to 0 would turn the bar back into the moving one.
    ui_->progressBar->setRange(0, int(std::max(total, 1L)));
    // Held to the total of the list shown, because the batch reads the file again and might count
    // more rows.
    ui_->progressBar->setValue(int(std::min(job_.RowsDone(), total)));
    QString line = ProgressWords(job_.RowsDone(), total, job_.Seconds());
    if (job_.Packing()) line += QStringLiteral(", идёт запись книги…");
    if (!ui_->cancelButton->isEnabled()) line += QStringLiteral(" — останавливается…");
    ui_->progressLabel->setText(line);
}

void StaffWindow::LoadEnded() {
    // After the join, loadOk_, loadWhy_ and the list belong to this thread alone.
    loader_.join();
    const bool stopped = stopLoading_;
    // A stopped load also returns true, with a part of the rows, so the flag is what keeps a
    // partial list out of the table.
    if (loadOk_ && !stopped) {
        model_.SetList(loading_);
        // May be -1 when no header looks like a name; messages then give the row number without a
        // name.
        nameColumn_ = loading_->GuessedNameColumn();
        const StaffList& list = *loading_;
        QString file = QStringLiteral("Файл: ") + QDir::toNativeSeparators(FromUtf8(list.Path()));
        if (!list.Sheet().empty()) file += QStringLiteral(", лист «") + FromUtf8(list.Sheet()) + "»";
        ui_->fileLabel->setText(file);
        ui_->sheetCombo->clear();
        for (const std::string& s : list.Sheets()) ui_->sheetCombo->addItem(FromUtf8(s));
        for (std::size_t i = 0; i < list.Sheets().size(); ++i)
            if (list.Sheets()[i] == list.Sheet()) ui_->sheetCombo->setCurrentIndex(int(i));
        ShowCounts();
        ui_->table->resizeColumnsToContents();
    }
    // Gives up this pointer; a list that was accepted lives on in the model.
    loading_.reset();
    EndWork();
    // Told after EndWork, so that the controls are already back when the box opens. A load the
    // user stopped is not reported as an error.
    if (!loadOk_ && !stopped) Tell(QString::fromStdString(loadWhy_));
}

// Needs a loaded list. The first problem is written out beside the totals, so that a clerk can see
// what to mend without scrolling for it.
void StaffWindow::ShowCounts() {
    const StaffList& list = *List();
    QString counts = QStringLiteral("Строк: ") + Grouped(long(list.Rows())) +
                     QStringLiteral(", к расчёту: ") + Grouped(list.Ready()) +
                     QStringLiteral(", с ошибками: ") + Grouped(list.WithProblems());
    if (list.WithProblems() > 0) {
        for (std::size_t r = 0; r < list.Rows(); ++r)
            if (!list.Problem(r).empty()) {
                counts += QStringLiteral(". Первая: ") + FromUtf8(list.ProblemAt(r, nameColumn_));
                break;
            }
    }
    ui_->countsLabel->setText(counts);
}

// Everything that needs an answer or can fail early comes before the run: the columns and the
// folder, making the folder, the question about existing files and the PDF renderer. Each of these
// steps can still return with no statement written.
void StaffWindow::MakeStatements() {
    const StaffList* list = List();
    if (Busy() || !list) return;
    QStringList columns;
    for (const std::string& c : list->HeaderNames()) columns << FromUtf8(c);
    if (folder_.isEmpty()) {
        const QFileInfo info(FromUtf8(list->Path()));
        // Proposes a folder beside the list: for staff.xlsx it is "staff — справки".
        folder_ = info.absoluteDir().filePath(info.completeBaseName() + QStringLiteral(" — справки"));
    }
    StatementsDialog dialog(columns, nameColumn_, folder_, this);
    if (dialog.exec() != QDialog::Accepted) return;
    nameColumn_ = dialog.NameColumn();
    folder_ = dialog.Folder();
    const int numberColumn = dialog.NumberColumn();
    const std::filesystem::path folder = system::Utf8Path(folder_.toStdString());
    std::error_code failed;
    // create_directories can return false without an error code; that is told as a file already
    // bearing the name.
    if (!std::filesystem::is_directory(folder, failed) &&
        !std::filesystem::create_directories(folder, failed)) {
        Tell(QStringLiteral("Не удалось создать папку «%1»: %2.")
                 .arg(QDir::toNativeSeparators(folder_),
                      failed ? QString::fromStdString(WriteErrorWords(failed.value()))
                             : QStringLiteral("там уже есть файл с таким именем")));
        return;
    }
    // The names the statements will have, as the run gives them, and which are there already.
    batch::StatementNames names;
    long there = 0;
    for (std::size_t r = 0; r < list->Rows(); ++r) {
        // Rows with a problem get no statement, so they must not take part in the naming either.
        if (!list->Problem(r).empty()) continue;
        const std::string_view value = list->At(r, std::size_t(nameColumn_));
        // A row with an empty name cell is named by its number.
        const std::string name = names.Next(value.empty() ? std::to_string(list->Number(r)) : value);
        // Adds 1 for a file that exists; a check that fails with an error returns false and counts
        // as absent.
        there += std::filesystem::exists(folder / system::Utf8Path(name), failed);
    }
    bool overwrite = false;
    skipExisting_ = false;
    // The question is put just when some names are taken. Neither flag is set otherwise, so a file
    // that appears in the meantime is not marked for replacing.
    if (there > 0) {
        QMessageBox ask(QMessageBox::Question, Title,
                        QStringLiteral("В папке «%1» уже есть %2 из %3 справок с такими именами.")
                            .arg(QDir::toNativeSeparators(folder_), Grouped(there),
                                 Grouped(list->Ready())),
                        QMessageBox::NoButton, this);
        QPushButton* missing = ask.addButton(QStringLiteral("Сделать только недостающие"),
                                             QMessageBox::AcceptRole);
        QPushButton* replace =
            ask.addButton(QStringLiteral("Заменить их (%1)").arg(Grouped(there)), QMessageBox::DestructiveRole);
        QPushButton* cancel = ask.addButton(QStringLiteral("Отмена"), QMessageBox::RejectRole);
        // Enter makes the missing statements and replaces nothing; Escape gives up the whole step.
        ask.setDefaultButton(missing);
        ask.setEscapeButton(cancel);
        ask.exec();
        if (ask.clickedButton() == replace) overwrite = true;
        else if (ask.clickedButton() == missing) skipExisting_ = true;
        else return;
    }
    std::string why;
    // Started before the run, so that an incomplete installation is told at once, with its own
    // text as the details, and not after the window has switched to progress.
    if (!print::StartPdfRenderer(why)) {
        Tell(QStringLiteral("Не удалось подготовить печать справок: программа установлена не "
                            "полностью. Переустановите её."),
             QString::fromStdString(why));
        return;
    }
    BatchJob::Request request;
    request.list = list->Path();
    // The sheet is named outright, so the run reads the one shown here and does not choose again.
    if (!list->Sheet().empty()) request.sheet = list->Sheet();
    request.settings.output = batch::BatchOutput::Statements;
    request.settings.folder = folder_.toStdString();
    // Columns are handed over by their header text, because the run reads the header again for
    // itself.
    request.settings.nameColumn = list->HeaderNames()[std::size_t(nameColumn_)];
    // A negative index means that no number column was chosen, and the setting stays as it was.
    if (numberColumn >= 0) request.settings.numberColumn = list->HeaderNames()[std::size_t(numberColumn)];
    request.settings.overwrite = overwrite;
    request.settings.skipExisting = skipExisting_;
    // The window enters its working state first, so work_ is set by the time the job can report
    // its end.
    StartWork(Work::Statements, QStringLiteral("Справки…"));
    job_.Start(std::move(request));
}

// Asks where to save, settles the format, and starts a run that writes one table for the whole
// list. The file at the chosen path changes only if that run ends well, since BatchJob writes a
// part file first.
void StaffWindow::SaveResults() {
    const StaffList* list = List();
    if (Busy() || !list) return;
    const QFileInfo info(FromUtf8(list->Path()));
    const QString workbook = QStringLiteral("Книга Excel (*.xlsx)");
    const QString csv = QStringLiteral("CSV для Excel (*.csv)");
    QString filter = workbook;
    QString path = QFileDialog::getSaveFileName(
        this, QStringLiteral("Сохранить результаты"),
        info.absoluteDir().filePath(info.completeBaseName() + QStringLiteral(" — результаты.xlsx")),
#ifdef PENSION_XLSX
        workbook + QStringLiteral(";;") + csv,
#else
        csv,
#endif
        &filter);
    if (path.isEmpty()) return;
    // Either sign is enough: the CSV filter, or a name typed with .csv while the workbook filter
    // is chosen.
    bool asCsv = filter == csv || path.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive);
#ifndef PENSION_XLSX
    asCsv = true;
#endif
    const QString suffix = asCsv ? QStringLiteral(".csv") : QStringLiteral(".xlsx");
    // The ending always agrees with the format: "итог" becomes "итог.xlsx", and "итог.xlsx" saved
    // under the CSV filter becomes "итог.xlsx.csv".
    if (!path.endsWith(suffix, Qt::CaseInsensitive)) path += suffix;
    // Canonical paths see through links and relative parts, so the list is recognised under
    // another spelling. A file that does not exist yet has an empty one.
    if (QFileInfo(path).canonicalFilePath() == info.canonicalFilePath()) {
        Tell(QStringLiteral("Результаты нельзя сохранить в сам список: выберите другое имя."));
        return;
    }
    resultsPath_ = path;
    BatchJob::Request request;
    request.list = list->Path();
    if (!list->Sheet().empty()) request.sheet = list->Sheet();
    // Csv here stands for the table of results as such; the line below decides between a CSV and a
    // workbook.
    request.settings.output = batch::BatchOutput::Csv;
    request.settings.table = asCsv ? staff::TableFormat::ExcelCsv : staff::TableFormat::Xlsx;
    request.resultsPath = path.toStdString();
    StartWork(Work::Results, QStringLiteral("Сохранение результатов…"));
    job_.Start(std::move(request));
}

void StaffWindow::JobEnded() {
    // Taken before EndWork, which sets work_ back to None.
    const Work work = work_;
    EndWork();
    if (work == Work::Statements) StatementsEnded();
    else ResultsEnded();
}

// Sums up a run of statements. The list shown is still the one the run was started from, since no
// other can be opened during a step, so row numbers and names can be looked up in it.
void StaffWindow::StatementsEnded() {
    const StaffList& list = *List();
    if (job_.Ended() == BatchJob::End::Failed) {
        // A run can fail with some statements already written; the message then gives their
        // number, so the clerk knows the folder is not empty.
        Tell(job_.Made() > 0
                 ? QStringLiteral("Справки не доделаны: %1. Сделано справок: %2, каждая записана "
                                  "целиком.")
                       .arg(QString::fromStdString(job_.Why()), Grouped(job_.Made()))
                 : QStringLiteral("Справки не сделаны: %1.").arg(QString::fromStdString(job_.Why())));
        return;
    }
    QString text;
    if (job_.Ended() == BatchJob::End::Stopped)
        text = QStringLiteral("Остановлено. Сделано справок: %1; каждая записана целиком. "
                              "Чтобы доделать остальные, запустите «Справки…» снова и выберите "
                              "«Сделать только недостающие».")
                   .arg(Grouped(job_.Made()));
    else
        text = QStringLiteral("Сделано справок: %1.").arg(Grouped(job_.Made()));
    if (job_.Kept() > 0)
        text += QStringLiteral(" Уже были в папке и оставлены как есть: %1.").arg(Grouped(job_.Kept()));
    // Collects a line for each row left without a statement. Rows with problems are included after
    // a complete run; after a stop, just the writes that failed are listed.
    QStringList missing;
    if (job_.Ended() == BatchJob::End::Done)
        for (std::size_t r = 0; r < list.Rows(); ++r)
            if (!list.Problem(r).empty()) missing << FromUtf8(list.ProblemAt(r, nameColumn_));
    if (!job_.Failures().empty()) {
        std::unordered_map<long, std::size_t> rowOf;
        // Failures carry the list's row number, not its index, so the map leads back to the row.
        // emplace keeps the first row if a number occurs twice.
        for (std::size_t r = 0; r < list.Rows(); ++r) rowOf.emplace(list.Number(r), r);
        for (const BatchJob::Failure& f : job_.Failures()) {
            const auto at = rowOf.find(f.number);
            // A number not found in the list, or no name column, still gives a line, with the row
            // number alone.
            const std::string name = at == rowOf.end() || nameColumn_ < 0
                                         ? ""
                                         : std::string(list.At(at->second, std::size_t(nameColumn_)));
            missing << FromUtf8(RowPlace(f.number, name)) +
                           QStringLiteral(": не удалось записать «%1»: %2")
                               .arg(FromUtf8(f.file), QString::fromStdString(WriteErrorWords(f.error)));
        }
    }
    if (!missing.isEmpty())
        text += QStringLiteral(" Не сделано: %1 (подробности — кнопка «Показать подробности»).")
                    .arg(Grouped(long(missing.size())));
    QMessageBox box(missing.isEmpty() ? QMessageBox::Information : QMessageBox::Warning, Title,
                    text, QMessageBox::NoButton, this);
    QPushButton* open = box.addButton(QStringLiteral("Открыть папку"), QMessageBox::ActionRole);
    QPushButton* close = box.addButton(QStringLiteral("Закрыть"), QMessageBox::RejectRole);
    box.setDefaultButton(close);
    box.setEscapeButton(close);
    if (!missing.isEmpty()) box.setDetailedText(missing.join('\n'));
    // Opening the folder leaves the summary where it is.
    open->disconnect();
    // Takes the place of the button's connections to the box, which would have closed it.
    connect(open, &QPushButton::clicked, this,
            [this] { QDesktopServices::openUrl(QUrl::fromLocalFile(folder_)); });
    box.exec();
}

// Each outcome names the chosen file. After a stop or a failure it can be called not written,
// because the part file was never renamed to it.
void StaffWindow::ResultsEnded() {
    const QString file = QDir::toNativeSeparators(resultsPath_);
    switch (job_.Ended()) {
    case BatchJob::End::Done:
        QMessageBox::information(this, Title, QStringLiteral("Результаты сохранены в «%1».").arg(file));
        break;
    case BatchJob::End::Stopped:
        QMessageBox::information(this, Title, QStringLiteral("Сохранение остановлено: файл «%1» не "
                                                             "записан.").arg(file));
        break;
    case BatchJob::End::Failed:
        Tell(QStringLiteral("Результаты не сохранены: %1. Файл «%2» не записан.")
                 .arg(QString::fromStdString(job_.Why()), file));
        break;
    }
}

}  // namespace pension::staffwin
