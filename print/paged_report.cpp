#include "print/paged_report.h"

#include "system/windows1251.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

namespace pension::print {

QPageLayout ReportPageLayout() {
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                       QPageLayout::Millimeter);
}

namespace {

// Lengths below are CSS pixels, as a browser counts them: 96 to the inch.
constexpr qreal CssDpi = 96;
constexpr qreal BodyMargin = 8;

// What a browser's own style sheet and presentational hints give this document
// and Qt's rich text does not: heading sizes and margins, one thin line between
// cells, cells centred vertically and horizontally where their row asks, and a
// little air between a table and the text that follows it.
const char* const BrowserStyle = R"(
h2 { font-size: 18pt; margin-top: 20px; margin-bottom: 20px; }
h3 { font-size: 14pt; margin-top: 19px; margin-bottom: 19px; }
table { border-collapse: collapse; margin-bottom: 8px; }
th, td { border: 1px solid #808080; vertical-align: middle; }
tr[align="center"] td { text-align: center; }
tr[align="right"] td { text-align: right; }
)";

// Where the document is laid out on a page of `layout`, body margin excluded.
QSizeF PageArea(const QPageLayout& layout) {
    return layout.paintRect(QPageLayout::Inch).size() * CssDpi - QSizeF(2 * BodyMargin, 2 * BodyMargin);
}

// The report parsed and adjusted, laid out at the browser's 96 dots per inch
// whatever the screen or printer resolution.
class ReportDocument {
public:
    explicit ReportDocument(const QByteArray& html) {
        reference_.setDotsPerMeterX(qRound(CssDpi / 0.0254));
        reference_.setDotsPerMeterY(qRound(CssDpi / 0.0254));
        doc_.setUseDesignMetrics(true);
        QFont font;
        font.setFamilies({QStringLiteral("Liberation Serif"), QStringLiteral("Times New Roman")});
        font.setStyleHint(QFont::Serif);
        font.setPointSize(12);
        doc_.setDefaultFont(font);
        doc_.setDefaultStyleSheet(QString::fromLatin1(BrowserStyle));
        // The document declares no character set; its bytes are Windows-1251.
        doc_.setHtml(QString::fromStdU16String(system::FromWindows1251(std::string_view(html.constData(), html.size()))));
        // A root frame margin shifts centred tables off centre; the body margin is
        // applied when painting instead.
        doc_.setDocumentMargin(0);
        DropTrailingLineBreaks();
        CollapseMarginsBeforeTables();
        // The page it is usually painted on, so that it is laid out only once.
        doc_.setPageSize(PageArea(ReportPageLayout()));
        // Laid out once, now: with the layout made earlier, every edit above
        // would lay the whole document out again.
        doc_.documentLayout()->setPaintDevice(&reference_);
    }

    QTextDocument& doc() { return doc_; }

private:
    // A <br> that ends a block adds no empty line in a browser.
    void DropTrailingLineBreaks() {
        for (QTextBlock b = doc_.begin(); b.isValid(); b = b.next()) {
            if (b.length() < 2 || !b.text().endsWith(QChar::LineSeparator)) continue;
            QTextCursor c(&doc_);
            c.setPosition(b.position() + b.length() - 2);
            c.deleteChar();
        }
    }

    // A heading's bottom margin stands between it and a table that follows.
    void CollapseMarginsBeforeTables() {
        for (auto it = doc_.rootFrame()->begin(); !it.atEnd(); ++it) {
            auto* table = qobject_cast<QTextTable*>(it.currentFrame());
            if (!table) continue;
            const QTextBlock before = doc_.findBlock(table->firstPosition() - 1);
            QTextTableFormat format = table->format();
            format.setTopMargin(qMax(format.topMargin(), before.blockFormat().bottomMargin()));
            table->setFormat(format);
        }
    }

    QImage reference_{1, 1, QImage::Format_RGB32};
    QTextDocument doc_;
};

}  // namespace

QString ReportTitle(const QByteArray& html) {
    ReportDocument report(html);
    return report.doc().metaInformation(QTextDocument::DocumentTitle);
}

namespace {

// Paints `report` on the device's pages from the current one on.
void Paint(ReportDocument& report, QPagedPaintDevice& device, QPainter& painter) {
    QTextDocument& doc = report.doc();
    const QSizeF page = PageArea(device.pageLayout());
    // A new size lays the whole document out again.
    if (doc.pageSize() != page) doc.setPageSize(page);

    painter.save();
    painter.scale(device.logicalDpiX() / CssDpi, device.logicalDpiY() / CssDpi);
    painter.translate(BodyMargin, BodyMargin);
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette.setColor(QPalette::Text, Qt::black);
    for (int i = 0; i < doc.pageCount(); ++i) {
        if (i > 0) device.newPage();
        context.clip = QRectF(QPointF(0, i * page.height()), page);
        painter.save();
        painter.translate(0, -context.clip.top());
        doc.documentLayout()->draw(&painter, context);
        painter.restore();
    }
    painter.restore();
}

QString Title(ReportDocument& report) {
    return report.doc().metaInformation(QTextDocument::DocumentTitle);
}

}  // namespace

void RenderPrintReport(const QByteArray& html, QPagedPaintDevice& device) {
    ReportDocument report(html);
    QPainter painter(&device);
    Paint(report, device, painter);
}

QByteArray PrintReportPdf(const QByteArray& html) {
    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    ReportPdfWriter writer(buffer);
    writer.Add(html);
    writer.Finish();
    return pdf;
}

struct ReportPdfWriter::Pages {
    explicit Pages(QIODevice& out) : writer(&out) { writer.setPageLayout(ReportPageLayout()); }
    QPdfWriter writer;
    QPainter painter;
};

ReportPdfWriter::ReportPdfWriter(QIODevice& out) : pages_(std::make_unique<Pages>(out)) {}

ReportPdfWriter::~ReportPdfWriter() { Finish(); }

void ReportPdfWriter::Add(const QByteArray& html) {
    ReportDocument report(html);
    if (!pages_->painter.isActive()) {
        // The first report names the document.
        pages_->writer.setTitle(Title(report));
        pages_->painter.begin(&pages_->writer);
    } else {
        pages_->writer.newPage();
    }
    Paint(report, pages_->writer, pages_->painter);
}

void ReportPdfWriter::Finish() {
    if (pages_->painter.isActive()) pages_->painter.end();
}

}  // namespace pension::print
