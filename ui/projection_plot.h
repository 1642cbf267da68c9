#pragma once
// The projection's chart: the two reserves and what passes to heirs by age, in
// the money of each year, the pension age marked; pointing at or clicking a
// point names its age and the figures of that age.

#include <qcustomplot.h>

#include <vector>

#include "engine/projection.h"

class TProjectionPlot : public QCustomPlot {
    Q_OBJECT
public:
    explicit TProjectionPlot(QWidget* parent = nullptr);

    // Draws `rows` (at least one); graph i is docs::ProjectionLines[i].
    void Show(const std::vector<pension::ProjectionRow>& rows, int pensionAge);

    // What pointing at `pos` shows: the age of the nearest point within a few
    // pixels and every line's figure at that age; nothing when no point is that near.
    QString PointText(const QPointF& pos) const;

    // The vertical line at the pension age.
    QCPItemStraightLine* PensionAgeLine() const { return pensionLine_; }

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void ShowPointText(QMouseEvent* event);

    std::vector<pension::ProjectionRow> rows_;
    int pensionAge_ = 0;
    QCPItemStraightLine* pensionLine_ = nullptr;
    QCPItemText* pensionLabel_ = nullptr;  // beside the line, at the top
};
