/*
 * Drives the comparison window through its real widgets and holds every figure it shows against
 * calculations run on their own. A test enters inputs, shows the result window and hands
 * WithComparison a lambda that receives the open comparison window. The expected values come from
 * Separate, which runs one variant at a time, and are turned to text by the same formatter the
 * documents use, so cells are compared as strings. ExpectSweep does this for a chart and its table
 * together, while Shown flattens the window into a list so that two states can be compared whole.
 * The inputs must be entered before the result window is shown.
 */
#include <QAccessible>
#include <QTimer>
#include <QToolTip>
#include <cstring>

#include "docs/number_format.h"
#include "ui/fcompare.h"
#include "ui/record.h"
#include "ui/sweep_plot.h"
#include "compare_fixture.h"

namespace {

using pension::CalcInputs;
using pension::TCalcRecord;

// Takes the inputs by value, so setting the variant leaves the caller's copy alone and one set of
// inputs can serve all four variants. The outcome check does not stop the test: after a failure
// the record is still returned, and the comparisons that follow may fail too.
TCalcRecord Separate(CalcInputs in, int variant) {
    in.VariantItem = variant;
    const worked::Calculation c = worked::Run(in);
    EXPECT_EQ(c.outcome, pension::CalcOutcome::Calculated);
    return c.record;
}

// Rounds through FormatFixed rather than QString::number, so that expected cells are formatted
// just as in the documents.
QString Whole(double v) { return QString::fromStdString(pension::docs::FormatFixed(v, 0)); }
QString Tenth(double v) { return QString::fromStdString(pension::docs::FormatFixed(v, 1)); }

// Needs a header item in every column, since a missing one would be dereferenced as null.
QStringList Headers(const QTableWidget* table) {
    QStringList titles;
    for (int c = 0; c < table->columnCount(); ++c) titles << table->horizontalHeaderItem(c)->text();
    return titles;
}

// A cell without an item reads as an empty string, so a missing figure fails the comparison
// instead of crashing the test.
QString Text(const QTableWidget* table, int row, int column) {
    const QTableWidgetItem* item = table->item(row, column);
    return item ? item->text() : QString();
}

// Every text and point the window shows, to compare two states of it.
QStringList Shown(const TFCompare* w) {
    // Row and column order is fixed, so two lists are equal only if the same text stands in the
    // same place. Tables come first, then axis titles and points.
    QStringList shown;
    for (const QTableWidget* t : {w->TableVariants, w->TablePensionAge, w->TableRate}) {
        shown << Headers(t);
        for (int r = 0; r < t->rowCount(); ++r)
            for (int c = 0; c < t->columnCount(); ++c) shown << Text(t, r, c);
    }
    for (const TSweepPlot* plot : {w->ChartPensionAge, w->ChartRate}) {
        shown << plot->xAxis->label() << plot->yAxis->label();
        // Goes by graphCount, so the marker's single point is recorded along with the four
        // variants' lines. Values are written with 17 significant digits, enough to tell any two
        // doubles apart, so even a change in the last bit shows up.
        for (int g = 0; g < plot->graphCount(); ++g)
            for (const QCPGraphData& p : *plot->graph(g)->data())
                shown << QString::number(p.key) + ' ' + QString::number(p.value, 'g', 17);
    }
    return shown;
}

// ExpectSweep is given one pair per expected point: the argument on the x axis and the full inputs
// to calculate there. Its ASSERT checks leave only ExpectSweep itself, so the calling lambda goes
// on with the next sweep.
class CompareWindow : public ComparisonTest {
protected:
    // Every figure of a sweep's chart and table against separate calculations.
    static void ExpectSweep(const TSweepPlot* plot, const QTableWidget* table, const QString& axisTitle,
                            const std::vector<std::pair<int, CalcInputs>>& points, int chosenX,
                            int chosenVariant, bool logarithmic) {
        EXPECT_EQ(table->horizontalHeaderItem(0)->text(), axisTitle);
        // Graphs 0 to 3 are the variants in the order of VariantNames, and graph 4 is the marker
        // of the current choice. The count is asserted because the code below indexes graphs up to
        // 4.
        ASSERT_EQ(plot->graphCount(), 5);
        EXPECT_EQ(plot->xAxis->label(), axisTitle);
        // On one line or, on a small screen, two.
        EXPECT_EQ(QString(plot->yAxis->label()).replace('\n', ' '),
                  logarithmic ? "Общая пенсия, руб., логарифмическая шкала" : "Общая пенсия, руб.");
        EXPECT_EQ(plot->yAxis->scaleType(), logarithmic ? QCPAxis::stLogarithmic : QCPAxis::stLinear);
        // One row for each point, in the same order, so that index i below serves the list, the
        // table and the graph alike.
        ASSERT_EQ(table->rowCount(), int(points.size()));
        for (int v = 0; v < 4; ++v) {
            const QCPGraph* line = plot->graph(v);
            EXPECT_EQ(line->name(), QString::fromUtf8(pension::VariantNames[v]));
            EXPECT_EQ(line->pen().color(), VariantColour(v));
            // Asserted, since at(i) below must not run past the graph's data.
            ASSERT_EQ(line->dataCount(), int(points.size()));
            for (std::size_t i = 0; i < points.size(); ++i) {
                const double total = pension::TotalPension(Separate(points[i].second, v));
                const QCPGraphData& d = *line->data()->at(int(i));
                // The chart holds the unrounded pension, while the table cell below holds the same
                // total rounded to whole roubles. QPointF's == allows for a tiny floating-point
                // difference.
                EXPECT_EQ(QPointF(d.key, d.value), QPointF(points[i].first, total)) << v << ' ' << i;
                EXPECT_EQ(Text(table, int(i), 0), QString::number(points[i].first));
                // Column 0 holds the argument, so variant v stands in column v + 1.
                EXPECT_EQ(Text(table, int(i), v + 1), Whole(total));
                // Every point is drawn inside the axes.
                EXPECT_TRUE(plot->xAxis->range().contains(d.key));
                EXPECT_TRUE(plot->yAxis->range().contains(d.value));
            }
        }
        const QCPGraph* marker = plot->graph(4);
        ASSERT_EQ(marker->dataCount(), 1);
        EXPECT_EQ(marker->data()->at(0)->key, chosenX);
        EXPECT_EQ(marker->lineStyle(), QCPGraph::lsNone);
        // The marker is filled with the chosen variant's colour (looked at beside its
        // centre, where an axis' tick mark may cross it).
        const QImage painted = const_cast<TSweepPlot*>(plot)->toPixmap().toImage();
        // With its default arguments toPixmap renders at the plot's own size and a scale of 1, so
        // the widget coordinates given by coordsToPixels also index the image.
        const QPointF at = marker->coordsToPixels(marker->data()->at(0)->key, marker->data()->at(0)->value);
        EXPECT_EQ(painted.pixelColor(at.toPoint() + QPoint(-3, -2)), VariantColour(chosenVariant));
        // The chosen line is compared with the next variant's, wrapping round at the end: for
        // variant 3 the neighbour is (3 + 1) % 4 = 0.
        EXPECT_GT(plot->graph(chosenVariant)->pen().widthF(),
                  plot->graph((chosenVariant + 1) % 4)->pen().widthF());
        // The table's current cell must mark the same choice as the chart's marker: the row of the
        // chosen argument and the column of the chosen variant.
        EXPECT_EQ(Text(table, table->currentRow(), 0), QString::number(chosenX));
        EXPECT_EQ(table->currentColumn(), chosenVariant + 1);
    }
};

// The focus chain is checked as Close, then Print, then Compare. The button's state is read after
// each show, and the window is closed before the age changes, so the last step also proves that a
// disabled button is enabled again.
TEST_F(CompareWindow, ButtonBesidePrintIsLastAndNeedsACompletedCalculation) {
    QPushButton* b = FResult->BCompare;
    EXPECT_EQ(FResult->BitBtn1->nextInFocusChain(), b);
    EXPECT_EQ(FResult->ButtonClose->nextInFocusChain(), FResult->BitBtn1);

    FResult->show();
    EXPECT_TRUE(b->isEnabled());
    FResult->close();
    FMain->CSpinEditAge->setValue(60);  // joining at the pension age
    FResult->show();
    EXPECT_FALSE(b->isEnabled());
    FResult->close();
    FMain->CSpinEditAge->setValue(30);
    FResult->show();
    EXPECT_TRUE(b->isEnabled());
}

// The expected cells are built from the records' fields, column by column, and a few are then
// pinned to literal numbers. The literals catch an error that the window and the separate
// calculation would share.
TEST_F(CompareWindow, TableOfTheFourVariantsEqualsSeparateCalculations) {
    const CalcInputs in = EnterSecondExample();
    FResult->show();
    WithComparison([&](TFCompare* w) {
        EXPECT_EQ(w->windowTitle(), "Сравнение вариантов пенсионной схемы");
        EXPECT_TRUE(w->isModal());
        EXPECT_EQ(w->parentWidget(), FResult);
        EXPECT_LE(w->width(), 1000);
        EXPECT_LE(w->height(), 720);
        const QTableWidget* t = w->TableVariants;
        QStringList titles;
        for (const auto& c : pension::docs::ComparisonColumns)
            titles << QString::fromStdString(pension::docs::ColumnTitle(c, false));
        EXPECT_EQ(Headers(t), titles);
        ASSERT_EQ(t->rowCount(), 4);
        for (int v = 0; v < 4; ++v) {
            SCOPED_TRACE(v);
            const TCalcRecord r = Separate(in, v);
            // The salary of the last contribution year. The first year's salary has not grown yet,
            // so growth applies one time fewer than there are years: joining at 30 and stopping at
            // 55 gives 25 years and an exponent of 24. Column 7 is the total pension as a
            // percentage of this salary.
            const double lastSalary = r.Salary * std::pow(1.0 + r.SalaryGrowth, r.StopAge - r.Age - 1);
            EXPECT_EQ(Text(t, v, 0), QString::fromUtf8(pension::VariantNames[v]));
            EXPECT_EQ(Text(t, v, 1), Tenth(r.EmployeeTariff));
            EXPECT_EQ(Text(t, v, 2), Whole(r.EmployeeContribution));
            EXPECT_EQ(Text(t, v, 3), Whole(pension::EmployeePension(r)));
            EXPECT_EQ(Text(t, v, 4), Whole(pension::EmployerPension(r)));
            EXPECT_EQ(Text(t, v, 5), Whole(pension::TotalPension(r)));
            EXPECT_EQ(Text(t, v, 6), Whole(r.PensionGuaranteed));
            EXPECT_EQ(Text(t, v, 7), Tenth(pension::TotalPension(r) / lastSalary * 100));
            // Only the savings principle leaves the employee's reserve to heirs.
            EXPECT_EQ(Text(t, v, 8), v == 1 || v == 2 ? Whole(r.EmployeeReserve) : "0");
        }
        EXPECT_EQ(Text(t, 2, 5), "36065");
        EXPECT_EQ(Text(t, 2, 6), "16900");
        // The chosen variant's whole row is current and selected.
        EXPECT_EQ(t->currentRow(), 2);
        // selectedRows lists only rows selected in every column. The nine selected cells below are
        // that one row across columns 0 to 8, so nothing else is selected.
        const auto selected = t->selectionModel()->selectedRows();
        ASSERT_EQ(selected.size(), 1);
        EXPECT_EQ(selected[0].row(), 2);
        EXPECT_EQ(t->selectionModel()->selectedIndexes().size(), 9);
    });
}

// Builds the expected points of both sweeps from the entered inputs, changing only what each sweep
// varies. The two cases differ in whether the stop age follows the pension age and in whether the
// guaranteed rate is chosen.
TEST_F(CompareWindow, ChartsAndTheirTablesEqualSeparateCalculations) {
    struct Case {
        const char* what;
        std::function<CalcInputs()> enter;
        bool stopAtPension;
        // The first argument expected on the pension age chart, and the rate at which the marker
        // should stand on the other one.
        int firstPensionAge, chosenRate;
    };
    const Case cases[] = {
        {"contributions to retirement, rate 10 %", [] { return EnterSecondExample(); }, true, 35, 10},
        {"contributions stop at 50, guaranteed rate",
         [] {
             // Joins at 45, retires at 60, stops contributing at 50 and chooses the guaranteed
             // rate, with variant 3. The marker is therefore expected at 4 %, although the rate
             // field says 10.
             const CalcInputs in{45, 15, 0, 60, 50, true, 10, 0, 3};
             Enter(in);
             return in;
         },
         false, 50, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The framework has already run SetUp before the body and will run TearDown after it, so
        // tearing down first and setting up again keeps the calls paired while each case starts
        // afresh.
        TearDown();
        SetUp();
        const CalcInputs in = c.enter();
        FResult->show();
        WithComparison([&](TFCompare* w) {
            std::vector<std::pair<int, CalcInputs>> byAge, byRate;
            // Both ends are included: from 35 to 80 gives 46 points, from 50 to 80 gives 31.
            for (int age = c.firstPensionAge; age <= 80; ++age) {
                CalcInputs at = in;
                at.PensionAge = age;
                // When contributions run until retirement, the stop age has to move with the
                // pension age. In the other case it stays at 50 for every point.
                if (c.stopAtPension) at.StopAge = age;
                byAge.push_back({age, at});
            }
            for (int rate = 0; rate <= 20; ++rate) {
                CalcInputs at = in;
                // The flag has to be cleared, since with the guaranteed rate chosen RatePercent is
                // not the rate in force and the points would not follow the sweep.
                at.GuaranteedRateChosen = false;
                at.RatePercent = rate;
                byRate.push_back({rate, at});
            }
            ExpectSweep(w->ChartPensionAge, w->TablePensionAge, "Возраст выхода на пенсию", byAge,
                        in.PensionAge, in.VariantItem, true);
            ExpectSweep(w->ChartRate, w->TableRate, "Ставка доходности, % годовых", byRate,
                        c.chosenRate, in.VariantItem, false);
        });
        FResult->close();
    }
}

// The four variants' columns of a chart's table fit beside its first column:
// the table has no horizontal scroll bar, so a column past the edge is lost.
TEST_F(CompareWindow, EveryColumnOfTheChartTablesIsInView) {
    EnterSecondExample();
    FResult->show();
    WithComparison([](TFCompare* w) {
        for (auto [tabs, table] : {std::pair{w->TabsPensionAge, w->TablePensionAge}, {w->TabsRate, w->TableRate}}) {
            SCOPED_TRACE(table->objectName().toStdString());
            // Page 1 holds the table. It has to be the current page, with its events processed,
            // before its viewport and section widths are measured, because a hidden page may not
            // be laid out yet.
            tabs->setCurrentIndex(1);
            QApplication::processEvents();
            ASSERT_TRUE(table->isVisible());
            const QHeaderView* header = table->horizontalHeader();
            // length() is the sum of all section widths, so this one comparison covers every
            // column. The minimum width below keeps the columns from fitting merely by being
            // squeezed; it leaves out column 0, which holds the argument.
            EXPECT_LE(header->length(), table->viewport()->width());
            for (int c = 1; c < table->columnCount(); ++c) EXPECT_GT(header->sectionSize(c), 80) << c;
        }
    });
    FResult->close();
}

// Records the nominal state, switches to today's roubles, tries inflation at zero and then
// switches back. Expected figures are literals, so the discounting is checked against numbers
// worked out separately from the window's code.
TEST_F(CompareWindow, TodaysRoublesSwitchThePensionsAndSwitchingBackChangesNothing) {
    EnterSecondExample();
    FResult->show();
    WithComparison([](TFCompare* w) {
        EXPECT_TRUE(w->RadioButtonNominal->isChecked());
        EXPECT_EQ(w->CSpinEditInflation->minimum(), 0);
        EXPECT_EQ(w->CSpinEditInflation->maximum(), 20);
        EXPECT_EQ(w->CSpinEditInflation->Value(), 4);
        // Taken before anything is switched, for the comparison at the end.
        const QStringList nominal = Shown(w);
        const QTableWidget* t = w->TableVariants;

        w->RadioButtonToday->click();
        // 18240, 17825, 36065, 16900 and the 4632953 left to heirs divided by 1.04^25; the rest as it was.
        EXPECT_EQ((QStringList{Text(t, 2, 1), Text(t, 2, 2), Text(t, 2, 3), Text(t, 2, 4),
                               Text(t, 2, 5), Text(t, 2, 6), Text(t, 2, 7), Text(t, 2, 8)}),
                  (QStringList{"6.2", "2480", "6842", "6686", "13529", "6339", "28.0", "1737899"}));
        // Only amounts paid in the future are discounted: the pensions in columns 3 to 6 and the
        // sum left to heirs in column 8. The tariff, the present contribution and the ratio to the
        // last salary keep both their values and their titles.
        for (int c = 0; c < t->columnCount(); ++c)
            EXPECT_EQ(t->horizontalHeaderItem(c)->text().contains("в сегодняшних рублях"),
                      (c >= 3 && c <= 6) || c == 8) << c;
        for (const QTableWidget* table : {w->TablePensionAge, w->TableRate})
            for (int c = 1; c < 5; ++c)
                EXPECT_TRUE(table->horizontalHeaderItem(c)->text().endsWith(" в сегодняшних рублях"));
        for (const TSweepPlot* plot : {w->ChartPensionAge, w->ChartRate})
            EXPECT_TRUE(plot->yAxis->label().contains("в сегодняшних рублях"));
        // 143702 at 65 divided by 1.04^35; the rate chart's 36065 at 10 % by 1.04^25.
        EXPECT_EQ(Text(w->TablePensionAge, 65 - 35, 3), "36416");
        // Each point is discounted over its own years to retirement. On the rate chart the pension
        // age stays at 55, so every row is divided by 1.04^25; on the age chart the exponent
        // changes from row to row. Rates start at 0, so the row number equals the rate.
        EXPECT_EQ(Text(w->TableRate, 10, 3), "13529");
        // Equal ratios at equal heights, the current choice still marked.
        const TSweepPlot* byAge = w->ChartPensionAge;
        EXPECT_EQ(byAge->yAxis->scaleType(), QCPAxis::stLogarithmic);
        EXPECT_EQ(QString(byAge->yAxis->label()).replace('\n', ' '),
                  "Общая пенсия в сегодняшних рублях, логарифмическая шкала");
        EXPECT_EQ(w->ChartRate->yAxis->scaleType(), QCPAxis::stLinear);
        const QCPGraph* marker = byAge->graph(4);
        ASSERT_EQ(marker->dataCount(), 1);
        EXPECT_EQ(marker->data()->at(0)->key, 55);
        // The marker moves with its line and keeps the unrounded value, which the table shows as
        // 13529.
        EXPECT_NEAR(marker->data()->at(0)->value, 13528.5874732892, 1e-8);
        for (int v = 0; v < 4; ++v)
            for (const QCPGraphData& d : *byAge->graph(v)->data())
                EXPECT_TRUE(byAge->yAxis->range().contains(d.value)) << v << ' ' << d.key;

        // No inflation: today's roubles are the nominal ones.
        w->CSpinEditInflation->setValue(0);
        // With zero inflation the divisor is 1 to any power, so the figure must equal the nominal
        // one even though today's roubles are still selected.
        EXPECT_EQ(Text(t, 2, 5), "36065");
        w->CSpinEditInflation->setValue(4);
        w->RadioButtonNominal->click();
        // Compares every text and all 17 digits of each point, so any drift from converting the
        // values there and back would be caught.
        EXPECT_EQ(Shown(w), nominal);
    });
    FResult->close();
}

// Pointing at a point, or clicking it, names its argument, variant and pension,
// and those of every point drawn over it.
TEST_F(CompareWindow, PointingAtAPointNamesIt) {
    // Each case finds a point's pixel position, asks PointText for the text there and then expects
    // the same text in the tip, first on hovering and then on a click.
    EnterSecondExample();
    FResult->show();
    WithComparison([](TFCompare* w) {
        struct Case {
            TSweepPlot* plot;
            bool today;
            int x, variant;
            const char* text;
        };
        // The texts are matched only as beginnings. Where a case ends after the axis title, the
        // check on the line's name and value below covers the point itself.
        const Case cases[] = {
            // At 55 the four lie within a percent of one another: all are named, the highest first.
            {w->ChartPensionAge, false, 55, 2,
             "Возраст выхода на пенсию: 55\nОбщая пенсия, руб.\nсберегательно-страховой: 36110\n"
             "сберегательный: 36065\nстраховой: 35650\nстрахово-сберегательный: 35621"},
            {w->ChartPensionAge, false, 80, 0, "Возраст выхода на пенсию: 80\nОбщая пенсия, руб.\n"},
            {w->ChartRate, true, 10, 2,
             "Ставка доходности, % годовых: 10\nОбщая пенсия в сегодняшних рублях\n"},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.text);
            (c.today ? w->RadioButtonToday : w->RadioButtonNominal)->click();
            const QCPGraph* line = c.plot->graph(c.variant);
            // With false, findBegin returns the first point whose key is not below x. Its default
            // would step one point further back, to the neighbour on the left. The assertion below
            // confirms that the point is the one wanted.
            const auto d = line->data()->findBegin(c.x, false);
            ASSERT_EQ(d->key, c.x);
            const QPoint at = line->coordsToPixels(d->key, d->value).toPoint();
            const QString text = c.plot->PointText(at);
            EXPECT_TRUE(text.startsWith(QString::fromUtf8(c.text))) << text.toStdString();
            EXPECT_TRUE(text.contains(line->name() + ": " + Whole(d->value))) << text.toStdString();
            // At the top of the axes, where no point lies: nothing.
            const QPoint away(at.x(), c.plot->axisRect()->top() + 2);
            EXPECT_EQ(c.plot->PointText(away), "");
            // The pointer itself, and a click.
            auto moveTo = [&](QPoint pos) {
                // A move with no button pressed, sent straight to the plot, so the test does not
                // depend on where the real pointer is.
                QMouseEvent move(QEvent::MouseMove, pos, c.plot->mapToGlobal(pos), Qt::NoButton,
                                 Qt::NoButton, Qt::NoModifier);
                QApplication::sendEvent(c.plot, &move);
            };
            moveTo(at);
            EXPECT_TRUE(QToolTip::isVisible());
            EXPECT_EQ(QToolTip::text(), text);
            moveTo(away);
            // Qt hides a tip after a short delay, so its disappearance is waited for rather than
            // checked at once. It must be gone before the click, or the old tip would satisfy the
            // next check.
            EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }));
            QTest::mouseClick(c.plot, Qt::LeftButton, {}, at);
            EXPECT_TRUE(QToolTip::isVisible());
            EXPECT_EQ(QToolTip::text(), text);
        }
        // The last case left today's roubles on, so this is still 36065 / 1.04^25: pointing and
        // clicking have not changed the table.
        EXPECT_EQ(Text(w->TableRate, 10, 3), "13529");
    });
    FResult->close();
}

