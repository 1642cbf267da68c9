/*
 * Tests the modal window that shows the pension year by year as a table and a chart, opened from
 * the result window. A test sets the inputs and shows the result window first, since showing it
 * runs the calculation that enables the button, and then passes a check to WithProjection. The
 * check runs inside the modal loop and compares the window with what the engine and the document
 * functions give for the same inputs. What is needed after the window has closed, such as the name
 * of the printed file, is copied into a local of the test.
 */
#include <QAccessible>
#include <QClipboard>
#include <QTimer>
#include <QToolTip>

#include "docs/number_format.h"
#include "docs/projection_table.h"
#include "ui/fprojection.h"
#include "ui/projection_plot.h"
#include "ui_fixture.h"

namespace {

namespace docs = pension::docs;

// The length is passed along because a string_view need not end in a null character.
QString Text(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

class ProjectionWindow : public WindowsTest {
protected:
    // Presses "По годам" and runs `check` on the modal window it opens, then
    // closes it with Escape.
    static void WithProjection(const std::function<void(TFProjection*)>& check) {
        // click() does nothing on a disabled button, so the result window must already show a
        // valid calculation.
        WithModal<TFProjection>(FResult->BProjection, check);
    }
};

TEST_F(ProjectionWindow, ButtonNeedsACompletedCalculationAndComesLastByTab) {
    QPushButton* b = FResult->BProjection;
    // The focus order is BitBtn1, BCompare, BProjection, each directly after the one before.
    EXPECT_EQ(FResult->BCompare->nextInFocusChain(), b);
    EXPECT_EQ(FResult->BitBtn1->nextInFocusChain(), FResult->BCompare);
    const struct {
        int age;
        // Going 30, 60, 30 checks both directions: an error disables the button, and the next
        // valid calculation enables it again.
        bool enabled;
    } steps[] = {{30, true}, {60, false}, {30, true}};  // joining at the pension age is an input error
    for (const auto& step : steps) {
        FMain->CSpinEditAge->setValue(step.age);
        // The calculation runs on showing, so each turn closes the window at its end; otherwise
        // the next show() would change nothing.
        FResult->show();
        EXPECT_EQ(b->isEnabled(), step.enabled) << step.age;
        EXPECT_EQ(b->isEnabled(), FResult->BCompare->isEnabled());
        FResult->close();
    }
}

// The window shows the projection of the inputs the result window calculated:
// every age, each cell as the documents write it, the pension age marked; the
// chart draws the same figures.
TEST_F(ProjectionWindow, TableAndChartOfTheInputsShown) {
    const pension::CalcInputs in = EnterSecondExample();
    FResult->show();
    WithProjection([&](TFProjection* w) {
        const pension::Projection expected = pension::ProjectPension(in);
        const auto& rows = expected.Rows;
        const QTableWidget* t = w->TableYears;
        // A failed ASSERT leaves only this lambda; WithModal still closes the window afterwards,
        // so the test does not hang.
        ASSERT_EQ(t->rowCount(), 70);  // 30 to 99
        ASSERT_EQ(t->columnCount(), docs::ProjectionColumnCount);
        for (int c = 0; c < t->columnCount(); ++c)
            EXPECT_EQ(t->horizontalHeaderItem(c)->text(), Text(docs::ProjectionColumnTitles[std::size_t(c)]));
        // The page says and names the same.
        EXPECT_EQ(w->LabelMoney->text(), Text(docs::ProjectionNote));
        EXPECT_EQ(w->ChartYears->accessibleName(), Text(docs::ProjectionChartName));
        for (int r = 0; r < t->rowCount(); ++r)
            for (int c = 0; c < t->columnCount(); ++c)
                ASSERT_EQ(t->item(r, c)->text().toStdString(), docs::ProjectionCell(rows[std::size_t(r)], c))
                    << r << ' ' << c;
        // Rows start at the joining age of 30, so age 55 is row 25.
        const int pensionRow = 55 - 30;
        EXPECT_EQ(t->currentRow(), pensionRow);
        // The pension row is the current one without being selected; its bold type marks it
        // instead.
        EXPECT_TRUE(t->selectedItems().isEmpty());
        EXPECT_TRUE(t->item(pensionRow, 3)->font().bold());
        EXPECT_FALSE(t->item(pensionRow - 1, 3)->font().bold());
        // What a screen reader reads of the row's first cell.
        QAccessibleInterface* table = QAccessible::queryAccessibleInterface(w->TableYears);
        ASSERT_TRUE(table && table->tableInterface());
        EXPECT_EQ(table->text(QAccessible::Name), "Пенсия по годам");
        // Bold type says nothing to a screen reader, so the accessible name spells the mark out,
        // while the next age stays a bare number.
        EXPECT_EQ(table->tableInterface()->cellAt(pensionRow, 0)->text(QAccessible::Name), "55, выход на пенсию");
        EXPECT_EQ(table->tableInterface()->cellAt(pensionRow + 1, 0)->text(QAccessible::Name), "56");
        // The pension age is in view, with rows on either side.
        const QRect view = t->viewport()->rect();
        // Both rectangles are in viewport coordinates. The centre is tested, so a row cut off at
        // its edge still counts as in view.
        EXPECT_TRUE(view.contains(t->visualItemRect(t->item(pensionRow, 0)).center()));
        EXPECT_TRUE(view.contains(t->visualItemRect(t->item(pensionRow + 1, 0)).center()));
        EXPECT_TRUE(view.contains(t->visualItemRect(t->item(pensionRow - 1, 0)).center()));

        const TProjectionPlot* plot = w->ChartYears;
        ASSERT_EQ(plot->graphCount(), int(docs::ProjectionLines.size()));
        for (int g = 0; g < plot->graphCount(); ++g) {
            const QCPGraph* line = plot->graph(g);
            EXPECT_EQ(line->name(), Text(docs::ProjectionLines[std::size_t(g)].name));
            // Stops here on a wrong count, because the loop below reads points 0 to 69 by index.
            ASSERT_EQ(line->dataCount(), 70);
            for (int i = 0; i < 70; ++i) {
                const QCPGraphData& d = *line->data()->at(i);
                // QPointF compares with a small tolerance, so rounding in the last digits does not
                // matter. The member pointer in the line's description picks the field of the row
                // that this line draws.
                EXPECT_EQ(QPointF(d.key, d.value),
                          QPointF(rows[std::size_t(i)].Age, rows[std::size_t(i)].*docs::ProjectionLines[std::size_t(g)].money));
                // No point of a line may fall outside the vertical range, or the chart would cut
                // it off.
                EXPECT_TRUE(plot->yAxis->range().contains(d.value));
            }
        }
        EXPECT_EQ(plot->PensionAgeLine()->point1->coords().x(), 55);
        EXPECT_EQ(plot->xAxis->range(), QCPRange(30, 99));
    });
    FResult->close();
}

TEST_F(ProjectionWindow, PointingAtAPointNamesItsAgeAndFigures) {
    EnterSecondExample();
    FResult->show();
    WithProjection([](TFProjection* w) {
        TProjectionPlot* plot = w->ChartYears;
        const QCPGraph* employer = plot->graph(1);
        const QCPGraphData& d = *employer->data()->at(55 - 30);
        // Rounding to whole pixels puts the pointer slightly off the exact point, as a real mouse
        // would be, and the point must still be found.
        const QPoint at = employer->coordsToPixels(d.key, d.value).toPoint();
        const QString text = plot->PointText(at);
        const pension::ProjectionRow& row = w->Shown().Rows[25];
        // The first amount appears twice: what passes to the heirs equals the participant's own
        // reserve. Both amounts are written without decimals.
        const QString expected = QStringLiteral("Возраст: 55, выход на пенсию\nРезерв участника: %1 руб.\n"
                                                "Резерв от ЗХЛ: %2 руб.\nПереходит наследникам: %1 руб.")
                                     .arg(QString::fromStdString(docs::FormatFixed(row.EmployeeReserve, 0)),
                                          QString::fromStdString(docs::FormatFixed(row.EmployerReserve, 0)));
        EXPECT_EQ(text, expected);
        // The same age but near the top of the plot, so the height of the pointer has to count and
        // not only its horizontal position.
        const QPoint away(at.x(), plot->axisRect()->top() + 2);
        EXPECT_EQ(plot->PointText(away), "");
        // Hands the plot a move with no button pressed, without touching the real pointer.
        auto moveTo = [&](QPoint pos) {
            QMouseEvent move(QEvent::MouseMove, pos, plot->mapToGlobal(pos), Qt::NoButton, Qt::NoButton,
                             Qt::NoModifier);
            QApplication::sendEvent(plot, &move);
        };
        moveTo(at);
        EXPECT_TRUE(QToolTip::isVisible());
        EXPECT_EQ(QToolTip::text(), expected);
        moveTo(away);
        // Qt hides a tooltip after a short delay, so its going is waited for instead of checked at
        // once.
        EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }));
    });
    FResult->close();
}

