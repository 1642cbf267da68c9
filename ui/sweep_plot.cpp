#include "ui/sweep_plot.h"

#include <QApplication>
#include <QToolTip>
#include <algorithm>
#include <cmath>

#include "docs/number_format.h"
#include "engine/inputs.h"
#include "ui/faces.h"

// The variant goes straight into the colour table as its index, so it must be a valid one.
QColor VariantColour(int variant) {
    const std::string_view name = pension::docs::VariantColours[variant];
    return QColor(QLatin1StringView(name.data(), qsizetype(name.size())));
}

namespace {

using pension::VariantCount;
namespace docs = pension::docs;

// How near the pointer must come to a point to name it, in pixels.
constexpr double Reach = 8;

QFont ChartFont(bool bold = false) { return Face(QStringLiteral("Tahoma"), 11, bold); }

QString Whole(double v) { return QString::fromStdString(docs::FormatFixed(v, 0)); }
QString Pension(double v) {
    return QString::fromStdString(docs::FormatFixed(v, docs::TotalColumn.decimals));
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
    // ssNone keeps the step exactly as given; the other strategies may change it to suit the
    // number of ticks.
    ticker->setScaleStrategy(QCPAxisTickerFixed::ssNone);
    axis->setTicker(ticker);
}

// Equal ratios at equal heights: labels at the powers of ten, grid lines at
// each multiple between.
void LogScale(QCPAxis* axis) {
    QSharedPointer<QCPAxisTickerLog> ticker(new QCPAxisTickerLog);
    ticker->setLogBase(10);
    // Eight marks cut a decade into nine parts: between 1000 and 10000 they stand at 2000, 3000
    // and so on up to 9000.
    ticker->setSubTickCount(8);
    axis->setTicker(ticker);
    axis->setScaleType(QCPAxis::stLogarithmic);
    axis->grid()->setSubGridVisible(true);
}

// Resets all that LogScale sets, since Show may switch the same axis from one scale to the other.
void LinearScale(QCPAxis* axis, double step) {
    FixedTicks(axis, step);
    axis->setScaleType(QCPAxis::stLinear);
    axis->grid()->setSubGridVisible(false);
}

}  // namespace

TSweepPlot::TSweepPlot(QWidget* parent) : QCustomPlot(parent) {
    setAntialiasedElements(QCP::aeAll);
    // Without tracking Qt sends moves only while a button is held, and no tip would follow the
    // pointer.
    setMouseTracking(true);
    // The variants' lines, then the current choice above them.
    for (int v = 0; v <= VariantCount; ++v) addGraph();
    axisRect()->setMinimumMargins(QMargins(2, 6, 8, 2));
}

void TSweepPlot::Show(const std::vector<pension::SweepPoint>& points, const Sweep& sweep) {
    const docs::SweepChart& chart = sweep.chart;
    const docs::PensionAxis& pension = sweep.pension;
    argument_ = QString::fromUtf8(chart.argumentTitle.data(), qsizetype(chart.argumentTitle.size()));
    pension_ = QString::fromStdString(pension.pension);
    Titled(xAxis, argument_);
    FixedTicks(xAxis, chart.tick);
    // A single point (joining a year before the last pension age) stands
    // between ticks of its own.
    const bool single = points.size() == 1;
    if (single)
        xAxis->setRange(points.front().x - chart.tick, points.front().x + chart.tick);
    else
        xAxis->setRange(points.front().x, points.back().x);

    valueTitle_ = QString::fromStdString(pension.title);
    Titled(yAxis, valueTitle_);
    FitValueTitle();
    if (pension.logarithmic)
        LogScale(yAxis);
    else
        LinearScale(yAxis, pension.step);
    yAxis->setRange(pension.from, pension.to);

    QVector<double> xs;
    for (const auto& p : points) xs.append(p.x);
    for (int v = 0; v < VariantCount; ++v) {
        QVector<double> totals;
        for (const auto& p : points) totals.append(p.TotalPension[v]);
        QCPGraph* line = graph(v);
        line->setName(QString::fromUtf8(pension::VariantNames[v]));
        line->setPen(QPen(VariantColour(v), v == sweep.chosenVariant ? docs::ChosenLineWidth : docs::LineWidth));
        line->setData(xs, totals, true);
        // A line of one point draws nothing: that point is a dot of its colour.
        line->setScatterStyle(single ? QCPScatterStyle(QCPScatterStyle::ssDisc, VariantColour(v), 7)
                                     : QCPScatterStyle());
    }
    QCPGraph* chosen = graph(VariantCount);
    chosen->setName(QString::fromUtf8(docs::ChoiceName.data(), qsizetype(docs::ChoiceName.size())));
    chosen->setLineStyle(QCPGraph::lsNone);
    chosen->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssCircle, QPen(Qt::black),
                                            VariantColour(sweep.chosenVariant), docs::ChoiceMarkerSize));
    chosen->data()->clear();
    for (const auto& p : points)
        if (p.x == sweep.chosenX) chosen->addData(p.x, p.TotalPension[sweep.chosenVariant]);
    replot();
}

