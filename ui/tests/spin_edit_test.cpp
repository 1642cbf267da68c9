/*
 * Checks how TCSpinEdit reacts to keys, typing, assignments and mouse clicks. A table of cases
 * gives each action a fresh control with the range 35 to 80 and compares the value, the shown text
 * and the number of valueChanged signals. A separate test shows a control and clicks its arrows,
 * which needs real geometry.
 */
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include "ui/cspin_edit.h"

namespace {

// `act` runs once `start` is already set, and `changeEvents` counts only the signals that `act`
// causes.
struct SpinCase {
    const char* name;
    int start;
    std::function<void(TCSpinEdit&)> act;
    int expected;
    int changeEvents;
};

TEST(SpinEdit, StepsClampsAndSignalsOnlyChanges) {
    const SpinCase cases[] = {
        {.name = "up key", .start = 60,
         .act = [](TCSpinEdit& s) { QTest::keyClick(&s, Qt::Key_Up); },
         .expected = 61, .changeEvents = 1},
        {.name = "down key", .start = 60,
         .act = [](TCSpinEdit& s) { QTest::keyClick(&s, Qt::Key_Down); },
         .expected = 59, .changeEvents = 1},
        {.name = "up at the maximum", .start = 80,
         .act = [](TCSpinEdit& s) { QTest::keyClick(&s, Qt::Key_Up); },
         .expected = 80, .changeEvents = 0},
        {.name = "down at the minimum", .start = 35,
         .act = [](TCSpinEdit& s) { QTest::keyClick(&s, Qt::Key_Down); },
         .expected = 35, .changeEvents = 0},
        {.name = "page keys do not jump", .start = 60,
         .act = [](TCSpinEdit& s) {
             // Up and down together would cancel out: jumps of ten would go 60, 70, 60. The
             // expected count of 0 signals is what catches them.
             QTest::keyClick(&s, Qt::Key_PageUp);
             QTest::keyClick(&s, Qt::Key_PageDown);
         },
         .expected = 60, .changeEvents = 0},
        {.name = "control does not multiply a step", .start = 60,
         .act = [](TCSpinEdit& s) { QTest::keyClick(&s, Qt::Key_Up, Qt::ControlModifier); },
         .expected = 61, .changeEvents = 1},
        {.name = "typing is ignored", .start = 60,
         .act = [](TCSpinEdit& s) { QTest::keyClicks(&s, "7"); },
         .expected = 60, .changeEvents = 0},
        {.name = "set to the shown value", .start = 60,
         .act = [](TCSpinEdit& s) { s.setValue(60); },
         .expected = 60, .changeEvents = 0},
        {.name = "set above the range", .start = 60,
         .act = [](TCSpinEdit& s) { s.setValue(95); },
         .expected = 80, .changeEvents = 1},
        {.name = "set below the range", .start = 60,
         .act = [](TCSpinEdit& s) { s.setValue(-3); },
         .expected = 35, .changeEvents = 1},
        {.name = "set clamped to the shown value", .start = 80,
         .act = [](TCSpinEdit& s) { s.setValue(81); },
         .expected = 80, .changeEvents = 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TCSpinEdit spin;
        // Set before the value, so that each start value is held against the range under test.
        spin.setRange(35, 80);
        spin.setValue(c.start);
        // Attached after the start value is set, so that setting it is not counted. Assigning 95
        // at 60 clamps to 80 and counts once, while 81 at 80 clamps to the value already there and
        // counts nothing.
        QSignalSpy changes(&spin, &QSpinBox::valueChanged);
        c.act(spin);
        EXPECT_EQ(spin.Value(), c.expected);
        EXPECT_EQ(spin.text(), QString::number(c.expected));
        EXPECT_EQ(changes.count(), c.changeEvents);
    }
}

TEST(SpinEdit, ButtonsStepByOne) {
    TCSpinEdit spin;
    spin.setRange(0, 20);
    spin.resize(98, 22);
    spin.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&spin));
    // Four pixels in from the right edge, near the top and near the bottom: at 98 by 22 these are
    // (94, 4) and (94, 18), one on each arrow.
    const QPoint up(spin.width() - 4, 4), down(spin.width() - 4, spin.height() - 4);
    QTest::mouseClick(&spin, Qt::LeftButton, {}, up);
    QTest::mouseClick(&spin, Qt::LeftButton, {}, up);
    QTest::mouseClick(&spin, Qt::LeftButton, {}, down);
    QTest::mouseClick(&spin, Qt::LeftButton, {}, down);
    // Two clicks up and three down: 0, 1, 2, 1, 0, and the last finds the minimum and stays there
    // without wrapping to 20.
    QTest::mouseClick(&spin, Qt::LeftButton, {}, down);
    EXPECT_EQ(spin.Value(), 0);
    QTest::mouseClick(&spin, Qt::LeftButton, {}, up);
    EXPECT_EQ(spin.Value(), 1);
    EXPECT_EQ(spin.minimum(), 0);
    EXPECT_EQ(spin.maximum(), 20);
    // The inner editor refuses typing, so the value changes only by steps or from code.
    EXPECT_TRUE(spin.findChild<QLineEdit*>()->isReadOnly());
}

}  // namespace