// Joining at 79 leaves one pension age, 80: its point is drawn, marked and in its table.
TEST_F(CompareWindow, TheOnlyPossiblePensionAgeIsDrawnAndMarked) {
    // Joins at 79 and both retires and stops contributing at 80, with variant 2.
    Enter({79, 15, 0, 80, 80, true, 10, 0, 2});
    FResult->show();
    WithComparison([](TFCompare* w) {
        ASSERT_EQ(w->TablePensionAge->rowCount(), 1);
        EXPECT_EQ(Text(w->TablePensionAge, 0, 0), "80");
        TSweepPlot* plot = w->ChartPensionAge;
        // A range fitted to a single key would have no width, so the axis has to reach past 80 on
        // both sides for the point to have a place.
        const QCPRange across = plot->xAxis->range();
        EXPECT_LT(across.lower, 80);
        EXPECT_GT(across.upper, 80);
        const QImage painted = plot->toPixmap().toImage();
        for (int v = 0; v < 4; ++v) {
            const QCPGraph* line = plot->graph(v);
            ASSERT_EQ(line->dataCount(), 1);
            // A line needs two points to be drawn. With only one, the variant is visible only
            // through its scatter shape.
            EXPECT_NE(line->scatterStyle().shape(), QCPScatterStyle::ssNone);
            const QPointF at = line->coordsToPixels(80, line->data()->at(0)->value);
            EXPECT_TRUE(plot->axisRect()->rect().contains(at.toPoint())) << v;
        }
        const QCPGraph* marker = plot->graph(4);
        ASSERT_EQ(marker->dataCount(), 1);
        const QPointF at = marker->coordsToPixels(80, marker->data()->at(0)->value);
        EXPECT_EQ(painted.pixelColor(at.toPoint() + QPoint(-3, -2)), VariantColour(2));
    });
}

