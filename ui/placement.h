#pragma once
// Where a window first appears.

class QWidget;

// Centres `window` on the desktop (the area all screens span).
void CentreOnDesktop(QWidget* window);

// Centres `window` on the desktop when it fits the free area of its screen (the
// screen of the window it is opened from) with its frame; otherwise sizes it to
// that area, lets it be resized up to its size as laid out, and centres it there.
// Returns whether it had to be made smaller.
bool FitOnScreen(QWidget* window);