// A value axis' title longer than the chart is high (a small window, the
// scale named) goes onto two lines, broken after its last comma.
void TSweepPlot::FitValueTitle() {
    QString title = valueTitle_;
    const int room = height() - 48;  // less the argument's axis below
    const qsizetype comma = title.lastIndexOf(QStringLiteral(", "));
    if (comma > 0 && QFontMetrics(yAxis->labelFont()).horizontalAdvance(title) > room)
        title = title.left(comma + 1) + '\n' + title.mid(comma + 2);
    if (yAxis->label() != title) yAxis->setLabel(title);
}

void TSweepPlot::resizeEvent(QResizeEvent* event) {
    FitValueTitle();
    QCustomPlot::resizeEvent(event);
}

QString TSweepPlot::PointText(const QPointF& pos) const {
    // Lines a percent apart overlap: every point within reach at the nearest
    // point's argument is named, the highest first, as they are drawn.
    struct Near {
        double distance, x, y;
        int variant;
    };
    std::vector<Near> reached;
    // The marker's graph is left out: its point lies on a variant's line and would be named twice.
    for (int v = 0; v < VariantCount; ++v) {
        const QCPGraph* line = graph(v);
        for (const QCPGraphData& d : *line->data()) {
            const QPointF at = line->coordsToPixels(d.key, d.value);
            const double distance = std::hypot(at.x() - pos.x(), at.y() - pos.y());
            if (distance <= Reach) reached.push_back({distance, d.key, d.value, v});
        }
    }
    if (reached.empty()) return {};
    // At equal distances min_element keeps the first found, that of the lower variant.
    const double x = std::min_element(reached.begin(), reached.end(), [](const Near& a, const Near& b) {
                         return a.distance < b.distance;
                     })->x;
    // With points at 10 and 11 both in reach and 10 the nearer, those at 11 go. Exact comparison
    // works here because x is a copy of one of these keys.
    std::erase_if(reached, [x](const Near& n) { return n.x != x; });
    std::sort(reached.begin(), reached.end(), [](const Near& a, const Near& b) { return a.y > b.y; });
    // One arg call fills all the places in a single pass, so text in a title that looks like a
    // place marker is left alone.
    QString text = QStringLiteral("%1: %2\n%3").arg(argument_, Whole(x), pension_);
    for (const Near& n : reached) text += QStringLiteral("\n%1: %2").arg(graph(n.variant)->name(), Pension(n.y));
    return text;
}

void TSweepPlot::ShowPointText(QMouseEvent* event) {
    const QString text = PointText(event->position());
    if (text.isEmpty())
        QToolTip::hideText();
    else
        KeepWithinWindow(event->globalPosition().toPoint(), text);
}

// Qt keeps a tip within the screen only: near the window's right or bottom
// edge it would hang out over whatever lies beside the window.
void TSweepPlot::KeepWithinWindow(const QPoint& pointer, const QString& text) {
    QToolTip::showText(pointer, text, this);
    QWidget* tip = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->objectName() == QLatin1String("qtooltip_label")) tip = w;
    if (!tip) return;
    const QRect room = window()->geometry();
    QRect at = tip->frameGeometry();  // where move() puts it
    if (at.right() > room.right()) at.moveRight(room.right());
    if (at.left() < room.left()) at.moveLeft(room.left());
    // Above the pointer rather than over it.
    if (at.bottom() > room.bottom()) at.moveBottom(pointer.y() - 4);
    if (at.top() < room.top()) at.moveTop(room.top());
    if (at != tip->frameGeometry()) tip->move(at.topLeft());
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
