#pragma once
// A chart of the comparison window: the total pension of each variant against
// the pension age or the rate, one line per variant in its colour, the current
// choice marked; pointing at or clicking a point names its variant, argument
// and pension.

#include <qcustomplot.h>

#include <vector>

#include "engine/compare.h"

// One colour per variant, shared by the lines and the swatches beside the names.
extern const QColor VariantColours[pension::VariantCount];

class TSweepPlot : public QCustomPlot {
    Q_OBJECT
public:
    explicit TSweepPlot(QWidget* parent = nullptr);

    struct Sweep {
        QString argument;  // the horizontal axis' title: "Возраст выхода на пенсию", ...
        QString pension;   // the vertical axis' title
        double tick;       // between the argument's labels
        bool logarithmic;  // a logarithmic pension axis where every total is positive
        int chosenX, chosenVariant;
    };
    // Draws `points`: graphs 0 to 3 are the variants' lines, graph 4 the current choice.
    void Show(const std::vector<pension::SweepPoint>& points, const Sweep& sweep);

    // What pointing at `pos` shows: the nearest point's argument, then the variant
    // and pension of each point within a few pixels at that argument; nothing
    // when no point is that near.
    QString PointText(const QPointF& pos) const;

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void ShowPointText(QMouseEvent* event);

    QString argument_, pension_;
};
