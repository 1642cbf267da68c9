/*
 * Turns the comparison window's live widgets into files and paper, reading its table and plots as
 * they stand at the moment of the call. A table to be saved becomes typed cells, is formatted in
 * memory by a staff table writer and only then reaches the disk; a chart is drawn straight into
 * the file being saved. Both paths go through QSaveFile, so the target is replaced only by a
 * successful commit. Printing draws table and charts with one painter scaled to the paper.
 * Failures come back as false with a reason in `why`, which the caller can pass on to the user.
 */
#include "ui/compare_output.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTableWidget>
#include <sstream>

#include "ui/messages.h"
#include "ui/sweep_plot.h"

namespace {

QString Utf8(const std::string& text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

// The table as rows of typed cells, which every table writer takes: the
// titles and names as text, the figures as the numbers shown, with one
// decimal where they show one.
pension::staff::CellRows TableCells(const QTableWidget& table) {
    using pension::staff::CellStyle;
    pension::staff::CellRows rows;
    for (int c = 0; c < table.columnCount(); ++c) {
        const QTableWidgetItem* title = table.horizontalHeaderItem(c);
        rows.AddText(title ? title->text().toStdString() : std::string());
    }
    rows.EndRow();
    for (int r = 0; r < table.rowCount(); ++r) {
        for (int c = 0; c < table.columnCount(); ++c) {
            const QTableWidgetItem* cell = table.item(r, c);
            const QString text = cell ? cell->text() : QString();
            bool figure = false;
            const double value = text.toDouble(&figure);
            if (text.isEmpty())
                rows.AddEmpty();
            else if (figure)
                rows.AddNumber(value, text.contains('.') ? CellStyle::Tariff : CellStyle::WholeRoubles);
            else
                rows.AddText(text.toStdString());
        }
        rows.EndRow();
    }
    return rows;
}

// Replaces `fileName` with `bytes` only once they are written whole.
bool WriteWhole(const QString& fileName, const QByteArray& bytes, QString& why) {
    // QSaveFile writes to a temporary file beside the target. Leaving without a successful
    // commit() discards it, so a short write keeps the old file as it was.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        why = file.errorString();
        return false;
    }
    return true;
}

// The table as it is laid out in the window, drawn in lines and text (a
// widget rendered on a printer becomes one large picture); the selected rows,
// the current choice, lightly shaded.
void DrawTable(QPainter& painter, const QTableWidget& table, QPoint at) {
    const QHeaderView* header = table.horizontalHeader();
    painter.save();
    painter.translate(at);
    painter.setFont(table.font());
    int y = 0;
    // Draws one row and moves `y`, shared by all calls, down by its height, so rows must be drawn
    // from top to bottom. The widths come from the header's sections, which keeps titles and cells
    // in line.
    auto drawRow = [&](int height, auto&& cell) {
        int x = 0;
        for (int c = 0; c < table.columnCount(); ++c) {
            const QRect box(x, y, header->sectionSize(c), height);
            // The contents go first: a cell may fill its whole box, which would cover a frame
            // drawn before it.
            cell(c, box);
            painter.drawRect(box);
            x += box.width();
        }
        y += height;
    };
    // The grey pen is for the frames; each cell sets black between save() and restore() so that
    // grey is back for its box.
    painter.setPen(QColor(160, 160, 160));
    drawRow(header->height(), [&](int c, const QRect& box) {
        painter.fillRect(box, QColor(240, 240, 240));
        const QTableWidgetItem* title = table.horizontalHeaderItem(c);
        painter.save();
        painter.setPen(Qt::black);
        painter.drawText(box.adjusted(3, 1, -3, -1), Qt::AlignCenter | Qt::TextWordWrap, title ? title->text() : QString());
        painter.restore();
    });
    for (int r = 0; r < table.rowCount(); ++r)
        drawRow(table.rowHeight(r), [&](int c, const QRect& box) {
            const QTableWidgetItem* cell = table.item(r, c);
            // Leaves only this cell's contents out; drawRow still draws its frame.
            if (!cell) return;
            if (cell->isSelected()) painter.fillRect(box, QColor(214, 228, 245));
            QRect text = box.adjusted(4, 0, -4, 0);
            if (const QIcon icon = cell->icon(); !icon.isNull()) {
                // A 10-pixel square, centred in height. In a box starting at 0 it covers 4 to 13,
                // and the text then starts at 19.
                const QRect swatch(text.left(), box.center().y() - 5, 10, 10);
                painter.fillRect(swatch, icon.pixmap(10, 10).toImage().pixelColor(5, 5));  // a colour, not a picture
                text.setLeft(swatch.right() + 6);
            }
            painter.save();
            painter.setPen(Qt::black);
            painter.drawText(text, int(cell->textAlignment()) | Qt::AlignVCenter, cell->text());
            painter.restore();
        });
    painter.restore();
}

}  // namespace

