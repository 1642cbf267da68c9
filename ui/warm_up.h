#pragma once
// Work a window's first showing would otherwise do while the user waits, done
// beforehand, once the program is idle. None of it changes what is seen.

class QFont;
class QWidget;

// Lays out and draws every letter the report uses, in its three styles, so that
// the font's fallbacks are found and its glyphs rasterised.
void WarmReportFonts(const QFont& font, int width);

// Sizes the window's pixel buffer and touches every page of it: fresh memory
// costs a page fault per page, and the first showing paints all of them.
void WarmPixelBuffer(QWidget* window);

// Qt splits large gradient fills (a scroll bar's groove) over worker threads,
// which it starts at the first such fill: start them now.
void StartPainterThreads();
