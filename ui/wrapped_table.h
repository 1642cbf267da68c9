#pragma once
// A table whose column titles wrap onto a header of a set height, and whose
// selection copies as a spreadsheet pastes it.

#include <QTableWidget>

class TWrappedTable : public QTableWidget {
    Q_OBJECT
    Q_PROPERTY(int headerHeight READ headerHeight WRITE setHeaderHeight)
public:
    explicit TWrappedTable(QWidget* parent = nullptr);

    int headerHeight() const;
    void setHeaderHeight(int height);

    // The selected cells' rows and columns as lines of tab-separated cells under
    // a line of their columns' titles; the current cell's when none is selected.
    QString SelectionText() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
