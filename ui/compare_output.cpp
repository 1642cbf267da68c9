#include "ui/compare_output.h"

#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>
#include <QTableWidget>
#include <sstream>

#include "staff/csv.h"
#include "ui/sweep_plot.h"

namespace {

QString Utf8(const std::string& text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

// The table as the program's plain CSV, which every table writer takes.
std::string PlainCsv(const QTableWidget& table) {
    std::string text;
    for (int c = 0; c < table.columnCount(); ++c) {
        if (c) text += ',';
        const QTableWidgetItem* title = table.horizontalHeaderItem(c);
        pension::staff::AppendCsvField(text, title ? title->text().toStdString() : std::string());
    }
    text += '\n';
    for (int r = 0; r < table.rowCount(); ++r) {
        for (int c = 0; c < table.columnCount(); ++c) {
            if (c) text += ',';
            const QTableWidgetItem* cell = table.item(r, c);
            pension::staff::AppendCsvField(text, cell ? cell->text().toStdString() : std::string());
        }
        text += '\n';
    }
    return text;
}

// Replaces `fileName` with `bytes` only once they are written whole.
bool WriteWhole(const QString& fileName, const QByteArray& bytes, QString& why) {
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        why = file.errorString();
        return false;
    }
    return true;
}

}  // namespace

bool SaveTable(const QTableWidget& table, pension::staff::TableFormat format, const QString& fileName,
               QString& why) {
    std::ostringstream out, err;
    const auto writer = pension::staff::MakeTableOutput(format, out, err);
    if (!writer || !writer->Add(PlainCsv(table)) || !writer->Finish()) {
        why = Utf8(err.str()).trimmed();
        return false;
    }
    const std::string bytes = out.str();
    return WriteWhole(fileName, QByteArray(bytes.data(), qsizetype(bytes.size())), why);
}

bool SaveChart(TSweepPlot& chart, bool pdf, const QString& fileName, QString& why) {
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) {
        why = file.errorString();
        return false;
    }
    bool drawn = false;
    if (pdf) {
        QPdfWriter writer(&file);
        writer.setResolution(72);  // a point a pixel: the page is the chart's size
        writer.setPageLayout(QPageLayout(QPageSize(QSizeF(chart.size()), QPageSize::Point), QPageLayout::Portrait,
                                         QMarginsF()));
        writer.setTitle(chart.accessibleName());
        QCPPainter painter(&writer);
        painter.setMode(QCPPainter::pmVectorized);
        painter.setMode(QCPPainter::pmNoCaching);
        chart.toPainter(&painter, chart.width(), chart.height());
        drawn = painter.end();
    } else {
        drawn = chart.toPixmap(chart.width(), chart.height(), 2.0).save(&file, "PNG");
    }
    if (!drawn || !file.commit()) {
        why = file.errorString();
        return false;
    }
    return true;
}

void PaintComparison(QPrinter& printer, const QString& title, const QTableWidget& table, TSweepPlot& first,
                     TSweepPlot& second) {
    QCPPainter painter(&printer);
    painter.setMode(QCPPainter::pmVectorized);
    painter.setMode(QCPPainter::pmNoCaching);
    // In the window's pixels: the page is as wide as the table plus a margin.
    const QRectF page = printer.pageLayout().paintRectPixels(printer.resolution());
    const int width = table.width() + 8;
    const double scale = page.width() / width;
    painter.scale(scale, scale);
    const int height = int(page.height() / scale);

    QFont font = table.font();
    font.setBold(true);
    font.setPixelSize(16);
    painter.setFont(font);
    const int titleHeight = 28;
    painter.drawText(QRect(0, 0, width, titleHeight), Qt::AlignLeft | Qt::AlignVCenter, title);
    const_cast<QTableWidget&>(table).render(&painter, QPoint(0, titleHeight), QRegion(), QWidget::DrawChildren);

    const int top = titleHeight + table.height() + 16;
    const int chartHeight = (height - top - 16) / 2;
    TSweepPlot* charts[] = {&first, &second};
    for (int i = 0; i < 2; ++i) {
        painter.save();
        painter.translate(0, top + i * (chartHeight + 16));
        charts[i]->toPainter(&painter, table.width(), chartHeight);
        painter.restore();
    }
}
