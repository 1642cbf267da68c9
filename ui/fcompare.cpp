#include "ui/fcompare.h"

#include <QChart>
#include <QKeyEvent>
#include <QLineSeries>
#include <QPixmap>
#include <QScatterSeries>
#include <QValueAxis>
#include <algorithm>

#include "docs/number_format.h"
#include "engine/compare.h"
#include "ui/dialog_keys.h"
#include "ui/faces.h"
#include "ui/placement.h"

namespace {

using pension::VariantCount;

// One colour per variant, shared by the lines and the swatches beside the names.
const QColor VariantColours[VariantCount] = {QColor(0x1f, 0x77, 0xb4), QColor(0x2c, 0xa0, 0x2c),
                                             QColor(0xd6, 0x27, 0x28), QColor(0x94, 0x67, 0xbd)};

QIcon Swatch(int variant) {
    QPixmap pixmap(10, 10);
    pixmap.fill(VariantColours[variant]);
    return QIcon(pixmap);
}

QFont ChartFont(bool bold = false) { return Face(QStringLiteral("Tahoma"), 11, bold); }

void SetNumber(QTableWidget* table, int row, int column, double value, int decimals) {
    auto* item = new QTableWidgetItem(QString::fromStdString(pension::docs::FormatFixed(value, decimals)));
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    table->setItem(row, column, item);
}

// The first column of a chart's table: ages or rates under a title wrapped onto
// two or three lines.
constexpr int SweepFirstColumnWidth = 84;

QValueAxis* Axis(const QString& title, double from, double to, double tick) {
    auto* axis = new QValueAxis;
    axis->setTitleText(title);
    axis->setTitleFont(ChartFont(true));
    axis->setLabelsFont(ChartFont());
    axis->setLabelFormat(QStringLiteral("%.0f"));
    axis->setRange(from, to);
    if (tick > 0) {
        axis->setTickType(QValueAxis::TicksDynamic);
        axis->setTickAnchor(0);
        axis->setTickInterval(tick);
    }
    return axis;
}

// Fills a chart and its table with the same points; the chosen variant's line
// is drawn wider and the chosen point is marked.
void ShowSweep(QChartView* view, QTableWidget* table, const std::vector<pension::SweepPoint>& points,
               int chosenX, int chosenVariant, double tick) {
    // The four variants share what the first column leaves, so that all fit.
    QHeaderView* header = table->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Stretch);
    header->setSectionResizeMode(0, QHeaderView::Fixed);
    header->resizeSection(0, SweepFirstColumnWidth);
    QChart* chart = view->chart();
    chart->legend()->hide();
    chart->setBackgroundRoundness(0);
    chart->setMargins(QMargins(2, 6, 8, 2));

    const QString xTitle = table->horizontalHeaderItem(0)->text();
    auto* xAxis = Axis(xTitle, points.front().x, points.back().x, tick);
    double top = 0;
    for (const auto& p : points) top = std::max(top, *std::max_element(p.TotalPension.begin(), p.TotalPension.end()));
    auto* yAxis = Axis(QStringLiteral("Общая пенсия, руб."), 0, top > 0 ? top * 1.05 : 1, 0);
    yAxis->applyNiceNumbers();
    chart->addAxis(xAxis, Qt::AlignBottom);
    chart->addAxis(yAxis, Qt::AlignLeft);

    table->setRowCount(int(points.size()));
    auto* chosen = new QScatterSeries;
    for (int v = 0; v < VariantCount; ++v) {
        auto* line = new QLineSeries;
        line->setName(table->horizontalHeaderItem(v + 1)->text());
        line->setPen(QPen(VariantColours[v], v == chosenVariant ? 3.5 : 1.5));
        // The whole line at once: one update of the series instead of one per point.
        QList<QPointF> curve;
        curve.reserve(qsizetype(points.size()));
        for (std::size_t row = 0; row < points.size(); ++row) {
            const auto& p = points[row];
            curve.append(QPointF(p.x, p.TotalPension[v]));
            SetNumber(table, int(row), v + 1, p.TotalPension[v], 0);
            if (p.x == chosenX && v == chosenVariant) chosen->append(p.x, p.TotalPension[v]);
        }
        line->replace(curve);
        chart->addSeries(line);
        line->attachAxis(xAxis);
        line->attachAxis(yAxis);
    }
    chosen->setName(QStringLiteral("Текущий выбор"));
    chosen->setMarkerSize(12);
    chosen->setColor(VariantColours[chosenVariant]);
    chosen->setBorderColor(Qt::black);
    chart->addSeries(chosen);
    chosen->attachAxis(xAxis);
    chosen->attachAxis(yAxis);

    for (std::size_t row = 0; row < points.size(); ++row) {
        SetNumber(table, int(row), 0, points[row].x, 0);
        if (points[row].x == chosenX) table->setCurrentCell(int(row), chosenVariant + 1);
    }
    view->setRenderHint(QPainter::Antialiasing);
}

}  // namespace

TFCompare::TFCompare(const pension::CalcInputs& in, bool stopAtPension, QWidget* parent)
    : QDialog(parent) {
    UseInstalledFaces(this);
    setupUi(this);
    CentreOnDesktop(this);
    connect(ButtonClose, &QPushButton::clicked, this, &QDialog::close);

    const int chosen = in.VariantItem;
    const auto figures = pension::CompareVariants(in);
    for (int v = 0; v < VariantCount; ++v) {
        const pension::VariantFigures& f = figures[v];
        TableVariants->item(v, 0)->setIcon(Swatch(v));
        if (f.Outcome != pension::CalcOutcome::Calculated) continue;
        SetNumber(TableVariants, v, 1, f.EmployeeTariff, 1);
        SetNumber(TableVariants, v, 2, f.EmployeeContribution, 0);
        SetNumber(TableVariants, v, 3, f.EmployeePension, 0);
        SetNumber(TableVariants, v, 4, f.EmployerPension, 0);
        SetNumber(TableVariants, v, 5, f.TotalPension, 0);
        SetNumber(TableVariants, v, 6, f.AtGuaranteedRate, 0);
        SetNumber(TableVariants, v, 7, f.ReplacementRatio, 1);
    }
    TableVariants->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    TableVariants->setCurrentCell(chosen, 0);
    TableVariants->selectRow(chosen);

    const auto byAge = pension::PensionAgeSweep(in, stopAtPension);
    if (!byAge.empty()) ShowSweep(ChartPensionAge, TablePensionAge, byAge, in.PensionAge, chosen, 5);
    const auto byRate = pension::RateSweep(in);
    if (!byRate.empty())
        ShowSweep(ChartRate, TableRate, byRate, in.GuaranteedRateChosen ? 4 : in.RatePercent, chosen, 2);
}

void TFCompare::keyPressEvent(QKeyEvent* event) {
    // Escape closes, as the dialog does by itself; Enter presses only a focused button.
    if (event->key() != Qt::Key_Escape && HandleDialogKey(this, event)) return;
    QDialog::keyPressEvent(event);
}
