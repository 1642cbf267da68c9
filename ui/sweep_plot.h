#pragma once
// A chart of the comparison window: the total pension of each variant against
// the pension age or the rate, one line per variant in its colour, the current
// choice marked; pointing at or clicking a point names its variant, argument
// and pension.

#include <qcustomplot.h>

#include <vector>

#include "docs/comparison.h"

// A variant's colour, shared by its line and its swatch beside its name.
QColor VariantColour(int variant);

class TSweepPlot : public QCustomPlot {
    Q_OBJECT
public:
    explicit TSweepPlot(QWidget* parent = nullptr);

    struct Sweep {
        const pension::docs::SweepChart& chart;  // the argument's title and ticks
        pension::docs::PensionAxis pension;      // the vertical axis
        int chosenX, chosenVariant;
    };
    // Draws `points` (at least one): graphs 0 to 3 are the variants' lines, graph 4 the current choice.
    void Show(const std::vector<pension::SweepPoint>& points, const Sweep& sweep);

    // What pointing at `pos` shows: the nearest point's argument, then the variant
    // and pension of each point within a few pixels at that argument; nothing
    // when no point is that near.
    QString PointText(const QPointF& pos) const;

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void ShowPointText(QMouseEvent* event);
    void FitValueTitle();
    void KeepWithinWindow(const QPoint& pointer, const QString& text);

    QString argument_, pension_;  // the axes' titles for the tip
    QString valueTitle_;          // on one line
};
