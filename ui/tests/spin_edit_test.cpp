#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include "ui/cspin_edit.h"

namespace {

struct SpinCase {
    const char* name;
    int start;
    std::function<void(TCSpinEdit&)> act;
    int expected;
    int changeEvents;
};

TEST(SpinEdit, StepsClampsAndSignalsOnlyChanges) {
    const SpinCase cases[] = {
        {"up key", 60, [](TCSpinEdit& s) { QTest::keyClick(&s, Qt::Key_Up); }, 61, 1},
        {"down key", 60, [](TCSpinEdit& s) { QTest::keyClick(&s, Qt::Key_Down); }, 59, 1},
        {"up at the maximum", 80, [](TCSpinEdit& s) { QTest::keyClick(&s, Qt::Key_Up); }, 80, 0},
        {"down at the minimum", 35, [](TCSpinEdit& s) { QTest::keyClick(&s, Qt::Key_Down); }, 35, 0},
        {"page keys do not jump", 60,
         [](TCSpinEdit& s) {
             QTest::keyClick(&s, Qt::Key_PageUp);
             QTest::keyClick(&s, Qt::Key_PageDown);
         },
         60, 0},
        {"control does not multiply a step", 60, [](TCSpinEdit& s) { QTest::keyClick(&s, Qt::Key_Up, Qt::ControlModifier); },
         61, 1},
        {"typing is ignored", 60, [](TCSpinEdit& s) { QTest::keyClicks(&s, "7"); }, 60, 0},
        {"set to the shown value", 60, [](TCSpinEdit& s) { s.SetValue(60); }, 60, 0},
        {"set above the range", 60, [](TCSpinEdit& s) { s.SetValue(95); }, 80, 1},
        {"set below the range", 60, [](TCSpinEdit& s) { s.SetValue(-3); }, 35, 1},
        {"set clamped to the shown value", 80, [](TCSpinEdit& s) { s.SetValue(81); }, 80, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TCSpinEdit spin;
        spin.setRange(35, 80);
        spin.SetValue(c.start);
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
    const QPoint up(spin.width() - 4, 4), down(spin.width() - 4, spin.height() - 4);
    QTest::mouseClick(&spin, Qt::LeftButton, {}, up);
    QTest::mouseClick(&spin, Qt::LeftButton, {}, up);
    QTest::mouseClick(&spin, Qt::LeftButton, {}, down);
    QTest::mouseClick(&spin, Qt::LeftButton, {}, down);
    QTest::mouseClick(&spin, Qt::LeftButton, {}, down);
    EXPECT_EQ(spin.Value(), 0);
    QTest::mouseClick(&spin, Qt::LeftButton, {}, up);
    EXPECT_EQ(spin.Value(), 1);
    EXPECT_EQ(spin.MinValue(), 0);
    EXPECT_EQ(spin.MaxValue(), 20);
    EXPECT_TRUE(spin.findChild<QLineEdit*>()->isReadOnly());
}

}  // namespace
