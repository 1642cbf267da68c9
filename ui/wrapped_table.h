#pragma once
// A table whose column titles wrap onto a header of a set height.

#include <QTableWidget>

class TWrappedTable : public QTableWidget {
    Q_OBJECT
    Q_PROPERTY(int headerHeight READ headerHeight WRITE setHeaderHeight)
public:
    explicit TWrappedTable(QWidget* parent = nullptr);

    int headerHeight() const;
    void setHeaderHeight(int height);
};
