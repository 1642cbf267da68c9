#include "ui/images.h"

#include <QImageReader>

QPixmap ReadPixmap(const QString& path, const char* format) {
    QImageReader reader(path, format);
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

QIcon ApplicationIcon() {
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128, 256})
        icon.addPixmap(ReadPixmap(QStringLiteral(":/pension/icons/pension-calculator-%1.png").arg(size), "png"));
    return icon;
}
