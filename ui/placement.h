#pragma once
// Where a window first appears.

class QWidget;

// Centres `window` on the desktop (the area all screens span).
void CentreOnDesktop(QWidget* window);
