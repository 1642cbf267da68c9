// The comparison window on screens of any size and scale: whole, readable and
// every control within reach.
#include <QScrollBar>
#include <QToolTip>

#include "compare_fixture.h"
#include "ui/sweep_plot.h"

namespace {

class CompareScreen : public ComparisonTest {};

// Run by the suite at several screen sizes and scale factors (ui/tests/CMakeLists.txt).
TEST_F(CompareScreen, WholeAndCentredOnTheScreenAndEveryControlReachable) {
    EnterSecondExample();
    FResult->show();
    const QRect room = FResult->screen()->availableGeometry();
    WithComparison([&](TFCompare* w) {
        SCOPED_TRACE(QStringLiteral("%1x%2 at scale %3")
                         .arg(room.width()).arg(room.height()).arg(qgetenv("QT_SCALE_FACTOR"))
                         .toStdString());
        const QSize laidOut(960, 680);
        QApplication::processEvents();
        const QRect frame = w->frameGeometry();
        EXPECT_TRUE(room.contains(frame));
        EXPECT_LE(std::abs(frame.center().x() - room.center().x()), 20);
        EXPECT_LE(std::abs(frame.center().y() - room.center().y()), 20);
        QScrollBar* across = w->ScrollWindow->horizontalScrollBar();
        QScrollBar* down = w->ScrollWindow->verticalScrollBar();
        if (room.width() >= 1000 && room.height() >= 740) {
            // As it has always been: fixed in size, nothing to scroll.
            EXPECT_EQ(w->size(), laidOut);
            EXPECT_EQ(w->minimumSize(), laidOut);
            EXPECT_EQ(w->maximumSize(), laidOut);
            EXPECT_EQ(w->Content->geometry(), QRect(QPoint(0, 0), laidOut));
            EXPECT_FALSE(across->isVisible());
            EXPECT_FALSE(down->isVisible());
            return;
        }
        EXPECT_LT(w->minimumWidth(), w->width());
        EXPECT_LT(w->minimumHeight(), w->height());
        EXPECT_EQ(w->maximumSize(), laidOut);
        // The controls share the room: each whole, none over another, and
        // every variant's name in full.
        const QList<QWidget*> controls = w->Content->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        for (qsizetype i = 0; i < controls.size(); ++i) {
            EXPECT_TRUE(w->Content->rect().contains(controls[i]->geometry())) << controls[i]->objectName().toStdString();
            for (qsizetype j = i + 1; j < controls.size(); ++j)
                EXPECT_FALSE(controls[i]->geometry().intersects(controls[j]->geometry()))
                    << controls[i]->objectName().toStdString() << ' ' << controls[j]->objectName().toStdString();
        }
#ifndef Q_OS_WIN  // wine's fonts are not a Windows desktop's Tahoma
        const QTableWidget* t = w->TableVariants;
        for (int r = 0; r < t->rowCount(); ++r)
            EXPECT_GE(t->columnWidth(0), t->fontMetrics().horizontalAdvance(t->item(r, 0)->text()) + 24) << r;
#endif
        // The value axes' titles fit their charts, on two lines where they must.
        for (QRadioButton* money : {w->RadioButtonNominal, w->RadioButtonToday}) {
            money->click();
            for (const TSweepPlot* plot : {w->ChartPensionAge, w->ChartRate})
                for (const QString& line : plot->yAxis->label().split('\n'))
                    EXPECT_LE(QFontMetrics(plot->yAxis->labelFont()).horizontalAdvance(line), plot->height() - 8)
                        << line.toStdString();
        }
        // Tab brings each control into view, the last button too.
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        w->TableVariants->setFocus();
        for (int i = 0; i < 12 && w->focusWidget() != w->ButtonClose; ++i)
            QTest::keyClick(w->focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(w->focusWidget(), w->ButtonClose);
        const QRect shown(w->ScrollWindow->viewport()->mapToGlobal(QPoint(0, 0)),
                          w->ScrollWindow->viewport()->size());
        EXPECT_TRUE(shown.contains(QRect(w->ButtonClose->mapToGlobal(QPoint(0, 0)), w->ButtonClose->size())));
        // And the scroll bars reach the right edge and the foot.
        EXPECT_EQ(across->maximum(), std::max(0, w->Content->width() - w->ScrollWindow->viewport()->width()));
        EXPECT_EQ(down->maximum(), std::max(0, w->Content->height() - w->ScrollWindow->viewport()->height()));
    });
}

// A point's tip near the window's right edge stays within the window.
TEST_F(CompareScreen, PointTipStaysWithinTheWindow) {
    EnterSecondExample();
    FResult->show();
    WithComparison([](TFCompare* w) {
        // Room beside the window, where Qt would put the tip.
        w->move(w->screen()->availableGeometry().topLeft());
        QApplication::processEvents();
        QScrollBar* across = w->ScrollWindow->horizontalScrollBar();
        across->setValue(across->maximum());  // the right edge in view
        TSweepPlot* plot = w->ChartRate;
        const QCPGraph* line = plot->graph(0);
        const auto last = line->data()->findBegin(20, false);
        const QPoint at = line->coordsToPixels(last->key, last->value).toPoint();
        QMouseEvent move(QEvent::MouseMove, at, plot->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(plot, &move);
        ASSERT_TRUE(QToolTip::isVisible());
        const QWidget* tip = nullptr;
        for (const QWidget* t : QApplication::topLevelWidgets())
            if (t->isVisible() && t->objectName() == "qtooltip_label") tip = t;
        ASSERT_NE(tip, nullptr);
        EXPECT_TRUE(w->geometry().contains(tip->geometry()))
            << tip->geometry().right() << " past " << w->geometry().right();
        QToolTip::hideText();
    });
}

}  // namespace
