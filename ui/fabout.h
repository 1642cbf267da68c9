#pragma once
// The about window: logo, name, purpose, version and years.

#include <QDialog>

#include "ui_fabout.h"

class TFAbout : public QDialog, public Ui::TFAbout {
    Q_OBJECT
public:
    explicit TFAbout(QWidget* parent = nullptr);

public slots:
    void BCloseClick();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
};

extern TFAbout* FAbout;
