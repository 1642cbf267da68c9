#pragma once
// The print preview: the page a printer gets, and from it the print dialog, to
// a printer or to a PDF file.

#include <functional>

class QPageLayout;
class QPrinter;
class QString;
class QWidget;

// Shows the report in the HTML file `fileName` (its Windows-1251 bytes) in a
// modal preview transient for `owner` and returns when it closes. A file that
// cannot be read shows nothing, as a shell's print request would.
void PreviewReport(QWidget* owner, const QString& fileName);

// Shows what `paint` draws on a printer of `layout` in a modal preview titled
// after `title` (also the document's name) and returns when it closes.
void PreviewPrint(QWidget* owner, const QString& title, const QPageLayout& layout,
                  const std::function<void(QPrinter*)>& paint);