bool SaveTable(const QTableWidget& table, pension::staff::TableFormat format, const QString& fileName,
               QString& why) {
    std::ostringstream out, err;
    const auto writer = pension::staff::MakeTableOutput(format, out, err);
    // The order matters: the file is not touched until the writer has taken the rows and finished,
    // so a formatting failure ends here with the writer's own message.
    if (!writer || !writer->Add(TableCells(table)) || !writer->Finish()) {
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
        // The PDF writer lives in this block so that it is gone before the commit below;
        // painter.end() completes the document and tells whether that worked.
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
        // The factor 2.0 scales the drawing too: a 400 by 300 chart gives 800 by 600 pixels with
        // the same layout.
        drawn = chart.toPixmap(chart.width(), chart.height(), 2.0).save(&file, "PNG");
    }
    if (!drawn || !file.commit()) {
        why = file.errorString();
        return false;
    }
    return true;
}

void PaintComparison(QPrinter& printer, const QString& title, const QString& note, const QTableWidget& table,
                     TSweepPlot& first, TSweepPlot& second) {
    QCPPainter painter(&printer);
    painter.setMode(QCPPainter::pmVectorized);
    painter.setMode(QCPPainter::pmNoCaching);
    // In the window's pixels: the page is as wide as the table plus a margin.
    const QRectF page = printer.pageLayout().paintRectPixels(printer.resolution());
    const int width = table.width() + 8;
    // From here on all coordinates are window pixels. With a table 896 wide and 1808 printer
    // pixels across, the width is 904 and the scale 2, so 2600 printer pixels of height count as
    // 1300.
    const double scale = page.width() / width;
    painter.scale(scale, scale);
    const int height = int(page.height() / scale);

    QFont font = table.font();
    font.setBold(true);
    font.setPixelSize(16);
    painter.setFont(font);
    int y = 28;
    painter.drawText(QRect(0, 0, width, y), Qt::AlignLeft | Qt::AlignVCenter, title);
    painter.setFont(table.font());
    painter.drawText(QRect(0, y, width, 18), Qt::AlignLeft | Qt::AlignTop, note);
    y += 20;
    DrawTable(painter, table, QPoint(0, y));

    // Takes every row to be as tall as the first, while DrawTable uses each row's own height: keep
    // the rows equal. With `y` 48, a header of 40 and four rows of 24, the top is 200; a height of
    // 1300 then gives charts of 542, at 200 and 758, the second ending exactly at the page's foot.
    const int top = y + table.horizontalHeader()->height() + table.rowCount() * table.rowHeight(0) + 16;
    const int chartHeight = (height - top - 16) / 2;
    TSweepPlot* charts[] = {&first, &second};
    for (int i = 0; i < 2; ++i) {
        painter.save();
        painter.translate(0, top + i * (chartHeight + 16));
        // The page has room for the value axis' title on one line, which a small window may have broken.
        const QString title = charts[i]->yAxis->label();
        // The plot is the one on screen, so its broken label is put back right after drawing.
        charts[i]->yAxis->setLabel(QString(title).replace('\n', ' '));
        charts[i]->toPainter(&painter, table.width(), chartHeight);
        charts[i]->yAxis->setLabel(title);
        painter.restore();
    }
}

QString AskFileName(QWidget* owner, const QString& name, const QStringList& filters, int& chosen) {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) folder = QDir::homePath();
    QFileDialog dialog(owner, QStringLiteral("Сохранить"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters(filters);
    // "CSV (*.csv)" gives "csv": what follows the first "*.", up to the bracket. Each filter must
    // therefore name one pattern in this form.
    const auto suffixOf = [](const QString& filter) {
        return filter.section(QStringLiteral("*."), 1).section(')', 0, 0);
    };
    dialog.setDefaultSuffix(suffixOf(filters.front()));
    // Keeps the added extension in step with the filter. The captured references stay valid
    // because the dialog runs and ends within this function.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                     [&](const QString& filter) { dialog.setDefaultSuffix(suffixOf(filter)); });
    dialog.selectFile(QDir(folder).filePath(name + '.' + suffixOf(filters.front())));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    // A filter not found in the list gives -1, which becomes the first one, so the result can
    // index the caller's formats. On cancel `chosen` is left as it was.
    chosen = std::max(0, int(filters.indexOf(dialog.selectedNameFilter())));
    return dialog.selectedFiles().front();
}

void SaveFailed(const QString& fileName, const QString& why) {
    // One arg() call with both values fills the places in a single pass, so a "%2" within the file
    // name is not taken for a place.
    ShowMessage(QMessageBox::Warning, QStringLiteral("Не удалось сохранить файл %1: %2")
                                          .arg(QDir::toNativeSeparators(fileName), why));
}
