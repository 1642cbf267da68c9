#pragma once
// The pension year by year for the inputs the result window showed: the table
// of every age with the pension age marked, and a chart of the two reserves and
// of what passes to heirs. It prints as the report does; Ctrl+C copies the table.

#include <QDialog>

#include "engine/projection.h"
#include "ui_fprojection.h"

class TFProjection : public QDialog, public Ui::TFProjection {
    Q_OBJECT
public:
    TFProjection(const pension::CalcInputs& in, QWidget* parent = nullptr);
    ~TFProjection() override;

    const pension::Projection& Shown() const { return projection_; }

public slots:
    void BPrintClick();
    void CopyTable();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    int PensionRow() const;  // -1 without rows

    pension::Projection projection_;
};
