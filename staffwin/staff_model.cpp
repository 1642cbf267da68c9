/*
 * Presents a StaffList to Qt's table view, adding one last column that tells each row's state.
 * Cells are turned into QString on request and nothing is cached here. The list is shared and
 * const, so a new one is swapped in whole through SetList, within a model reset.
 */
#include "staffwin/staff_model.h"

#include <QBrush>
#include <QColor>

namespace pension::staffwin {

void StaffModel::SetList(std::shared_ptr<const StaffList> list) {
    // The reset makes views drop their indexes and ask for the sizes again; the swap must lie
    // between the two calls.
    beginResetModel();
    list_ = std::move(list);
    endResetModel();
}

int StaffModel::rowCount(const QModelIndex& parent) const {
    // A table's cells have no children, so a valid parent has no rows.
    return parent.isValid() || !list_ ? 0 : int(list_->Rows());
}

int StaffModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() || !list_ ? 0 : int(list_->Columns()) + 1;
}

QVariant StaffModel::data(const QModelIndex& index, int role) const {
    if (!list_ || !index.isValid()) return {};
    const std::size_t row = std::size_t(index.row());
    // The list's own columns are 0 to Columns() - 1, so index Columns() is the added state column.
    const bool state = std::size_t(index.column()) == list_->Columns();
    const std::string& problem = list_->Problem(row);
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole || role == Qt::AccessibleTextRole) {
        if (state)
            return problem.empty() ? QStringLiteral("к расчёту") : QString::fromStdString(problem);
        const std::string_view text = list_->At(row, std::size_t(index.column()));
        return QString::fromUtf8(text.data(), qsizetype(text.size()));
    }
    if (role == Qt::ForegroundRole && state && !problem.empty()) return QBrush(QColor(0xB0, 0, 0));
    return {};
}

QVariant StaffModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (!list_ || (role != Qt::DisplayRole && role != Qt::AccessibleTextRole)) return {};
    // The vertical header shows the row's number in the file or sheet, which is also the one used
    // in messages.
    if (orientation == Qt::Vertical)
        return section < rowCount() ? QVariant(qlonglong(list_->Number(std::size_t(section))))
                                    : QVariant();
    if (std::size_t(section) == list_->Columns()) return QStringLiteral("Состояние");
    const std::string_view text = list_->Header(std::size_t(section));
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

}  // namespace pension::staffwin
