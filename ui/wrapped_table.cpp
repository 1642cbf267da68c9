#include "ui/wrapped_table.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <set>

namespace {

// Its size hint is the set height. Qt would otherwise measure every wrapped
// title whenever the table updates its geometry (for each column added, each
// title set), only to clamp the result to that height.
class WrappedHeader : public QHeaderView {
public:
    explicit WrappedHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
        setSectionsClickable(true);  // as a table's own header is
        setDefaultAlignment(Qt::AlignCenter | Qt::Alignment(Qt::TextWordWrap));
    }
    QSize sizeHint() const override { return {length(), maximumHeight()}; }
};

// A tab or line break inside a cell would split it in a spreadsheet.
QString OneCell(QString text) {
    for (QChar& c : text)
        if (c == '\t' || c == '\n' || c == '\r') c = ' ';
    return text;
}

}  // namespace

// Given before any column exists, so that no title is measured.
TWrappedTable::TWrappedTable(QWidget* parent) : QTableWidget(parent) {
    setHorizontalHeader(new WrappedHeader(this));
    setHeaderHeight(0);
}

int TWrappedTable::headerHeight() const { return horizontalHeader()->maximumHeight(); }

void TWrappedTable::setHeaderHeight(int height) { horizontalHeader()->setFixedHeight(height); }

QString TWrappedTable::SelectionText() const {
    QModelIndexList cells = selectedIndexes();
    if (cells.isEmpty() && currentIndex().isValid()) cells << currentIndex();
    if (cells.isEmpty()) return {};
    std::set<int> rows, columns;
    for (const QModelIndex& cell : cells) {
        rows.insert(cell.row());
        columns.insert(cell.column());
    }
    QStringList lines, titles;
    for (int c : columns) {
        const QTableWidgetItem* title = horizontalHeaderItem(c);
        titles << OneCell(title ? title->text() : QString());
    }
    lines << titles.join('\t');
    for (int r : rows) {
        QStringList line;
        for (int c : columns) {
            const QTableWidgetItem* cell = item(r, c);
            line << OneCell(cell ? cell->text() : QString());
        }
        lines << line.join('\t');
    }
    return lines.join('\n') + '\n';
}

void TWrappedTable::keyPressEvent(QKeyEvent* event) {
    if (event == QKeySequence::Copy) {
        QGuiApplication::clipboard()->setText(SelectionText());
        event->accept();
        return;
    }
    QTableWidget::keyPressEvent(event);
}
