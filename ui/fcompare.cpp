#include "ui/fcompare.h"

#include <QKeyEvent>
#include <QMenu>
#include <QPageLayout>
#include <QPixmap>
#include <QTabBar>
#include <algorithm>
#include <optional>

#include "docs/comparison.h"
#include "docs/number_format.h"
#include "ui/compare_output.h"
#include "ui/dialog_keys.h"
#include "ui/placement.h"
#include "ui/report_preview.h"
#include "ui/sweep_plot.h"

namespace {

using pension::VariantCount;
namespace docs = pension::docs;

// A string_view need not end in a zero, so its length is passed along.
QString Text(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

QIcon Swatch(int variant) {
    QPixmap pixmap(10, 10);
    pixmap.fill(VariantColour(variant));
    return QIcon(pixmap);
}

// The table owns the new item, which replaces the one left in the cell by an earlier refresh.
void SetNumber(QTableWidget* table, int row, int column, const std::string& text) {
    auto* item = new QTableWidgetItem(QString::fromStdString(text));
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    table->setItem(row, column, item);
}

void SetTitle(QTableWidget* table, int column, const QString& title) {
    // Changing only the text of an existing header item keeps its font and alignment.
    if (QTableWidgetItem* item = table->horizontalHeaderItem(column))
        item->setText(title);
    else
        table->setHorizontalHeaderItem(column, new QTableWidgetItem(title));
}

// The first column of a chart's table: ages or rates under a title wrapped onto
// two or three lines.
// On less room it gives way first, as far as its wrapped title allows.
constexpr int SweepFirstColumnWidth = 84, SweepFirstColumnLeast = 72;

// In roubles of the year of retirement too, the pensions of the latest ages
// dwarf the earliest ones a hundredfold: the chart that takes equal ratios at
// equal heights in today's roubles takes them in either money.
docs::PensionAxis ValueAxis(const docs::SweepChart& chart, const std::vector<pension::SweepPoint>& points,
                            bool today) {
    docs::PensionAxis axis = docs::PensionAxisOf(chart, points, today);
    if (today || !chart.logarithmicToday) return axis;
    const docs::PensionAxis ratios = docs::PensionAxisOf(chart, points, true);
    if (!ratios.logarithmic) return axis;
    const std::string scale = ratios.title.substr(docs::ColumnTitle(docs::TotalColumn, true).size());
    axis.title += scale;
    axis.logarithmic = true;
    axis.from = ratios.from;
    axis.to = ratios.to;
    return axis;
}

// Fills a chart and its table with the same points; the chosen variant's line
// is drawn wider and the chosen point is marked.
void ShowSweep(TSweepPlot* plot, TWrappedTable* table, int firstColumnWidth, const docs::SweepChart& chart,
               const std::vector<pension::SweepPoint>& points, const pension::CalcInputs& in, bool today) {
    // The four variants share what the first column leaves, so that all fit.
    QHeaderView* header = table->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Stretch);
    header->setSectionResizeMode(0, QHeaderView::Fixed);
    header->resizeSection(0, firstColumnWidth);

    SetTitle(table, 0, Text(chart.argumentTitle));
    for (int v = 0; v < VariantCount; ++v)
        SetTitle(table, v + 1, QString::fromStdString(docs::VariantTitle(v, today)));
    // Two more lines for the titles in today's roubles.
    const char* laidOut = "laidOutHeaderHeight";
    if (!table->property(laidOut).isValid()) table->setProperty(laidOut, table->headerHeight());
    table->setHeaderHeight(table->property(laidOut).toInt() + (today ? 28 : 0));

    const int chosenX = docs::ChosenArgument(chart, in);
    plot->Show(points, {chart, ValueAxis(chart, points, today), chosenX, in.VariantItem});

    table->setRowCount(int(points.size()));
    for (std::size_t row = 0; row < points.size(); ++row) {
        SetNumber(table, int(row), 0, docs::FormatInt(points[row].x));
        for (int v = 0; v < VariantCount; ++v)
            SetNumber(table, int(row), v + 1,
                      docs::FormatFixed(points[row].TotalPension[v], docs::TotalColumn.decimals));
        if (points[row].x == chosenX) table->setCurrentCell(int(row), in.VariantItem + 1);
    }
}

// The guaranteed column, whose title in today's roubles needs a little more width.
int GuaranteedColumn() {
    // The column is recognised by the figure it points to, so it may move within
    // ComparisonColumns.
    for (std::size_t c = 0; c < docs::ComparisonColumns.size(); ++c)
        if (docs::ComparisonColumns[c].figure == &pension::VariantFigures::AtGuaranteedRate) return int(c);
    return -1;
}

}  // namespace

