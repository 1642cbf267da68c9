#pragma once
// The comparison window: the four scheme variants for the inputs the result
// window showed, and how the total pension moves with the pension age and the rate.

#include <QDialog>

#include "engine/pension.h"
#include "ui_fcompare.h"

class TFCompare : public QDialog, public Ui::TFCompare {
    Q_OBJECT
public:
    // `stopAtPension`: contributions run to the pension age (the input window's
    // "да"), so the pension-age chart moves the stop age with it.
    TFCompare(const pension::CalcInputs& in, bool stopAtPension, QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
