#include "ui/images.h"

#include <QImageReader>

QPixmap ReadPixmap(const QString& path, const char* format) {
    QImageReader reader(path, format);
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

// The sizes a window's icon is drawn in: title bar, panel, task switcher. Every
// window sends all of them to the X server as it is first shown; the larger
// ones, for menus and launchers, come from the installed icon theme.
QIcon ApplicationIcon() {
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64})
        icon.addPixmap(ReadPixmap(QStringLiteral(":/pension/icons/pension-calculator-%1.png").arg(size), "png"));
    return icon;
}
