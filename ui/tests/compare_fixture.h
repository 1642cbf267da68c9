#pragma once
// The comparison window opened as a user opens it, from the result window.

#include <QTimer>

#include "ui/fcompare.h"
#include "ui_fixture.h"

class ComparisonTest : public WindowsTest {
protected:
    // Presses "Сравнить варианты" and runs `check` on the modal window it opens,
    // then closes it with Escape.
    static void WithComparison(const std::function<void(TFCompare*)>& check) {
        bool seen = false;
        QTimer::singleShot(0, [&] {
            auto* window = qobject_cast<TFCompare*>(QApplication::activeModalWidget());
            ASSERT_NE(window, nullptr);
            seen = true;
            check(window);
            if (window->isVisible()) QTest::keyClick(window, Qt::Key_Escape);
            EXPECT_FALSE(window->isVisible());
            if (window->isVisible()) window->close();  // a failed check must not hang the test
        });
        FResult->BCompare->click();
        EXPECT_TRUE(seen);
    }
};
