#pragma once
// The staff list as a table: its own columns and each row's state, each cell
// made when the view asks for it, so that a long list costs only its cells.

#include <QAbstractTableModel>

#include <memory>

#include "staffwin/staff_list.h"

namespace pension::staffwin {

class StaffModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    void SetList(std::shared_ptr<const StaffList> list);
    const StaffList* List() const { return list_.get(); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    std::shared_ptr<const StaffList> list_;
};

}  // namespace pension::staffwin
