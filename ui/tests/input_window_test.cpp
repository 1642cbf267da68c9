#include <QLabel>
#include <QRadioButton>

#include "engine/inputs.h"
#include "ui_fixture.h"

namespace {

using InputWindow = WindowsTest;

QStringList Items(const QComboBox* combo) {
    QStringList items;
    for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
    return items;
}

QStringList Names(const auto& names) {
    QStringList list;
    for (const char* name : names) list << QString::fromUtf8(name);
    return list;
}

// The layout holds the ranges, start-up values and items that the inputs module
// describes for the command line and the reports; they must not drift apart.
TEST_F(InputWindow, StartsWithTheStoredState) {
    const pension::CalcInputs start;
    struct Spin {
        TCSpinEdit* spin;
        pension::InputRange range;
        int value;
        bool enabled;
    };
    const Spin spins[] = {
        {.spin = FMain->CSpinEditAge, .range = pension::AgeRange, .value = start.Age, .enabled = true},
        {.spin = FMain->CSpinEditPensionAge, .range = pension::PensionAgeRange, .value = start.PensionAge,
         .enabled = true},
        {.spin = FMain->CSpinEditPrekrVzn, .range = pension::StopAgeRange, .value = start.StopAge,
         .enabled = false},
        {.spin = FMain->CSpinEditZP, .range = pension::SalaryRange, .value = start.SalaryThousands,
         .enabled = true},
        {.spin = FMain->CSpinEditIndexZP, .range = pension::GrowthRange, .value = start.GrowthPercent,
         .enabled = false},
        {.spin = FMain->CSpinEditRate, .range = pension::RateRange, .value = start.RatePercent,
         .enabled = false},
    };
    for (const auto& s : spins) {
        SCOPED_TRACE(s.spin->objectName().toStdString());
        EXPECT_EQ(s.spin->MinValue(), s.range.lo);
        EXPECT_EQ(s.spin->MaxValue(), s.range.hi);
        EXPECT_EQ(s.spin->Value(), s.value);
        EXPECT_EQ(s.spin->isEnabled(), s.enabled);
    }
    EXPECT_EQ(Items(FMain->ComboBoxSex), Names(pension::SexItemNames));
    EXPECT_EQ(Items(FMain->ComboBoxVar), Names(pension::VariantNames));
    EXPECT_EQ(FMain->ComboBoxVar->count(), pension::VariantRange.hi + 1);
    EXPECT_EQ(Items(FMain->ComboBox1), QStringList({"да", "нет"}));
    EXPECT_EQ(Items(FMain->ComboBox2), QStringList({"да", "нет"}));
    EXPECT_EQ(FMain->ComboBoxSex->currentIndex(), start.SexItem);
    EXPECT_EQ(FMain->ComboBoxVar->currentIndex(), start.VariantItem);
    EXPECT_EQ(FMain->ComboBox1->currentIndex(), 0);
    EXPECT_EQ(FMain->ComboBox2->currentIndex(), 1);
    EXPECT_EQ(FMain->RadioButton1->isChecked(), start.GuaranteedRateChosen);
    EXPECT_FALSE(FMain->RadioButton2->isChecked());
    EXPECT_EQ(FMain->RadioButton1->text(), "Гарантированная (4% годовых)");
    EXPECT_EQ(FMain->RadioButton2->text(), "Иная");
    EXPECT_EQ(FMain->BCalc->text(), "Размер пенсии");
    EXPECT_EQ(FMain->BHelp->text(), "Помощь");
    EXPECT_EQ(FMain->Button1->text(), "Выход");
    EXPECT_EQ(FMain->windowTitle(), "Расчет размера корпоративной пенсии (версия 1.2)");
    EXPECT_EQ(FMain->size(), QSize(608, 416));
    EXPECT_EQ(FMain->palette().color(QPalette::Window), QColor(220, 203, 137));
}

TEST_F(InputWindow, EveryInputIsNamedByItsLabel) {
    const auto labels = FMain->findChildren<QLabel*>();
    ASSERT_EQ(labels.size(), 10);
    for (const QLabel* label : labels) {
        SCOPED_TRACE(label->objectName().toStdString());
        ASSERT_NE(label->buddy(), nullptr);
        EXPECT_EQ(label->buddy()->accessibleName(), label->text());
    }
}

TEST_F(InputWindow, TabOrderFollowsTheInputsAndSkipsDisabledSpins) {
    ShowMain();
    EXPECT_EQ(QApplication::focusWidget(), FMain->CSpinEditAge);
    QStringList order;
    for (int i = 0; i < 10; ++i) {
        order << QApplication::focusWidget()->objectName();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    EXPECT_EQ(order, QStringList({"CSpinEditAge", "ComboBoxSex", "ComboBoxVar", "CSpinEditPensionAge", "ComboBox1",
                                  "CSpinEditZP", "ComboBox2", "RadioButton1", "Button1", "BHelp"}));
}

struct Expect {
    int pensionAge, stopAge;
    bool stopEnabled;
    int growth;
    bool growthEnabled;
    int rate;
    bool rateEnabled;
};

struct CouplingCase {
    const char* name;
    std::vector<std::function<void()>> actions;
    Expect expect;
};

TEST_F(InputWindow, CouplingRulesFollowTheUsersActions) {
    auto sex = [](int i) { return [i] { Pick(FMain->ComboBoxSex, i); }; };
    auto untilRetirement = [](int i) { return [i] { Pick(FMain->ComboBox1, i); }; };
    auto growth = [](int i) { return [i] { Pick(FMain->ComboBox2, i); }; };
    auto pensionAge = [](int n) { return [n] { Step(FMain->CSpinEditPensionAge, n); }; };
    auto stopAge = [](int n) { return [n] { Step(FMain->CSpinEditPrekrVzn, n); }; };
    auto growthStep = [](int n) { return [n] { Step(FMain->CSpinEditIndexZP, n); }; };
    auto rateStep = [](int n) { return [n] { Step(FMain->CSpinEditRate, n); }; };
    auto click = [](QRadioButton* (*which)()) { return [which] { QTest::mouseClick(which(), Qt::LeftButton); }; };
    auto other = +[] { return FMain->RadioButton2; };
    auto guaranteed = +[] { return FMain->RadioButton1; };

    const CouplingCase cases[] = {
        {"nothing", {}, {60, 60, false, 0, false, 10, false}},
        {"female with 'да'", {sex(1)}, {55, 55, false, 0, false, 10, false}},
        {"female with 'нет' keeps the stop age", {untilRetirement(1), stopAge(-3), sex(1)},
         {55, 57, true, 0, false, 10, false}},
        {"male overwrites the user's retirement age", {sex(1), pensionAge(10), sex(0)},
         {60, 60, false, 0, false, 10, false}},
        {"female picked twice", {sex(1), pensionAge(2), sex(1)}, {55, 55, false, 0, false, 10, false}},
        {"stepping the retirement age carries the stop age", {pensionAge(3)}, {63, 63, false, 0, false, 10, false}},
        {"'нет' enables the stop age at the retirement age", {pensionAge(2), untilRetirement(1)},
         {62, 62, true, 0, false, 10, false}},
        {"after 'нет' the retirement age moves alone", {untilRetirement(1), pensionAge(4)},
         {64, 60, true, 0, false, 10, false}},
        {"'да' again copies and disables", {untilRetirement(1), pensionAge(4), stopAge(-9), untilRetirement(0)},
         {64, 64, false, 0, false, 10, false}},
        {"retirement age stops at 80", {pensionAge(25)}, {80, 80, false, 0, false, 10, false}},
        {"retirement age stops at 35", {pensionAge(-30)}, {35, 35, false, 0, false, 10, false}},
        {"growth 'да' enables at 0", {growth(0)}, {60, 60, false, 0, true, 10, false}},
        {"growth 'нет' disables at 0", {growth(0), growthStep(7), growth(1)}, {60, 60, false, 0, false, 10, false}},
        {"growth 'да' again restarts at 0", {growth(0), growthStep(7), growth(1), growth(0)},
         {60, 60, false, 0, true, 10, false}},
        {"'Иная' enables the rate", {click(other)}, {60, 60, false, 0, false, 10, true}},
        {"guaranteed disables the rate, value kept", {click(other), rateStep(3), click(guaranteed)},
         {60, 60, false, 0, false, 13, false}},
        {"'Иная' again shows the last rate", {click(other), rateStep(-2), click(guaranteed), click(other)},
         {60, 60, false, 0, false, 8, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        ShowMain();
        for (const auto& act : c.actions) act();
        EXPECT_EQ(FMain->CSpinEditPensionAge->Value(), c.expect.pensionAge);
        EXPECT_EQ(FMain->CSpinEditPrekrVzn->Value(), c.expect.stopAge);
        EXPECT_EQ(FMain->CSpinEditPrekrVzn->isEnabled(), c.expect.stopEnabled);
        EXPECT_EQ(FMain->CSpinEditIndexZP->Value(), c.expect.growth);
        EXPECT_EQ(FMain->CSpinEditIndexZP->isEnabled(), c.expect.growthEnabled);
        EXPECT_EQ(FMain->CSpinEditRate->Value(), c.expect.rate);
        EXPECT_EQ(FMain->CSpinEditRate->isEnabled(), c.expect.rateEnabled);
    }
}

TEST_F(InputWindow, ArrowKeyOntoOtherRateEnablesTheSpin) {
    ShowMain();
    FMain->RadioButton1->setFocus();
    QTest::keyClick(FMain->RadioButton1, Qt::Key_Right);
    EXPECT_TRUE(FMain->RadioButton2->isChecked());
    EXPECT_TRUE(FMain->CSpinEditRate->isEnabled());
    QTest::keyClick(FMain->RadioButton2, Qt::Key_Left);
    EXPECT_TRUE(FMain->RadioButton1->isChecked());
    EXPECT_FALSE(FMain->CSpinEditRate->isEnabled());
}

TEST_F(InputWindow, HelpWritesThePageAndOpensIt) {
    FMain->BHelp->click();
    FMain->BHelp->click();
    ASSERT_EQ(shell.calls.size(), 2u);
    for (const auto& call : shell.calls) {
        EXPECT_EQ(call.op, "open");
        EXPECT_EQ(call.owner, FMain);
        EXPECT_EQ(call.file, "phelp.html");
        EXPECT_EQ(call.bytes.toStdString(), pension::docs::HelpPageBytes());
    }
    EXPECT_TRUE(messages.empty());
}

TEST_F(InputWindow, ClosingDeletesBothDocumentsButNoDirectory) {
    FMain->BHelp->click();
    QFile print("pprint.html");
    ASSERT_TRUE(print.open(QIODevice::WriteOnly));
    print.close();
    FMain->Button1->click();
    EXPECT_FALSE(QFile::exists("phelp.html"));
    EXPECT_FALSE(QFile::exists("pprint.html"));

    ASSERT_TRUE(QDir().mkdir("phelp.html"));
    ASSERT_TRUE(QDir().mkdir("pprint.html"));
    FMain->close();
    EXPECT_TRUE(QFileInfo("phelp.html").isDir());
    EXPECT_TRUE(QFileInfo("pprint.html").isDir());
    QDir().rmdir("phelp.html");
    QDir().rmdir("pprint.html");
    EXPECT_TRUE(messages.empty());
}

TEST_F(InputWindow, HelpThatCannotBeWrittenIsReportedAndNotOpened) {
    ASSERT_TRUE(QDir().mkdir("phelp.html"));
    FMain->BHelp->click();
    QDir().rmdir("phelp.html");
    EXPECT_TRUE(shell.calls.empty());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].caption, "НПФ \"Тимпаро\"");
    EXPECT_FALSE(messages[0].text.isEmpty());
}

}  // namespace
