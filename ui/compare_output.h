#pragma once
// What the comparison window hands on: its variants' table as a spreadsheet
// file, a chart as a picture or a PDF page, and the table with both charts on
// one sheet of paper.

#include <QString>

#include "staff/table_output.h"

class QPrinter;
class QTableWidget;
class QWidget;
class TSweepPlot;

// Writes the table's column titles and rows, as shown, to `fileName` through
// the results' table writers; nothing of an old file is lost when it fails.
bool SaveTable(const QTableWidget& table, pension::staff::TableFormat format, const QString& fileName,
               QString& why);

// Writes the chart as drawn to `fileName`: a PNG picture at twice its size on
// screen, or a PDF page of its size when `pdf`.
bool SaveChart(TSweepPlot& chart, bool pdf, const QString& fileName, QString& why);

// Draws `title`, under it `note` (the money shown), then the table and the two
// charts one under another on one page.
void PaintComparison(QPrinter& printer, const QString& title, const QString& note, const QTableWidget& table,
                     TSweepPlot& first, TSweepPlot& second);

// Asks where to save, in the documents folder (home when there is none) under
// `name` at first; empty when the user cancels. `chosen` is the index of the
// filter picked; a name typed without an extension gets the filter's.
QString AskFileName(QWidget* owner, const QString& name, const QStringList& filters, int& chosen);

// Tells the user that `fileName` could not be written, and why.
void SaveFailed(const QString& fileName, const QString& why);
