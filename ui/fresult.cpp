#include "ui/fresult.h"

#include <QCloseEvent>
#include <QKeyEvent>

#include "docs/print_report.h"
#include "docs/scratch_file.h"
#include "engine/pension.h"
#include "ui/desktop_shell.h"
#include "ui/dialog_keys.h"
#include "ui/fmain.h"
#include "ui/messages.h"
#include "ui/placement.h"
#include "ui/report_view.h"

TFResult* FResult = nullptr;

TFResult::TFResult(QWidget* parent) : QDialog(parent) {
    setupUi(this);
    CentreOnDesktop(this);  // not over the window it is opened from
    connect(ButtonClose, &QPushButton::clicked, this, [this] { Guarded([this] { ButtonCloseClick(); }); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { Guarded([this] { BitBtn1Click(); }); });
}

TFResult::~TFResult() {
    Guarded([this] { FormDestroy(); });
}

void TFResult::showEvent(QShowEvent* event) {
    // Qt delivers the show event before the window is mapped: no stale report is seen.
    // A spontaneous one (restored from the task bar) is no new showing.
    if (!event->spontaneous()) Guarded([this] { FormShow(); });
    QDialog::showEvent(event);
}

void TFResult::closeEvent(QCloseEvent* event) {
    Guarded([this] { FormClose(); });
    QDialog::closeEvent(event);
}

void TFResult::keyPressEvent(QKeyEvent* event) {
    if (!HandleDialogKey(this, event)) QDialog::keyPressEvent(event);
}

void TFResult::FormShow() {
    pension::CalcInputs in;
    in.Age = FMain->CSpinEditAge->value();
    in.SalaryThousands = FMain->CSpinEditZP->value();
    in.GrowthPercent = FMain->CSpinEditIndexZP->value();
    in.PensionAge = FMain->CSpinEditPensionAge->value();
    in.StopAge = FMain->CSpinEditPrekrVzn->value();
    in.GuaranteedRateChosen = FMain->RadioButton1->isChecked();
    in.RatePercent = FMain->CSpinEditRate->value();
    in.SexItem = FMain->ComboBoxSex->currentIndex();
    in.VariantItem = FMain->ComboBoxVar->currentIndex();
    const pension::CalcOutcome outcome = pension::CalculatePension(in, pension::CalcRecord);

    RichEdit1->clear();
    // After a rejected input the record mixes two calculations (and before any
    // completed one holds zero annuity factors): there is nothing sound to print.
    BitBtn1->setEnabled(outcome == pension::CalcOutcome::Calculated);
    AppendReportRows(RichEdit1, pension::docs::ResultReport(pension::CalcRecord, outcome));
}

void TFResult::ButtonCloseClick() { FResult->close(); }

void TFResult::BitBtn1Click() {
    const auto params = pension::docs::PrintReportParamsFrom(pension::CalcRecord);
    const auto written = pension::docs::WritePrintReport(params);
    if (!written.ok) {
        ShowMessage(QMessageBox::Warning, QString::fromStdString(written.error));
        return;
    }
    Shell().print(this, QString::fromStdString(written.path));
}

// Only the report this run wrote goes, and only while it is unchanged.
void TFResult::FormClose() { pension::docs::Scratch().Remove(pension::docs::PrintReportFileName); }

void TFResult::FormDestroy() { pension::docs::Scratch().Remove(pension::docs::PrintReportFileName); }
