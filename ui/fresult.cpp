#include "ui/fresult.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QWindow>

#include "docs/print_report.h"
#include "engine/pension.h"
#include "system/scratch_file.h"
#include "ui/desktop_shell.h"
#include "ui/dialog_keys.h"
#include "ui/faces.h"
#include "ui/fcompare.h"
#include "ui/fmain.h"
#include "ui/fprojection.h"
#include "ui/images.h"
#include "ui/messages.h"
#include "ui/placement.h"
#include "ui/record.h"
#include "ui/report_view.h"

TFResult* FResult = nullptr;

namespace {

// The nine inputs as the input window's controls show them.
pension::CalcInputs InputsOfMainWindow() {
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
    return in;
}

// A read-only text has no caret, and the style frames it alike with or without
// the focus: one moving by Tab would not see that they are on the report. Its
// frame is drawn in the highlight colour while it has the focus.
class FocusMark : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Checked casts: the focus leaves the text while it is being destroyed,
        // when it is a QFrame no longer.
        auto* edit = qobject_cast<QFrame*>(watched);
        if (!edit) return false;
        switch (event->type()) {
        case QEvent::FocusIn:
        case QEvent::FocusOut:
            edit->update();
            break;
        case QEvent::Paint:
            if (edit->hasFocus()) {
                static_cast<QObject*>(edit)->event(event);  // the frame as always, then the mark over it
                QPainter painter(edit);
                painter.setPen(QPen(edit->palette().color(QPalette::Highlight), 1));
                for (int i = 0; i < std::max(1, edit->frameWidth()); ++i)
                    painter.drawRect(edit->rect().adjusted(i, i, -1 - i, -1 - i));
                return true;
            }
            break;
        default:
            break;
        }
        return false;
    }
};

}  // namespace

TFResult::TFResult(QWidget* parent) : QDialog(parent) {
    // A font, not a style sheet: a sheet would hand every control to the
    // style-sheet style and polish each at the first showing.
    setFont(Face(QStringLiteral("MS Sans Serif"), 10));
    setupUi(this);
    KeepStandardFrames(this);
    CentreOnDesktop(this);  // not over the window it is opened from
    RichEdit1->installEventFilter(new FocusMark(RichEdit1));
    connect(ButtonClose, &QPushButton::clicked, this, [this] { Guarded([this] { ButtonCloseClick(); }); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { Guarded([this] { BitBtn1Click(); }); });
    connect(BCompare, &QPushButton::clicked, this, [this] { Guarded([this] { BCompareClick(); }); });
    connect(BProjection, &QPushButton::clicked, this, [this] { Guarded([this] { BProjectionClick(); }); });
}

// Closing and destruction both remove the printable report.
TFResult::~TFResult() {
    Guarded([this] { FormClose(); });
}

void TFResult::showEvent(QShowEvent* event) {
    if (BitBtn1->icon().isNull())  // decoded at the first showing, not at start-up
        BitBtn1->setIcon(QIcon(ReadPixmap(QStringLiteral(":/pension/printer.png"), "png")));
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
    const pension::CalcInputs in = InputsOfMainWindow();
    const pension::CalcOutcome outcome = pension::CalculatePension(in, pension::CalcRecord);
    shown_ = in;
    stopAtPension_ = FMain->ComboBox1->currentIndex() == 0;

    RichEdit1->clear();
    // After a rejected input the record mixes two calculations (and before any
    // completed one holds zero annuity factors): there is nothing sound to print.
    BitBtn1->setEnabled(outcome == pension::CalcOutcome::Calculated);
    BCompare->setEnabled(outcome == pension::CalcOutcome::Calculated);
    BProjection->setEnabled(outcome == pension::CalcOutcome::Calculated);
    // Lay the report out at the width a long one is shown in, beside its scroll
    // bar, rather than once without and again when the bar appears; a short one
    // loses the bar again and is laid out anew, cheaply.
    RichEdit1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    AppendReportRows(RichEdit1, pension::docs::ResultReport(pension::CalcRecord, outcome));
    RichEdit1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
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

void TFResult::BCompareClick() {
    TFCompare window(shown_, stopAtPension_, this);
    window.exec();
}

void TFResult::BProjectionClick() {
    TFProjection window(shown_, this);
    window.exec();
}

// Only the report this run wrote goes, and only while it is unchanged.
void TFResult::FormClose() { pension::system::Scratch().Remove(pension::docs::PrintReportFileName); }

