#pragma once
// The faces the windows are drawn in. They name Tahoma, MS Sans Serif, Calibri
// and Arial; where one is not installed, a metric-compatible face stands in.

class QFont;
class QString;
class QWidget;

// Registers Wine's Tahoma (on Linux) and, for every named family that is not installed,
// its stand-ins as font substitutions (for fonts made in code).
void RegisterFonts();

// The face a control of these windows is drawn in: the family, or its installed
// stand-in, at a size in pixels.
QFont Face(const QString& family, int pixelSize, bool bold = false);

// The window's own colour is its background only: its controls (but those with
// a sheet of their own) draw their frames from the standard palette's window
// colour, as they would under a style sheet.
void KeepStandardFrames(QWidget* window);
