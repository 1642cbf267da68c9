#include "ui/wrapped_table.h"

#include <QHeaderView>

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

}  // namespace

// Given before any column exists, so that no title is measured.
TWrappedTable::TWrappedTable(QWidget* parent) : QTableWidget(parent) {
    setHorizontalHeader(new WrappedHeader(this));
    setHeaderHeight(0);
}

int TWrappedTable::headerHeight() const { return horizontalHeader()->maximumHeight(); }

void TWrappedTable::setHeaderHeight(int height) { horizontalHeader()->setFixedHeight(height); }
