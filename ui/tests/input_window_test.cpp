/*
 * Drives the input window with simulated clicks, keys and wheel turns, then checks the values,
 * enabled states, files and messages that result. The tests run on a shared fixture, aliased to
 * InputWindow, which supplies the windows, a list of recorded shell calls and the messages shown
 * to the user. A help request therefore ends as an entry in shell.calls, and a test plays the
 * desktop's refusal by running that entry's failed callback itself. The help tests also write to
 * the working directory, so they put down and remove files and directories there.
 */
#include <QLabel>
#include <QRadioButton>
#include <QTimer>
#include <QWheelEvent>

#include "engine/inputs.h"
#include "ui_fixture.h"

namespace {

using InputWindow = WindowsTest;

// Reads the texts in index order, so comparing two lists checks the order of the items as well as
// their wording.
QStringList Items(const QComboBox* combo) {
    QStringList items;
    for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
    return items;
}

// Accepts any range of C strings. They are decoded as UTF-8 because the item names are compared
// with Cyrillic text in the window.
QStringList Names(const auto& names) {
    QStringList list;
    for (const char* name : names) list << QString::fromUtf8(name);
    return list;
}

// The layout holds the ranges, start-up values and items that the inputs module
// describes for the command line and the reports; they must not drift apart.
TEST_F(InputWindow, StartsWithTheStoredState) {
    // A default-constructed CalcInputs is the expected state: its member defaults are what the
    // untouched window has to show.
    const pension::CalcInputs start;
    struct Spin {
        TCSpinEdit* spin;
        pension::InputRange range;
        int value;
        bool enabled;
    };
    // The three disabled spins are the ones that a coupled control switches on: the stop age by
    // ComboBox1, the growth by ComboBox2 and the rate by the radio buttons.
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
        EXPECT_EQ(s.spin->minimum(), s.range.lo);
        EXPECT_EQ(s.spin->maximum(), s.range.hi);
        EXPECT_EQ(s.spin->Value(), s.value);
        EXPECT_EQ(s.spin->isEnabled(), s.enabled);
    }
    EXPECT_EQ(Items(FMain->ComboBoxSex), Names(pension::SexItemNames));
    EXPECT_EQ(Items(FMain->ComboBoxVar), Names(pension::VariantNames));
    // List indices start at 0, so a highest variant index of 3, say, needs 4 items.
    EXPECT_EQ(FMain->ComboBoxVar->count(), pension::VariantRange.hi + 1);
    EXPECT_EQ(Items(FMain->ComboBox1), QStringList({"да", "нет"}));
    EXPECT_EQ(Items(FMain->ComboBox2), QStringList({"да", "нет"}));
    EXPECT_EQ(FMain->ComboBoxSex->currentIndex(), start.SexItem);
    EXPECT_EQ(FMain->ComboBoxVar->currentIndex(), start.VariantItem);
    // These two start on opposite items: ComboBox1 on "да", which keeps the stop age tied to the
    // retirement age, and ComboBox2 on "нет", which keeps the growth at 0. Both leave their spin
    // disabled.
    EXPECT_EQ(FMain->ComboBox1->currentIndex(), 0);
    EXPECT_EQ(FMain->ComboBox2->currentIndex(), 1);
    EXPECT_EQ(FMain->RadioButton1->isChecked(), start.GuaranteedRateChosen);
    EXPECT_FALSE(FMain->RadioButton2->isChecked());
    EXPECT_EQ(FMain->palette().color(QPalette::Window), QColor(220, 203, 137));
}

TEST_F(InputWindow, EveryInputIsNamedByItsLabel) {
    QList<QLabel*> labels;  // the windows opened from this one are its children too
    for (QLabel* label : FMain->findChildren<QLabel*>())
        if (label->window() == FMain) labels.append(label);
    // Without a fixed count the loop below would pass on an empty list. Ten equals the six spins
    // plus the four lists.
    ASSERT_EQ(labels.size(), 10);
    for (const QLabel* label : labels) {
        SCOPED_TRACE(label->objectName().toStdString());
        ASSERT_NE(label->buddy(), nullptr);
        EXPECT_EQ(label->buddy()->accessibleName(), label->text());
    }
}

// Each name is recorded before Tab is pressed, so ten rounds give the starting control and the
// nine after it; where the tenth Tab lands is not checked. RadioButton2 is missing from the order
// because Qt lets Tab stop only at the checked button of an exclusive group.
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

// What the coupled controls show; the defaults are the start-up state.
struct Expect {
    // Both ages start at 60, the value that picking sex item 0 also sets; item 1 sets 55. A case
    // names only the fields that end up different, or those it wants to stress.
    int pensionAge = 60, stopAge = 60;
    bool stopEnabled = false;
    int growth = 0;
    bool growthEnabled = false;
    int rate = 10;
    bool rateEnabled = false;
};

