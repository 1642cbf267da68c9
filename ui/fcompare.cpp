#include "ui/fcompare.h"

#include <QKeyEvent>
#include <QPixmap>

#include "docs/number_format.h"
#include "engine/todays_roubles.h"
#include "ui/dialog_keys.h"
#include "ui/placement.h"
#include "ui/sweep_plot.h"

namespace {

using pension::VariantCount;

QIcon Swatch(int variant) {
    QPixmap pixmap(10, 10);
    pixmap.fill(VariantColours[variant]);
    return QIcon(pixmap);
}

void SetNumber(QTableWidget* table, int row, int column, double value, int decimals) {
    auto* item = new QTableWidgetItem(QString::fromStdString(pension::docs::FormatFixed(value, decimals)));
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    table->setItem(row, column, item);
}

// The first column of a chart's table: ages or rates under a title wrapped onto
// two or three lines.
constexpr int SweepFirstColumnWidth = 84;

const QString TodaysRoubles = QStringLiteral(" в сегодняшних рублях");

// The pension columns of the variant table, and their titles in today's roubles.
constexpr int FirstPensionColumn = 3, LastPensionColumn = 6;
const QString TodayTitles[] = {
    QStringLiteral("Пенсия участника") + TodaysRoubles, QStringLiteral("Пенсия от ЗХЛ") + TodaysRoubles,
    QStringLiteral("Общая пенсия") + TodaysRoubles,
    QStringLiteral("При гарантированной ставке 4 %") + TodaysRoubles};

// Fills a chart and its table with the same points; the chosen variant's line
// is drawn wider and the chosen point is marked. `today` names the money in the
// titles; `logarithmic` asks for a logarithmic value axis where every total is positive.
void ShowSweep(TSweepPlot* plot, TWrappedTable* table, const std::vector<pension::SweepPoint>& points,
               int chosenX, int chosenVariant, double tick, bool today, bool logarithmic) {
    // The four variants share what the first column leaves, so that all fit.
    QHeaderView* header = table->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Stretch);
    header->setSectionResizeMode(0, QHeaderView::Fixed);
    header->resizeSection(0, SweepFirstColumnWidth);

    // The variants' titles as laid out, kept on the first showing.
    for (int v = 0; v < VariantCount; ++v) {
        QTableWidgetItem* item = table->horizontalHeaderItem(v + 1);
        if (!item->data(Qt::UserRole).isValid()) item->setData(Qt::UserRole, item->text());
        item->setText(item->data(Qt::UserRole).toString() + (today ? TodaysRoubles : QString()));
    }
    // Two more lines for the titles in today's roubles.
    const char* laidOut = "laidOutHeaderHeight";
    if (!table->property(laidOut).isValid()) table->setProperty(laidOut, table->headerHeight());
    table->setHeaderHeight(table->property(laidOut).toInt() + (today ? 28 : 0));

    const QString pension = today ? QStringLiteral("Общая пенсия") + TodaysRoubles
                                  : QStringLiteral("Общая пенсия, руб.");
    plot->Show(points, {table->horizontalHeaderItem(0)->text(), pension, tick, logarithmic, chosenX,
                        chosenVariant});

    table->setRowCount(int(points.size()));
    for (std::size_t row = 0; row < points.size(); ++row) {
        SetNumber(table, int(row), 0, points[row].x, 0);
        for (int v = 0; v < VariantCount; ++v)
            SetNumber(table, int(row), v + 1, points[row].TotalPension[v], 0);
        if (points[row].x == chosenX) table->setCurrentCell(int(row), chosenVariant + 1);
    }
}

}  // namespace

TFCompare::TFCompare(const pension::CalcInputs& in, bool stopAtPension, QWidget* parent)
    : QDialog(parent),
      in_(in),
      figures_(pension::CompareVariants(in)),
      byAge_(pension::PensionAgeSweep(in, stopAtPension)),
      byRate_(pension::RateSweep(in)) {
    setupUi(this);
    CentreOnDesktop(this);
    connect(ButtonClose, &QPushButton::clicked, this, &QDialog::close);
    for (int c = 0; c < TableVariants->columnCount(); ++c)
        titles_ << TableVariants->horizontalHeaderItem(c)->text();

    const int chosen = in.VariantItem;
    for (int v = 0; v < VariantCount; ++v) {
        const pension::VariantFigures& f = figures_[v];
        TableVariants->item(v, 0)->setIcon(Swatch(v));
        if (f.Outcome != pension::CalcOutcome::Calculated) continue;
        SetNumber(TableVariants, v, 1, f.EmployeeTariff, 1);
        SetNumber(TableVariants, v, 2, f.EmployeeContribution, 0);
        SetNumber(TableVariants, v, 7, f.ReplacementRatio, 1);
    }
    TableVariants->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    TableVariants->setCurrentCell(chosen, 0);
    TableVariants->selectRow(chosen);
    ShowFigures();

    connect(RadioButtonToday, &QRadioButton::toggled, this, &TFCompare::ShowFigures);
    connect(CSpinEditInflation, &QSpinBox::valueChanged, this, [this] {
        if (RadioButtonToday->isChecked()) ShowFigures();
    });
}

void TFCompare::ShowFigures() {
    const bool today = RadioButtonToday->isChecked();
    const int inflation = CSpinEditInflation->Value();
    // The guaranteed column's title in today's roubles needs a little more width.
    QHeaderView* header = TableVariants->horizontalHeader();
    if (!guaranteedWidth_) guaranteedWidth_ = header->sectionSize(LastPensionColumn);
    header->resizeSection(LastPensionColumn, guaranteedWidth_ + (today ? 24 : 0));
    for (int c = FirstPensionColumn; c <= LastPensionColumn; ++c)
        TableVariants->horizontalHeaderItem(c)->setText(
            today ? TodayTitles[c - FirstPensionColumn] : titles_[c]);
    for (int v = 0; v < VariantCount; ++v) {
        if (figures_[v].Outcome != pension::CalcOutcome::Calculated) continue;
        const pension::VariantFigures f =
            today ? pension::InTodaysRoubles(figures_[v], inflation, in_.Age, in_.PensionAge)
                  : figures_[v];
        SetNumber(TableVariants, v, 3, f.EmployeePension, 0);
        SetNumber(TableVariants, v, 4, f.EmployerPension, 0);
        SetNumber(TableVariants, v, 5, f.TotalPension, 0);
        SetNumber(TableVariants, v, 6, f.AtGuaranteedRate, 0);
    }
    const int chosen = in_.VariantItem;
    auto money = [&](const std::vector<pension::SweepPoint>& points, bool xIsPensionAge) {
        return today ? pension::InTodaysRoubles(points, inflation, in_, xIsPensionAge) : points;
    };
    if (!byAge_.empty())
        ShowSweep(ChartPensionAge, TablePensionAge, money(byAge_, true), in_.PensionAge, chosen, 5,
                  today, today);
    if (!byRate_.empty())
        ShowSweep(ChartRate, TableRate, money(byRate_, false),
                  in_.GuaranteedRateChosen ? 4 : in_.RatePercent, chosen, 2, today, false);
}

void TFCompare::keyPressEvent(QKeyEvent* event) {
    // Escape closes, as the dialog does by itself; Enter presses only a focused button.
    if (event->key() != Qt::Key_Escape && HandleDialogKey(this, event)) return;
    QDialog::keyPressEvent(event);
}
