#include "ui/fmain.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>

#include "docs/help_page.h"
#include "docs/print_report.h"
#include "engine/input_rules.h"
#include "system/scratch_file.h"
#include "ui/desktop_shell.h"
#include "ui/dialog_keys.h"
#include "ui/faces.h"
#include "ui/fabout.h"
#include "ui/fhelp.h"
#include "ui/fresult.h"
#include "ui/messages.h"
#include "ui/placement.h"
#include "ui/wheel_guard.h"

TFMain* FMain = nullptr;

namespace {

const QString GroupBoxSheet = QStringLiteral(
    "QGroupBox { border: 1px solid #a39872; border-radius: 2px; margin-top: 6px; }\n"
    "QGroupBox::title { subcontrol-origin: margin; subcontrol-position: top left; left: 7px; "
    "padding: 0px 2px; background-color: palette(window); }");

}  // namespace

// Single border with a minimise box and no maximise box. Given at construction:
// set after setupUi they would polish every control a second time.
TFMain::TFMain(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint) {
    // Faces are given as fonts, not by a style sheet: a sheet on the window would
    // hand every control to the style-sheet style, whose polishing is the larger
    // part of the first showing. Only the group boxes have sheets, given once
    // their controls exist, so that those keep the window's face.
    setFont(Face(QStringLiteral("Tahoma"), 11));
    setupUi(this);
    BCalc->setFont(Face(QStringLiteral("Calibri"), 15, true));
    for (QGroupBox* box : {GroupBoxAge, GroupBoxSalary, GroupBoxRate}) box->setStyleSheet(GroupBoxSheet);
    KeepStandardFrames(this);

    auto on = [this](auto* sender, auto signal, void (TFMain::*handler)()) {
        connect(sender, signal, this, [this, handler] { Guarded([&] { (this->*handler)(); }); });
    };
    on(BCalc, &QPushButton::clicked, &TFMain::BCalcClick);
    on(BHelp, &QPushButton::clicked, &TFMain::BHelpClick);
    on(Button1, &QPushButton::clicked, &TFMain::Button1Click);
    // activated: only the user's pick, never a change made by code.
    on(ComboBoxSex, &QComboBox::activated, &TFMain::ComboBoxSexChange);
    on(ComboBox1, &QComboBox::activated, &TFMain::ComboBox1Change);
    on(ComboBox2, &QComboBox::activated, &TFMain::ComboBox2Change);
    on(CSpinEditPensionAge, &QSpinBox::valueChanged, &TFMain::CSpinEditPensionAgeChange);
    connect(RadioButton1, &QRadioButton::toggled, this, [this](bool checked) {
        if (checked) Guarded([this] { RadioButton1Click(); });
    });
    RadioButton2->installEventFilter(this);
    for (QComboBox* list : findChildren<QComboBox*>()) GuardWheel(list);
}

bool TFMain::eventFilter(QObject* watched, QEvent* event) {
    if (watched == RadioButton2 && event->type() == QEvent::FocusIn)
        Guarded([this] { RadioButton2Enter(); });
    return QWidget::eventFilter(watched, event);
}

void TFMain::showEvent(QShowEvent* event) {
    if (!shownBefore_) {
        shownBefore_ = true;
        CentreOnDesktop(this);
    }
    QWidget::showEvent(event);
}

void TFMain::closeEvent(QCloseEvent* event) {
    Guarded([this] { FormClose(); });
    QWidget::closeEvent(event);
}

void TFMain::keyPressEvent(QKeyEvent* event) {
    if (!HandleDialogKey(this, event)) QWidget::keyPressEvent(event);
}

void TFMain::BCalcClick() { FResult->exec(); }

void TFMain::Bit_AboutClick() { FAbout->exec(); }

void TFMain::BHelpClick() {
    const auto written = pension::docs::WriteHelpPage();
    if (!written.ok) {
        // Never hand an older page of that name to the desktop.
        ShowMessage(QMessageBox::Warning, QString::fromStdString(written.error));
        return;
    }
    // Help never fails silently: what the desktop cannot show, the program shows.
    Shell().open(this, QString::fromStdString(written.path), [this] { ShowHelpWindow(this); });
}

void TFMain::FormClose() {
    // Only the files this run wrote go, and only while they are unchanged.
    pension::system::Scratch().Remove(pension::docs::HelpPageFileName);
    pension::system::Scratch().Remove(pension::docs::PrintReportFileName);
}

void TFMain::Button1Click() { close(); }

void TFMain::ComboBoxSexChange() { ApplyRule(pension::InputEvent::SexPicked); }

void TFMain::ComboBox1Change() { ApplyRule(pension::InputEvent::UntilPensionPicked); }

void TFMain::CSpinEditPensionAgeChange() {
    // A value the rules set themselves has had its rule run already.
    if (!showingRule_) ApplyRule(pension::InputEvent::PensionAgeChanged);
}

void TFMain::ComboBox2Change() { ApplyRule(pension::InputEvent::GrowthPicked); }

void TFMain::RadioButton1Click() { ApplyRule(pension::InputEvent::GuaranteedRateSelected); }

void TFMain::RadioButton2Enter() { ApplyRule(pension::InputEvent::OtherRateFocused); }

pension::InputControls TFMain::Controls() const {
    return {.Age = FMain->CSpinEditAge->value(),
            .SexItem = FMain->ComboBoxSex->currentIndex(),
            .VariantItem = FMain->ComboBoxVar->currentIndex(),
            .PensionAge = FMain->CSpinEditPensionAge->value(),
            .UntilPensionItem = FMain->ComboBox1->currentIndex(),
            .StopAge = FMain->CSpinEditPrekrVzn->value(),
            .StopAgeEnabled = FMain->CSpinEditPrekrVzn->isEnabled(),
            .SalaryThousands = FMain->CSpinEditZP->value(),
            .GrowthItem = FMain->ComboBox2->currentIndex(),
            .GrowthPercent = FMain->CSpinEditIndexZP->value(),
            .GrowthEnabled = FMain->CSpinEditIndexZP->isEnabled(),
            .GuaranteedRateChosen = FMain->RadioButton1->isChecked(),
            .RatePercent = FMain->CSpinEditRate->value(),
            .RateEnabled = FMain->CSpinEditRate->isEnabled()};
}

// The rules change only the spins' values and enabled states.
void TFMain::ApplyRule(pension::InputEvent event) {
    const pension::InputControls c = pension::ApplyRule(Controls(), event);
    const bool outer = showingRule_;
    showingRule_ = true;
    FMain->CSpinEditPrekrVzn->setEnabled(c.StopAgeEnabled);
    FMain->CSpinEditIndexZP->setEnabled(c.GrowthEnabled);
    FMain->CSpinEditRate->setEnabled(c.RateEnabled);
    FMain->CSpinEditAge->setValue(c.Age);
    FMain->CSpinEditPensionAge->setValue(c.PensionAge);
    FMain->CSpinEditPrekrVzn->setValue(c.StopAge);
    FMain->CSpinEditZP->setValue(c.SalaryThousands);
    FMain->CSpinEditIndexZP->setValue(c.GrowthPercent);
    FMain->CSpinEditRate->setValue(c.RatePercent);
    showingRule_ = outer;
}
