#pragma once
// Renders the documents library's report rows into a rich-text control.

#include <vector>

#include "docs/result_report.h"

class QTextEdit;

// Appends the rows below the control's text, each as plain text in the insertion
// style that the row's style operation leaves; a '\n' in a row starts a new line.
void AppendReportRows(QTextEdit* edit, const std::vector<pension::docs::ReportRow>& rows);
