#include "ui/report_view.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

void AppendReportRows(QTextEdit* edit, const std::vector<pension::docs::ReportRow>& rows) {
    using pension::docs::StyleOp;
    QTextCursor cursor(edit->document());
    cursor.movePosition(QTextCursor::End);
    // The insertion style; an empty format is the control's default style.
    QTextCharFormat style;
    // A cleared document still holds one empty block: the first line goes there.
    bool firstLine = edit->document()->isEmpty();
    // One edit: the report is laid out once, not after every line.
    cursor.beginEditBlock();
    for (const auto& row : rows) {
        switch (row.op) {
        case StyleOp::None: break;
        case StyleOp::Reset: style = QTextCharFormat(); break;
        case StyleOp::AddBold: style.setFontWeight(QFont::Bold); break;
        case StyleOp::AddBoldUnderline:
            style.setFontWeight(QFont::Bold);
            style.setFontUnderline(true);
            break;
        }
        // Always plain text: a line is never read as markup.
        for (const QString& line : QString::fromStdString(row.text).split(u'\n')) {
            if (firstLine) {
                cursor.setBlockCharFormat(style);
                firstLine = false;
            } else {
                cursor.insertBlock(QTextBlockFormat(), style);
            }
            cursor.insertText(line, style);
        }
    }
    cursor.endEditBlock();
    edit->moveCursor(QTextCursor::Start);
}
