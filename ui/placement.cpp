/*
 * Moves a window so that its centre meets the virtual desktop's; with no screen it stays put.
 */
#include "ui/placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

void CentreOnDesktop(QWidget* window) {
    if (QScreen* screen = QGuiApplication::primaryScreen())
        window->move(screen->virtualGeometry().center() - window->rect().center());
}
