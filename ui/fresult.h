#pragma once
// The result window: runs the calculation each time it is shown and renders the report.

#include <QDialog>

#include "engine/pension.h"
#include "ui_fresult.h"

class TFResult : public QDialog, public Ui::TFResult {
    Q_OBJECT
public:
    explicit TFResult(QWidget* parent = nullptr);
    ~TFResult() override;

public slots:
    void FormShow();
    void ButtonCloseClick();
    void BitBtn1Click();
    void FormClose();
    void BCompareClick();
    void BProjectionClick();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The inputs of the calculation shown, for the comparison.
    pension::CalcInputs shown_;
    bool stopAtPension_ = true;
};

extern TFResult* FResult;
