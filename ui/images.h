#pragma once
// Images from the program's resources, read with their format named so that Qt
// does not load every image plugin to guess it.

#include <QIcon>
#include <QPixmap>
#include <QString>

// The picture at `path` decoded as `format` ("png", "jpeg"); null when unreadable.
QPixmap ReadPixmap(const QString& path, const char* format);

// The application icon at the sizes a window shows it in (16 to 64 pixels).
QIcon ApplicationIcon();
