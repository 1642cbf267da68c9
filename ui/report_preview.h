#pragma once
// The print preview of the printable report: the page a printer gets, and from
// it the print dialog, to a printer or to a PDF file.

class QString;
class QWidget;

// Shows the report in the HTML file `fileName` (its Windows-1251 bytes) in a
// modal preview transient for `owner` and returns when it closes. A file that
// cannot be read shows nothing, as a shell's print request would.
void PreviewReport(QWidget* owner, const QString& fileName);
