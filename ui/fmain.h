#pragma once
// The input window: the nine inputs and the coupling rules between them.

#include <QWidget>

#include "engine/input_rules.h"
#include "ui_fmain.h"

class TFMain : public QWidget, public Ui::TFMain {
    Q_OBJECT
public:
    explicit TFMain(QWidget* parent = nullptr);

public slots:
    void BCalcClick();
    void Bit_AboutClick();
    void BHelpClick();
    void FormClose();
    void Button1Click();
    void ComboBox1Change();
    void CSpinEditPensionAgeChange();
    void ComboBoxSexChange();
    void ComboBox2Change();
    void RadioButton2Enter();
    void RadioButton1Click();

    // What the controls show.
    pension::InputControls Controls() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Runs the coupling rule of `event` over the controls and shows the outcome.
    void ApplyRule(pension::InputEvent event);

    bool shownBefore_ = false;
    bool showingRule_ = false;
};

extern TFMain* FMain;