// One row of the table: the actions run in order on a freshly set up window, and expect describes
// the state after the last one. An empty action list checks the start-up state itself.
struct CouplingCase {
    const char* name;
    std::vector<std::function<void()>> actions;
    Expect expect;
};

TEST_F(InputWindow, CouplingRulesFollowTheUsersActions) {
    // These helpers do nothing yet: each returns a closure that holds only its number and reads
    // FMain when it runs. The table is built before the loop sets the windows up again, so a
    // widget pointer captured here could be stale by then.
    auto sex = [](int i) { return [i] { Pick(FMain->ComboBoxSex, i); }; };
    auto untilRetirement = [](int i) { return [i] { Pick(FMain->ComboBox1, i); }; };
    auto growth = [](int i) { return [i] { Pick(FMain->ComboBox2, i); }; };
    auto pensionAge = [](int n) { return [n] { Step(FMain->CSpinEditPensionAge, n); }; };
    auto stopAge = [](int n) { return [n] { Step(FMain->CSpinEditPrekrVzn, n); }; };
    auto growthStep = [](int n) { return [n] { Step(FMain->CSpinEditIndexZP, n); }; };
    auto rateStep = [](int n) { return [n] { Step(FMain->CSpinEditRate, n); }; };
    auto click = [](QRadioButton* (*which)()) { return [which] { QTest::mouseClick(which(), Qt::LeftButton); }; };
    // The unary plus turns a lambda without captures into the plain function pointer that click
    // takes. The button is looked up only when the action runs, as with the helpers above.
    auto other = +[] { return FMain->RadioButton2; };
    auto guaranteed = +[] { return FMain->RadioButton1; };

    // Some rows traced: with "нет" the stop age steps from 60 to 57 and stays there when the sex
    // change sets the retirement age to 55. Steps of 25 and -30 from 60 would give 85 and 30, and
    // are held at 80 and 35. In the "'да' again" row the stop age has gone down to 51 before it is
    // overwritten with 64. The rate, unlike the growth, survives being disabled: 10 + 3 stays 13.
    const CouplingCase cases[] = {
        {"nothing", {}, {}},
        {"female with 'да'", {sex(1)}, {.pensionAge = 55, .stopAge = 55}},
        {"female with 'нет' keeps the stop age", {untilRetirement(1), stopAge(-3), sex(1)},
         {.pensionAge = 55, .stopAge = 57, .stopEnabled = true}},
        {"male overwrites the user's retirement age", {sex(1), pensionAge(10), sex(0)},
         {.pensionAge = 60, .stopAge = 60}},
        {"female picked twice", {sex(1), pensionAge(2), sex(1)}, {.pensionAge = 55, .stopAge = 55}},
        {"stepping the retirement age carries the stop age", {pensionAge(3)}, {.pensionAge = 63, .stopAge = 63}},
        {"'нет' enables the stop age at the retirement age", {pensionAge(2), untilRetirement(1)},
         {.pensionAge = 62, .stopAge = 62, .stopEnabled = true}},
        {"after 'нет' the retirement age moves alone", {untilRetirement(1), pensionAge(4)},
         {.pensionAge = 64, .stopAge = 60, .stopEnabled = true}},
        {"'да' again copies and disables", {untilRetirement(1), pensionAge(4), stopAge(-9), untilRetirement(0)},
         {.pensionAge = 64, .stopAge = 64}},
        {"retirement age stops at 80", {pensionAge(25)}, {.pensionAge = 80, .stopAge = 80}},
        {"retirement age stops at 35", {pensionAge(-30)}, {.pensionAge = 35, .stopAge = 35}},
        {"growth 'да' enables at 0", {growth(0)}, {.growth = 0, .growthEnabled = true}},
        {"growth 'нет' disables at 0", {growth(0), growthStep(7), growth(1)},
         {.growth = 0, .growthEnabled = false}},
        {"growth 'да' again restarts at 0", {growth(0), growthStep(7), growth(1), growth(0)},
         {.growthEnabled = true}},
        {"'Иная' enables the rate", {click(other)}, {.rate = 10, .rateEnabled = true}},
        {"guaranteed disables the rate, value kept", {click(other), rateStep(3), click(guaranteed)},
         {.rate = 13}},
        {"'Иная' again shows the last rate", {click(other), rateStep(-2), click(guaranteed), click(other)},
         {.rate = 8, .rateEnabled = true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // GoogleTest has already called SetUp for the test and will call TearDown after it. Taking
        // down first and setting up second keeps the pairs balanced and stops one case's values
        // leaking into the next.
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

// Reaches the same rule as the mouse clicks in the table, but by keyboard: an arrow key in a radio
// group moves the focus and the check mark together.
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

// The second click finds the page that the first one wrote. It has to count as the program's own
// file and keep its plain name, not be taken for a user's file and diverted to a private folder.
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

TEST_F(InputWindow, ClosingDeletesOnlyTheDocumentsThisRunWrote) {
    FMain->BHelp->click();
    ASSERT_TRUE(QFile::exists("phelp.html"));
    // Button1 closes the window, and closing is what removes the page.
    FMain->Button1->click();
    EXPECT_FALSE(QFile::exists("phelp.html"));

    // The user's own files of those names, or directories, stay as they were.
    PutFile("phelp.html", "user's own help");
    ASSERT_TRUE(QDir().mkdir("pprint.html"));
    // The user's file now holds the page's name, so this click has to leave it alone, and so does
    // the close that follows.
    FMain->BHelp->click();
    FMain->close();
    EXPECT_EQ(FileBytes("phelp.html"), "user's own help");
    EXPECT_TRUE(QFileInfo("pprint.html").isDir());
    // Closing is expected to leave both in place, so the test clears away what it put there.
    QFile::remove("phelp.html");
    QDir().rmdir("pprint.html");
    EXPECT_TRUE(messages.empty());
}

TEST_F(InputWindow, HelpBesideTheUsersOwnPageGoesToAPrivateFolder) {
    PutFile("phelp.html", "user's own help");
    FMain->BHelp->click();
    ASSERT_EQ(shell.calls.size(), 1u);
    // The path is kept because it is needed again after the window closes, first to see that the
    // page is gone and then to block that same place.
    const QString page = shell.calls[0].file;
    EXPECT_TRUE(InPrivateFolder(page)) << page.toStdString();
    EXPECT_EQ(QFileInfo(page).fileName(), "phelp.html");
    EXPECT_EQ(shell.calls[0].bytes.toStdString(), pension::docs::HelpPageBytes());
    FMain->close();
    EXPECT_FALSE(QFile::exists(page));
    EXPECT_EQ(FileBytes("phelp.html"), "user's own help");
    EXPECT_TRUE(messages.empty());

    // Where no copy can be written at all, the user is told and nothing is opened.
    ASSERT_TRUE(QDir().mkdir(page));
    // Both places are now taken: the working directory by the user's file, the private folder by a
    // directory with the page's name.
    FMain->BHelp->click();
    QDir().rmdir(page);
    QFile::remove("phelp.html");
    // The one call left from the first click shows that the failed write never reached the shell.
    EXPECT_EQ(shell.calls.size(), 1u);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].caption, "НПФ \"Тимпаро\"");
    EXPECT_FALSE(messages[0].text.isEmpty());
}

TEST_F(InputWindow, HelpTheDesktopCannotShowOpensInTheProgramsOwnWindow) {
    ShowMain();
    FMain->BHelp->click();
    ASSERT_EQ(shell.calls.size(), 1u);
    ASSERT_TRUE(shell.calls[0].failed);
    // Running the callback by hand plays the part of a desktop that could not open the page. The
    // assertion before it ends the test if no callback was handed over.
    shell.calls[0].failed();
    auto* help = FMain->findChild<TFHelp*>();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    EXPECT_EQ(help->windowTitle(), "Помощь");
    EXPECT_EQ(help->windowModality(), Qt::WindowModal);
    EXPECT_EQ(help->parentWidget(), FMain);
    EXPECT_EQ(help->BClose->text(), "Закрыть");
    EXPECT_EQ(help->Browser->font(), FMain->font());  // in the input window's face
    // Decoded from Windows-1251: the Cyrillic reads as it should.
    EXPECT_TRUE(help->Browser->toPlainText().contains("Приложение. О вариантах пенсионной схемы"));

    // Return must not act as a press of the close button while the text has the focus; Escape does
    // close the window.
    QTest::keyClick(help->Browser, Qt::Key_Return);
    EXPECT_TRUE(help->isVisible());
    QTest::keyClick(help->Browser, Qt::Key_Escape);
    EXPECT_FALSE(help->isVisible());
    // A second failure has to show the hidden window again, not build another: the child count
    // stays at 1 and the old pointer becomes visible.
    shell.calls[0].failed();
    EXPECT_EQ(FMain->findChildren<TFHelp*>().size(), 1);
    EXPECT_TRUE(help->isVisible());
    help->BClose->click();
    EXPECT_FALSE(help->isVisible());
    EXPECT_TRUE(messages.empty());
}

TEST_F(InputWindow, EnterPressesOnlyTheFocusedButtonAndEscapeNone) {
    ShowMain();
    ShowCounter results(FResult);
    // The spins that are disabled at start-up are left out, since a disabled widget cannot take
    // the focus.
    const std::vector<QWidget*> inputs = {FMain->CSpinEditAge, FMain->ComboBoxSex, FMain->ComboBoxVar,
                                          FMain->CSpinEditPensionAge, FMain->ComboBox1, FMain->CSpinEditZP,
                                          FMain->ComboBox2, FMain->RadioButton1};
    for (QWidget* input : inputs) {
        SCOPED_TRACE(input->objectName().toStdString());
        input->setFocus();
        QTest::keyClick(input, Qt::Key_Return);
        // Qt reports the keypad's Enter as a different key from Return, so each is tried
        // separately.
        QTest::keyClick(input, Qt::Key_Enter, Qt::KeypadModifier);
        QTest::keyClick(input, Qt::Key_Escape);
        EXPECT_EQ(results.shown, 0);
        EXPECT_TRUE(FMain->isVisible());
    }
    EXPECT_TRUE(shell.calls.empty());

    FMain->BCalc->setFocus();
    // Escape comes first so that the count of 1 after Return also shows that Escape added nothing.
    QTest::keyClick(FMain->BCalc, Qt::Key_Escape);
    QTest::keyClick(FMain->BCalc, Qt::Key_Return);
    EXPECT_EQ(results.shown, 1);
    QTest::keyClick(FMain->BCalc, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(results.shown, 2);
    FMain->BHelp->setFocus();
    QTest::keyClick(FMain->BHelp, Qt::Key_Return);
    EXPECT_EQ(shell.calls.size(), 1u);
    // Button1 comes last because it closes the window that the earlier steps need.
    FMain->Button1->setFocus();
    QTest::keyClick(FMain->Button1, Qt::Key_Return);
    EXPECT_FALSE(FMain->isVisible());
}

// Qt counts wheel rotation in eighths of a degree, and a usual notch of 15 degrees makes 120, so 3
// notches send 360. sendEvent delivers the event before it returns, so callers can check the
// result at once.
void Wheel(QWidget* target, int notches) {
    QWheelEvent wheel(QPointF(target->rect().center()), QPointF(target->mapToGlobal(target->rect().center())),
                      QPoint(), QPoint(0, 120 * notches), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &wheel);
}

TEST_F(InputWindow, WheelChangesNoSpinAndOnlyAFocusedList) {
    ShowMain();
    Pick(FMain->ComboBox1, 1);  // every spin enabled
    Pick(FMain->ComboBox2, 0);
    QTest::mouseClick(FMain->RadioButton2, Qt::LeftButton);
    // With the focus on a button, none of the inputs in the loop has it when the wheel turns over
    // them.
    FMain->BCalc->setFocus();
    const auto spins = FMain->findChildren<TCSpinEdit*>();
    const auto lists = FMain->findChildren<QComboBox*>();
    // The counts make sure that the loop below really covers the inputs and does not pass on empty
    // lists.
    ASSERT_EQ(spins.size(), 6);
    ASSERT_EQ(lists.size(), 4);
    // Takes the values of all the spins and lists together, so a change that a coupling rule makes
    // in some other control shows up too.
    auto state = [&] {
        QList<int> values;
        for (auto* spin : spins) values << spin->value();
        for (auto* list : lists) values << list->currentIndex();
        return values;
    };
    const auto before = state();
    QList<QWidget*> inputs(spins.begin(), spins.end());
    inputs += QList<QWidget*>(lists.begin(), lists.end());
    for (QWidget* input : inputs) {
        SCOPED_TRACE(input->objectName().toStdString());
        // The wheel never gives the focus (Qt would before any filter sees it).
        EXPECT_EQ(input->focusPolicy(), Qt::StrongFocus);
        Wheel(input, 3);
        Wheel(input, -3);
        EXPECT_EQ(state(), before);
    }
    EXPECT_TRUE(FMain->BCalc->hasFocus());

    // Even with the focus a spin ignores the wheel: two notches leave the retirement age at 60.
    FMain->CSpinEditPensionAge->setFocus();
    Wheel(FMain->CSpinEditPensionAge, 2);
    EXPECT_EQ(FMain->CSpinEditPensionAge->value(), 60);

    // A focused list takes the pick, and its coupling rule runs.
    Pick(FMain->ComboBox1, 0);
    FMain->ComboBoxSex->setFocus();
    // A negative turn moves down the list, from item 0 to item 1, which sets the retirement age to
    // 55. The stop age follows from 60 to 55 only because ComboBox1 was put back on "да" just
    // before.
    Wheel(FMain->ComboBoxSex, -1);
    EXPECT_EQ(FMain->ComboBoxSex->currentIndex(), 1);
    EXPECT_EQ(FMain->CSpinEditPensionAge->value(), 55);
    EXPECT_EQ(FMain->CSpinEditPrekrVzn->value(), 55);
}

}  // namespace
