/*
 * Draws a pension projection as curves of money against age, with a dashed line at the pension age
 * and a tip for the point under the mouse. The constructor makes one graph for each entry of
 * docs::ProjectionLines and Show fills them by the same index, so the two loops must stay in step.
 * Show also keeps the rows, because the tip takes its figures from them and not from the graphs.
 * Mouse moves and releases both go through ShowPointText, which asks PointText for the words.
 */
#include "ui/projection_plot.h"

#include <QToolTip>
#include <cmath>

#include "docs/number_format.h"
#include "docs/projection_table.h"
#include "ui/faces.h"

namespace {

namespace docs = pension::docs;

// How near the pointer must come to a point to name it, in pixels.
constexpr double Reach = 8;

QString Text(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

QFont ChartFont(bool bold = false) { return Face(QStringLiteral("Tahoma"), 11, bold); }

void Titled(QCPAxis* axis, std::string_view title) {
    axis->setLabel(Text(title));
    axis->setLabelFont(ChartFont(true));
    axis->setTickLabelFont(ChartFont());
    axis->setNumberFormat(QStringLiteral("f"));
    axis->setNumberPrecision(0);
}

}  // namespace

TProjectionPlot::TProjectionPlot(QWidget* parent) : QCustomPlot(parent) {
    setAntialiasedElements(QCP::aeAll);
    // Without tracking, Qt sends move events only while a button is held, and pointing alone would
    // show no tip.
    setMouseTracking(true);
    // What passes to heirs is a shaded area below the reserves' lines: under the
    // savings principle it is the employee's reserve itself, which stays in sight.
    addLayer(QStringLiteral("heirs"), layer(QStringLiteral("main")), QCustomPlot::limBelow);
    for (const docs::ProjectionLine& line : docs::ProjectionLines) {
        QCPGraph* graph = addGraph();
        graph->setName(Text(line.name));
        const QColor colour(QLatin1StringView(line.colour.data(), qsizetype(line.colour.size())));
        // The special styles are found by the field a line draws, not by its place in the table,
        // so reordering the table keeps them.
        if (line.money == &pension::ProjectionRow::ToHeirs) {
            graph->setLayer(QStringLiteral("heirs"));
            graph->setPen(QPen(colour, 1));
            QColor fill = colour;
            fill.setAlpha(60);
            graph->setBrush(fill);
        } else if (line.money == &pension::ProjectionRow::EmployerReserve) {
            // Dashed: where both parts are insurance the two reserves coincide.
            graph->setPen(QPen(colour, 2, Qt::DashLine));
        } else {
            graph->setPen(QPen(colour, 2));
        }
    }
    pensionLine_ = new QCPItemStraightLine(this);
    pensionLine_->setPen(QPen(Qt::gray, 1, Qt::DashLine));
    pensionLabel_ = new QCPItemText(this);
    pensionLabel_->setText(Text(docs::PensionAgeMark));
    pensionLabel_->setFont(ChartFont());
    pensionLabel_->setColor(Qt::darkGray);
    pensionLabel_->setPositionAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Mixed coordinates: x follows the age axis, y is a share of the axis rectangle's height with
    // 0 at its top, so the label stays at the top whatever the money range.
    pensionLabel_->position->setTypeX(QCPItemPosition::ptPlotCoords);
    pensionLabel_->position->setTypeY(QCPItemPosition::ptAxisRectRatio);
    pensionLabel_->setPadding(QMargins(4, 2, 0, 0));
    legend->setVisible(true);
    legend->setFont(ChartFont());
    legend->setBrush(QColor(255, 255, 255, 220));
    axisRect()->insetLayout()->setInsetAlignment(0, Qt::AlignTop | Qt::AlignLeft);
    axisRect()->setMinimumMargins(QMargins(2, 6, 8, 2));
    Titled(xAxis, docs::ProjectionAgeAxis);
    Titled(yAxis, docs::ProjectionMoneyAxis);
    QSharedPointer<QCPAxisTickerFixed> ages(new QCPAxisTickerFixed);
    ages->setTickStep(5);
    ages->setScaleStrategy(QCPAxisTickerFixed::ssNone);
    xAxis->setTicker(ages);
}

void TProjectionPlot::Show(const std::vector<pension::ProjectionRow>& rows, int pensionAge) {
    rows_ = rows;
    pensionAge_ = pensionAge;
    QVector<double> ages;
    for (const auto& row : rows) ages.append(row.Age);
    double highest = 0;
    for (std::size_t i = 0; i < docs::ProjectionLines.size(); ++i) {
        QVector<double> amounts;
        for (const auto& row : rows) {
            amounts.append(row.*docs::ProjectionLines[i].money);
            highest = std::max(highest, amounts.back());
        }
        // The last argument promises that the ages already ascend; QCustomPlot then skips sorting,
        // so rows must come in order of age.
        graph(int(i))->setData(ages, amounts, true);
    }
    xAxis->setRange(rows.front().Age, rows.back().Age);
    // Leaves 5 % above the highest point: 2000000 gives an axis up to 2100000. With no amount
    // above zero the top is 1, since QCustomPlot ignores a range of no height.
    yAxis->setRange(0, highest > 0 ? highest * 1.05 : 1);
    // A straight line item runs on past both points, so two different heights at one age give a
    // full-height vertical.
    pensionLine_->point1->setCoords(pensionAge, 0);
    pensionLine_->point2->setCoords(pensionAge, 1);
    pensionLabel_->position->setCoords(pensionAge, 0);
    replot();
}

QString TProjectionPlot::PointText(const QPointF& pos) const {
    const pension::ProjectionRow* nearest = nullptr;
    double best = Reach;
    for (int g = 0; g < graphCount(); ++g)
        for (const QCPGraphData& d : *graph(g)->data()) {
            const QPointF at = graph(g)->coordsToPixels(d.key, d.value);
            const double distance = std::hypot(at.x() - pos.x(), at.y() - pos.y());
            // best starts at Reach and shrinks with each hit, so a point exactly 8 pixels away
            // still counts, and of equally near ones the later is taken.
            if (distance <= best) {
                best = distance;
                // The index is the age less the first age, so rows must be one year apart without
                // gaps: with a first age of 40, the point at 65 is rows_[25].
                nearest = &rows_[std::size_t(d.key - rows_.front().Age)];
            }
        }
    if (!nearest) return {};
    QString text = QStringLiteral("%1: %2").arg(Text(docs::ProjectionPointAge)).arg(nearest->Age);
    if (nearest->Age == pensionAge_) text += QStringLiteral(", ") + Text(docs::PensionAgeMark);
    for (const docs::ProjectionLine& line : docs::ProjectionLines)
        text += QStringLiteral("\n%1: %2 руб.")
                    .arg(Text(line.name), QString::fromStdString(docs::FormatFixed(nearest->*line.money, 0)));
    return text;
}

void TProjectionPlot::ShowPointText(QMouseEvent* event) {
    const QString text = PointText(event->position());
    if (text.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(event->globalPosition().toPoint(), text, this);
}

void TProjectionPlot::mouseMoveEvent(QMouseEvent* event) {
    QCustomPlot::mouseMoveEvent(event);
    ShowPointText(event);
}

// On the release: the tip hides itself at every press and release.
void TProjectionPlot::mouseReleaseEvent(QMouseEvent* event) {
    QCustomPlot::mouseReleaseEvent(event);
    ShowPointText(event);
}
