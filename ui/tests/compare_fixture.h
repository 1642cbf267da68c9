#pragma once
// The comparison window opened as a user opens it, from the result window.

#include "ui/fcompare.h"
#include "ui_fixture.h"

class ComparisonTest : public WindowsTest {
protected:
    // Presses "Сравнить варианты" and runs `check` on the modal window it opens,
    // then closes it with Escape.
    static void WithComparison(const std::function<void(TFCompare*)>& check) {
        WithModal<TFCompare>(FResult->BCompare, check);
    }
};