// Ctrl+C wherever the focus is copies the whole table; "Печать" prints the
// table's page through the shell, and the page goes when the window closes.
TEST_F(ProjectionWindow, CopyPrintAndKeys) {
    const pension::CalcInputs in = EnterSecondExample();
    FResult->show();
    QString printed;
    WithProjection([&](TFProjection* w) {
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        const pension::Projection expected = pension::ProjectPension(in);
        // An item view answers Ctrl+C by itself with the current cell alone, and a button does not
        // copy at all, so the two cover different ways for the window's own copying to fail.
        for (QWidget* focus : {static_cast<QWidget*>(w->TableYears), static_cast<QWidget*>(w->ButtonClose)}) {
            // Cleared on each turn, or the text copied from the table could pass for a copy made
            // from the button.
            QGuiApplication::clipboard()->clear();
            focus->setFocus();
            QTest::keyClick(focus, Qt::Key_C, Qt::ControlModifier);
            const QString copied = QGuiApplication::clipboard()->text();
            EXPECT_EQ(copied.toStdString(), docs::ProjectionText(expected.Rows));
            EXPECT_TRUE(copied.startsWith(QStringLiteral("Возраст, лет\tЗарплата, руб./мес.\t")));
        }

        w->BPrint->click();
        ASSERT_EQ(shell.calls.size(), 1u);
        EXPECT_EQ(shell.calls[0].op, "print");
        // The owner is the projection window, not the result window beneath it.
        EXPECT_EQ(shell.calls[0].owner, w);
        EXPECT_EQ(shell.calls[0].bytes.toStdString(), docs::ProjectionReportBytes(expected));
        // Kept for the check after the window has closed, when the file must be gone. The bytes
        // could be compared here because the recording shell reads the file during the call.
        printed = shell.calls[0].file;

        // Tab runs from the table to the buttons; Enter on the table presses nothing.
        w->TableYears->setFocus();
        QTest::keyClick(w->TableYears, Qt::Key_Tab);
        EXPECT_EQ(w->focusWidget(), w->BPrint);
        QTest::keyClick(w->BPrint, Qt::Key_Tab);
        EXPECT_EQ(w->focusWidget(), w->ButtonClose);
        w->TableYears->setFocus();
        QTest::keyClick(w->TableYears, Qt::Key_Return);
        EXPECT_TRUE(w->isVisible());
        EXPECT_FALSE(w->TableYears->accessibleName().isEmpty());
        EXPECT_FALSE(w->ChartYears->accessibleName().isEmpty());
    });
    EXPECT_FALSE(QFile::exists(printed));
    EXPECT_TRUE(messages.empty());
    FResult->close();
}

}  // namespace
