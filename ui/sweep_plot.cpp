#include "ui/sweep_plot.h"

#include <QToolTip>
#include <algorithm>
#include <cmath>

#include "docs/number_format.h"
#include "engine/inputs.h"
#include "ui/faces.h"

const QColor VariantColours[pension::VariantCount] = {QColor(0x1f, 0x77, 0xb4), QColor(0x2c, 0xa0, 0x2c),
                                                      QColor(0xd6, 0x27, 0x28), QColor(0x94, 0x67, 0xbd)};

namespace {

using pension::VariantCount;

// How near the pointer must come to a point to name it, in pixels.
constexpr double Reach = 8;

QFont ChartFont(bool bold = false) { return Face(QStringLiteral("Tahoma"), 11, bold); }

QString Whole(double v) { return QString::fromStdString(pension::docs::FormatFixed(v, 0)); }

// The nearest of 1, 2 and 5 times a power of ten at or below `v` (or above it).
double RoundNumberBelow(double v) {
    const double decade = std::pow(10.0, std::floor(std::log10(v)));
    return v >= 5 * decade ? 5 * decade : v >= 2 * decade ? 2 * decade : decade;
}
double RoundNumberAbove(double v) {
    const double decade = std::pow(10.0, std::floor(std::log10(v)));
    return v <= decade ? decade : v <= 2 * decade ? 2 * decade : v <= 5 * decade ? 5 * decade : 10 * decade;
}

void Titled(QCPAxis* axis, const QString& title) {
    axis->setLabel(title);
    axis->setLabelFont(ChartFont(true));
    axis->setTickLabelFont(ChartFont());
    axis->setNumberFormat(QStringLiteral("f"));
    axis->setNumberPrecision(0);
}

// Ticks every `step` from zero.
void FixedTicks(QCPAxis* axis, double step) {
    QSharedPointer<QCPAxisTickerFixed> ticker(new QCPAxisTickerFixed);
    ticker->setTickStep(step);
    ticker->setScaleStrategy(QCPAxisTickerFixed::ssNone);
    axis->setTicker(ticker);
}

// A pension that grows a hundredfold over the ages leaves the usual ones flat
// on a linear axis; on this one equal ratios are equal heights, so curves a few
// percent apart stay apart wherever they lie. Labels at the powers of ten, grid
// lines at each multiple between.
void LogScale(QCPAxis* axis, double bottom, double top) {
    QSharedPointer<QCPAxisTickerLog> ticker(new QCPAxisTickerLog);
    ticker->setLogBase(10);
    ticker->setSubTickCount(8);
    axis->setTicker(ticker);
    axis->setScaleType(QCPAxis::stLogarithmic);
    axis->grid()->setSubGridVisible(true);
    axis->setRange(RoundNumberBelow(bottom), RoundNumberAbove(top));
}

// From zero to a round number above the highest total, in about five steps.
void LinearScale(QCPAxis* axis, double top) {
    const double upper = top > 0 ? top * 1.05 : 1;
    const double step = RoundNumberAbove(upper / 5);
    FixedTicks(axis, step);
    axis->setScaleType(QCPAxis::stLinear);
    axis->grid()->setSubGridVisible(false);
    axis->setRange(0, std::ceil(upper / step) * step);
}

}  // namespace

TSweepPlot::TSweepPlot(QWidget* parent) : QCustomPlot(parent) {
    setAntialiasedElements(QCP::aeAll);
    setMouseTracking(true);
    // The variants' lines, then the current choice above them.
    for (int v = 0; v <= VariantCount; ++v) addGraph();
    axisRect()->setMinimumMargins(QMargins(2, 6, 8, 2));
}

void TSweepPlot::Show(const std::vector<pension::SweepPoint>& points, const Sweep& sweep) {
    argument_ = sweep.argument;
    pension_ = sweep.pension;
    Titled(xAxis, sweep.argument);
    FixedTicks(xAxis, sweep.tick);
    xAxis->setRange(points.front().x, points.back().x);

    double top = 0, bottom = points.front().TotalPension[0];
    for (const auto& p : points) {
        const auto [low, high] = std::minmax_element(p.TotalPension.begin(), p.TotalPension.end());
        top = std::max(top, *high);
        bottom = std::min(bottom, *low);
    }
    const bool logarithmic = sweep.logarithmic && bottom > 0;
    Titled(yAxis, logarithmic ? sweep.pension + QStringLiteral(", логарифмическая шкала") : sweep.pension);
    if (logarithmic)
        LogScale(yAxis, bottom, top);
    else
        LinearScale(yAxis, top);

    QVector<double> xs;
    for (const auto& p : points) xs.append(p.x);
    for (int v = 0; v < VariantCount; ++v) {
        QVector<double> totals;
        for (const auto& p : points) totals.append(p.TotalPension[v]);
        QCPGraph* line = graph(v);
        line->setName(QString::fromUtf8(pension::VariantNames[v]));
        line->setPen(QPen(VariantColours[v], v == sweep.chosenVariant ? 3.5 : 1.5));
        line->setData(xs, totals, true);
    }
    QCPGraph* chosen = graph(VariantCount);
    chosen->setName(QStringLiteral("Текущий выбор"));
    chosen->setLineStyle(QCPGraph::lsNone);
    chosen->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssDisc, QPen(Qt::black),
                                            VariantColours[sweep.chosenVariant], 12));
    chosen->data()->clear();
    for (const auto& p : points)
        if (p.x == sweep.chosenX) chosen->addData(p.x, p.TotalPension[sweep.chosenVariant]);
    replot();
}

QString TSweepPlot::PointText(const QPointF& pos) const {
    // Lines a percent apart overlap: every point within reach at the nearest
    // point's argument is named, the highest first, as they are drawn.
    struct Near {
        double distance, x, y;
        int variant;
    };
    std::vector<Near> near;
    for (int v = 0; v < VariantCount; ++v) {
        const QCPGraph* line = graph(v);
        for (const QCPGraphData& d : *line->data()) {
            const QPointF at = line->coordsToPixels(d.key, d.value);
            const double distance = std::hypot(at.x() - pos.x(), at.y() - pos.y());
            if (distance <= Reach) near.push_back({distance, d.key, d.value, v});
        }
    }
    if (near.empty()) return {};
    const double x = std::min_element(near.begin(), near.end(), [](const Near& a, const Near& b) {
                         return a.distance < b.distance;
                     })->x;
    std::erase_if(near, [x](const Near& n) { return n.x != x; });
    std::sort(near.begin(), near.end(), [](const Near& a, const Near& b) { return a.y > b.y; });
    QString text = QStringLiteral("%1: %2\n%3").arg(argument_, Whole(x), pension_);
    for (const Near& n : near) text += QStringLiteral("\n%1: %2").arg(graph(n.variant)->name(), Whole(n.y));
    return text;
}

void TSweepPlot::ShowPointText(QMouseEvent* event) {
    const QString text = PointText(event->position());
    if (text.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(event->globalPosition().toPoint(), text, this);
}

void TSweepPlot::mouseMoveEvent(QMouseEvent* event) {
    QCustomPlot::mouseMoveEvent(event);
    ShowPointText(event);
}

// On the release: the tip hides itself at every press and release.
void TSweepPlot::mouseReleaseEvent(QMouseEvent* event) {
    QCustomPlot::mouseReleaseEvent(event);
    ShowPointText(event);
}