// What a screen reader says: each chart's pages by the chart's name, each window as a window.
TEST_F(CompareWindow, ScreenReaderTellsThePagesAndWindowsApart) {
    EnterSecondExample();
    EXPECT_EQ(QAccessible::queryAccessibleInterface(FMain)->role(), QAccessible::Window);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(FResult)->role(), QAccessible::Dialog);
    FResult->show();
    WithComparison([](TFCompare* w) {
        EXPECT_EQ(QAccessible::queryAccessibleInterface(w)->role(), QAccessible::Dialog);
        QStringList pages;
        for (const QTabWidget* tabs : {w->TabsPensionAge, w->TabsRate}) {
            QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(tabs->tabBar());
            ASSERT_NE(bar, nullptr);
            // A tab bar's accessible children also include its scroll buttons, so only those with
            // the page tab role are counted.
            for (int i = 0; i < bar->childCount(); ++i)
                if (bar->child(i)->role() == QAccessible::PageTab) pages << bar->child(i)->text(QAccessible::Name);
        }
        EXPECT_EQ(pages, (QStringList{"Общая пенсия по возрасту выхода на пенсию — график",
                                      "Общая пенсия по возрасту выхода на пенсию — таблица",
                                      "Общая пенсия по ставке доходности — график",
                                      "Общая пенсия по ставке доходности — таблица"}));
    });
}