TFCompare::TFCompare(const pension::CalcInputs& in, bool stopAtPension, QWidget* parent)
    : QDialog(parent), in_(in), figures_(pension::CompareVariants(in)) {
    setupUi(this);
    // The window's own colour shows through the scroll area, as though it were not there.
    ScrollWindow->viewport()->setAutoFillBackground(false);
    Content->setAutoFillBackground(false);
    if (FitOnScreen(this)) {
        // The table and the charts share what room there is; below a size at
        // which they stay readable, the window scrolls.
        for (const QWidget* w : Content->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            laidOut_.insert(w, w->geometry());
        laidOut_.insert(Content, Content->rect());
        Content->setMinimumSize(890, 440);
        Content->installEventFilter(this);
    } else {  // whole as laid out: nothing to scroll, not even for a moment
        ScrollWindow->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        ScrollWindow->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
    connect(ButtonClose, &QPushButton::clicked, this, &QDialog::close);
    connect(ButtonPrint, &QPushButton::clicked, this, &TFCompare::Print);
    auto* saving = new QMenu(ButtonSave);
    saving->addAction(QStringLiteral("Таблицу вариантов…"), this, &TFCompare::SaveTableAs);
    QTabWidget* tabs[] = {TabsPensionAge, TabsRate};
    TSweepPlot* plots[] = {ChartPensionAge, ChartRate};
    for (std::size_t i = 0; i < docs::SweepCharts.size(); ++i) {
        const docs::SweepChart& chart = docs::SweepCharts[i];
        // Both pages would otherwise be read out alike, as "График" and "Таблица".
        const QString name = QString::fromStdString(docs::ChartName(chart, false));
        tabs[i]->tabBar()->setAccessibleTabName(0, name + QStringLiteral(" — график"));
        tabs[i]->tabBar()->setAccessibleTabName(1, name + QStringLiteral(" — таблица"));
        saving->addAction(QStringLiteral("График ") + Text(chart.about) + QStringLiteral("…"), this,
                          [this, plot = plots[i]] { SaveChartAs(plot); });
    }
    ButtonSave->setMenu(saving);
    for (std::size_t i = 0; i < docs::SweepCharts.size(); ++i)
        sweeps_[i] = docs::SweepOf(docs::SweepCharts[i], in, stopAtPension);

    const int chosen = in.VariantItem;
    int names = 0;
    for (int v = 0; v < VariantCount; ++v) {
        auto* name = new QTableWidgetItem(Swatch(v), QString::fromUtf8(pension::VariantNames[v]));
        TableVariants->setItem(v, 0, name);
        names = std::max(names, TableVariants->fontMetrics().horizontalAdvance(name->text()));
    }
    // The variants' names keep their width, with their swatches, and the figures
    // share the rest, the guaranteed column's own width aside (ShowFigures widens
    // it for its title).
    QHeaderView* header = TableVariants->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Stretch);
    header->setSectionResizeMode(0, QHeaderView::Fixed);
    header->resizeSection(0, names + 32);
    header->setSectionResizeMode(GuaranteedColumn(), QHeaderView::Fixed);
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
    const std::optional<int> inflation =
        today ? std::optional(CSpinEditInflation->Value()) : std::nullopt;
    QHeaderView* header = TableVariants->horizontalHeader();
    const int guaranteed = GuaranteedColumn();
    if (!guaranteedWidth_) guaranteedWidth_ = header->sectionSize(guaranteed);
    header->resizeSection(guaranteed, guaranteedWidth_ + (today ? 24 : 0));

    const auto figures = docs::InMoney(figures_, in_, inflation);
    for (std::size_t c = 0; c < docs::ComparisonColumns.size(); ++c) {
        const docs::ComparisonColumn& column = docs::ComparisonColumns[c];
        SetTitle(TableVariants, int(c), QString::fromStdString(docs::ColumnTitle(column, today)));
        if (!column.figure) continue;
        for (int v = 0; v < VariantCount; ++v)
            if (figures[v].Outcome == pension::CalcOutcome::Calculated)
                SetNumber(TableVariants, v, int(c), docs::Cell(column, figures[v]));
    }
    TSweepPlot* plots[] = {ChartPensionAge, ChartRate};
    TWrappedTable* tables[] = {TablePensionAge, TableRate};
    for (std::size_t i = 0; i < docs::SweepCharts.size(); ++i) {
        const docs::SweepChart& chart = docs::SweepCharts[i];
        if (!sweeps_[i].empty())
            ShowSweep(plots[i], tables[i], firstColumnWidth_, chart, docs::InMoney(chart, sweeps_[i], in_, inflation), in_, today);
    }
}

void TFCompare::SaveTableAs() {
    using pension::staff::TableFormat;
    QStringList filters;
    std::vector<TableFormat> formats;
#ifdef PENSION_XLSX
    filters << QStringLiteral("Книга Excel (*.xlsx)");
    formats.push_back(TableFormat::Xlsx);
#endif
    filters << QStringLiteral("CSV для Excel (*.csv)") << QStringLiteral("CSV (*.csv)");
    formats.push_back(TableFormat::ExcelCsv);
    formats.push_back(TableFormat::Csv);
    int chosen = 0;
    const QString fileName = AskFileName(this, QStringLiteral("Сравнение вариантов"), filters, chosen);
    QString why;
    if (!fileName.isEmpty() && !SaveTable(*TableVariants, formats[chosen], fileName, why))
        SaveFailed(fileName, why);
}

void TFCompare::SaveChartAs(TSweepPlot* chart) {
    int chosen = 0;
    const QString fileName = AskFileName(this, chart->accessibleName(),
                                         {QStringLiteral("Рисунок PNG (*.png)"), QStringLiteral("Документ PDF (*.pdf)")},
                                         chosen);
    QString why;
    if (!fileName.isEmpty() && !SaveChart(*chart, chosen == 1, fileName, why)) SaveFailed(fileName, why);
}

void TFCompare::Print() {
    const QPageLayout a4(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(15, 15, 15, 15),
                         QPageLayout::Millimeter);
    // The money shown, as the window's own controls word it.
    const bool today = RadioButtonToday->isChecked();
    QString note = LabelMoney->text() + ' ' + (today ? RadioButtonToday : RadioButtonNominal)->text();
    if (today) note += QStringLiteral("; %1: %2").arg(LabelInflation->text()).arg(CSpinEditInflation->Value());
    PreviewPrint(this, windowTitle(), a4, [this, note](QPrinter* printer) {
        PaintComparison(*printer, windowTitle(), note, *TableVariants, *ChartPensionAge, *ChartRate);
    });
}

bool TFCompare::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Content && event->type() == QEvent::Resize) Arrange();
    return QDialog::eventFilter(watched, event);
}

