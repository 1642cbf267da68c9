#include "ui/fprojection.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QShowEvent>

#include "docs/projection_table.h"
#include "system/scratch_file.h"
#include "ui/desktop_shell.h"
#include "ui/dialog_keys.h"
#include "ui/messages.h"
#include "ui/placement.h"

namespace {

namespace docs = pension::docs;

QString Text(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

// The age column holds two or three digits; the amounts share the rest.
constexpr int AgeColumnWidth = 64;

const QColor PensionRowColour(255, 236, 160);

}  // namespace

TFProjection::TFProjection(const pension::CalcInputs& in, QWidget* parent)
    : QDialog(parent), projection_(pension::ProjectPension(in)) {
    setupUi(this);
    CentreOnDesktop(this);
    connect(ButtonClose, &QPushButton::clicked, this, &QDialog::close);
    connect(BPrint, &QPushButton::clicked, this, [this] { Guarded([this] { BPrintClick(); }); });
    // The window's, not the table's: a table copies only its current cell.
    auto* copy = new QAction(this);
    copy->setShortcut(QKeySequence::Copy);
    copy->setShortcutContext(Qt::WindowShortcut);
    connect(copy, &QAction::triggered, this, &TFProjection::CopyTable);
    addAction(copy);

    const std::vector<pension::ProjectionRow>& rows = projection_.Rows;
    const int pensionAge = projection_.Record.PensionAge;
    QHeaderView* header = TableYears->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Stretch);
    header->setSectionResizeMode(0, QHeaderView::Fixed);
    header->resizeSection(0, AgeColumnWidth);
    for (int c = 0; c < docs::ProjectionColumnCount; ++c)
        TableYears->setHorizontalHeaderItem(c, new QTableWidgetItem(Text(docs::ProjectionColumnTitles[std::size_t(c)])));
    TableYears->setRowCount(int(rows.size()));
    QFont bold = TableYears->font();
    bold.setBold(true);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const bool pension = rows[r].Age == pensionAge;
        for (int c = 0; c < docs::ProjectionColumnCount; ++c) {
            auto* item = new QTableWidgetItem(QString::fromStdString(docs::ProjectionCell(rows[r], c)));
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (pension) {
                item->setFont(bold);
                item->setBackground(PensionRowColour);
                item->setToolTip(Text(docs::PensionAgeMark));
            }
            TableYears->setItem(int(r), c, item);
        }
        // A screen reader says what the bold face shows.
        if (pension)
            TableYears->item(int(r), 0)->setData(
                Qt::AccessibleTextRole,
                QStringLiteral("%1, %2").arg(rows[r].Age).arg(Text(docs::PensionAgeMark)));
    }
    if (!rows.empty()) {
        // Current for the keys, not selected: the selection would hide the row's mark.
        TableYears->selectionModel()->setCurrentIndex(TableYears->model()->index(PensionRow(), 0),
                                                      QItemSelectionModel::NoUpdate);
        ChartYears->Show(rows, pensionAge);
    }
    BPrint->setEnabled(!rows.empty());
}

// Only the page this window wrote goes, and only while it is unchanged.
TFProjection::~TFProjection() { pension::system::Scratch().Remove(docs::ProjectionReportFileName); }

int TFProjection::PensionRow() const {
    return projection_.Rows.empty() ? -1 : projection_.Record.PensionAge - projection_.Rows.front().Age;
}

// Once the table has its size: the pension age in the middle of the rows in view.
void TFProjection::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous() && PensionRow() >= 0)
        TableYears->scrollTo(TableYears->model()->index(PensionRow(), 0), QAbstractItemView::PositionAtCenter);
}

void TFProjection::BPrintClick() {
    const auto written = pension::system::WriteDocument(
        docs::ProjectionReportFileName, [this] { return docs::ProjectionReportBytes(projection_); });
    if (!written.ok) {
        ShowMessage(QMessageBox::Warning, QString::fromStdString(written.error));
        return;
    }
    Shell().print(this, QString::fromStdString(written.path));
}

void TFProjection::CopyTable() {
    QGuiApplication::clipboard()->setText(QString::fromStdString(docs::ProjectionText(projection_.Rows)));
}

void TFProjection::keyPressEvent(QKeyEvent* event) {
    // Escape closes, as the dialog does by itself; Enter presses only a focused button.
    if (event->key() != Qt::Key_Escape && HandleDialogKey(this, event)) return;
    QDialog::keyPressEvent(event);
}