// Opens the comparison window twice, closing it once by Enter and once by Escape, and then prints.
// The calculation record and the printout must be the same as if the window had never been opened.
TEST_F(CompareWindow, KeysAndPrintingAfterwards) {
    const CalcInputs in = EnterSecondExample();
    FResult->show();
    const TCalcRecord before = pension::CalcRecord;
    WithComparison([](TFCompare* w) {
        // A widget takes the keyboard focus only in an active window, so activation is waited for
        // before setFocus.
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        // Enter on the table presses nothing; on the focused button it closes.
        w->TableVariants->setFocus();
        // In a dialog an unhandled Enter goes on to the default button, so this would close the
        // window if it had one.
        QTest::keyClick(w->TableVariants, Qt::Key_Return);
        EXPECT_TRUE(w->isVisible());
        w->ButtonClose->setFocus();
        QTest::keyClick(w->ButtonClose, Qt::Key_Return);
        EXPECT_FALSE(w->isVisible());
    });
    WithComparison([](TFCompare* w) { EXPECT_TRUE(w->isVisible()); });  // Escape closes it
    // The global record is compared byte for byte with the copy taken before the first opening, so
    // a change in any field is noticed, including those that are not printed.
    EXPECT_EQ(std::memcmp(&before, &pension::CalcRecord, sizeof before), 0);

    // "Печать" prints what the result window shows.
    FResult->BitBtn1->click();
    // Asserted, since calls[0] is read below. Exactly one call also means that neither opening of
    // the comparison sent anything to the shell.
    ASSERT_EQ(shell.calls.size(), 1u);
    TCalcRecord shown{};
    // Calculated afresh from the entered inputs rather than read from the global record, so the
    // expected printout does not rest on the state being tested.
    pension::CalculatePension(in, shown);
    EXPECT_EQ(shell.calls[0].bytes.toStdString(),
              pension::docs::PrintReportBytes(pension::docs::PrintReportParamsFrom(shown)));
    EXPECT_TRUE(FResult->isVisible());
}

}  // namespace