void TFCompare::Arrange() {
    const QRect full = laidOut_.value(Content);
    const int dx = Content->width() - full.width(), dy = Content->height() - full.height();
    auto at = [this](const QWidget* w) { return laidOut_.value(w); };
    // The table and the charts take the width and height gained or lost.
    TableVariants->setGeometry(at(TableVariants).adjusted(0, 0, dx, 0));
    const QRect age = at(TabsPensionAge), rate = at(TabsRate);
    // Half the gap between the charts goes before their width does.
    const int gap = rate.x() - age.right() - 1, between = std::clamp(gap + dx / 8, gap / 2, gap);
    const int chartWidth = (age.width() + rate.width() + gap - between + dx) / 2;
    TabsPensionAge->setGeometry(age.x(), age.y(), chartWidth, age.height() + dy);
    TabsRate->setGeometry(rate.right() + dx - chartWidth + 1, rate.y(), chartWidth, rate.height() + dy);
    firstColumnWidth_ = std::clamp(SweepFirstColumnWidth - (age.width() - chartWidth), SweepFirstColumnLeast,
                                   SweepFirstColumnWidth);
    for (TWrappedTable* table : {TablePensionAge, TableRate})
        table->horizontalHeader()->resizeSection(0, firstColumnWidth_);
    // The foot keeps to the bottom; its buttons to the right, narrower when they must be.
    for (QWidget* w : std::initializer_list<QWidget*>{LabelMoney, RadioButtonNominal, RadioButtonToday, LabelInflation,
                                                     CSpinEditInflation})
        w->setGeometry(at(w).translated(0, dy));
    const QRect save = at(ButtonSave), close = at(ButtonClose);
    const int space = at(ButtonPrint).x() - save.right() - 1;
    const int width = std::min(save.width(), (close.right() + dx - save.x() + 1 - 2 * space) / 3);
    QRect button(close.right() + dx - width + 1, close.y() + dy, width, close.height());
    ButtonClose->setGeometry(button);
    const int closeX = button.x();
    for (QPushButton* b : {ButtonPrint, ButtonSave}) {
        button = QRect(button.x() - space - width, at(b).y() + dy, width, at(b).height());
        b->setGeometry(button);
    }
    QRect note = at(LabelToday).translated(0, dy);
    note.setRight(std::min(note.right(), closeX - space - 1));
    LabelToday->setGeometry(note);
}

// HandleDialogKey reports Escape as handled, which would keep QDialog from closing, so Escape is
// tested first and bypasses it.
void TFCompare::keyPressEvent(QKeyEvent* event) {
    // Escape closes, as the dialog does by itself; Enter presses only a focused button.
    if (event->key() != Qt::Key_Escape && HandleDialogKey(this, event)) return;
    QDialog::keyPressEvent(event);
}
