#include "ui/warm_up.h"

#include <QBackingStore>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QTextCursor>
#include <QTextDocument>
#include <QWidget>

void WarmReportFonts(const QFont& font, int width) {
    QTextDocument sample;
    sample.setDefaultFont(font);
    sample.setTextWidth(width);
    const QString letters = QStringLiteral(
        "АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ абвгдеёжзийклмнопрстуфхцчшщъыьэюя C 0123456789 .,:%()*'-");
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    QTextCharFormat boldUnderlined = bold;
    boldUnderlined.setFontUnderline(true);
    QTextCursor cursor(&sample);
    cursor.insertText(letters, QTextCharFormat());
    for (const QTextCharFormat& style : {bold, boldUnderlined}) {
        cursor.insertBlock();
        cursor.insertText(letters, style);
    }
    // Glyphs are rasterised per quarter-pixel position: draw at all four.
    QImage canvas(sample.size().toSize() + QSize(1, 0), QImage::Format_RGB32);
    QPainter painter(&canvas);
    for (qreal offset : {0.0, 0.25, 0.5, 0.75}) {
        painter.translate(offset, 0);
        sample.drawContents(&painter);
        painter.resetTransform();
    }
}

void WarmPixelBuffer(QWidget* window) {
    if (window->isVisible()) return;  // its buffer holds what is on the screen
    QBackingStore* store = window->backingStore();
    if (!store) return;  // no native window yet
    // The first showing finds the buffer at its size and keeps it; it paints
    // the whole window over what is drawn here, and nothing is sent to the screen.
    store->resize(window->size());
    const QRect all = window->rect();
    store->beginPaint(QRegion(all));
    QPainter(store->paintDevice()).fillRect(all, window->palette().window());
    store->endPaint();
}

void StartPainterThreads() {
    // A strip taller than a band of lines, so that the fill is split.
    QImage strip(16, 512, QImage::Format_RGB32);
    QLinearGradient gradient(0, 0, 16, 0);
    gradient.setColorAt(0, Qt::white);
    gradient.setColorAt(1, Qt::gray);
    QPainter(&strip).fillRect(strip.rect(), gradient);
}
