#pragma once
// The faces the windows are drawn in. They name Tahoma, MS Sans Serif, Calibri
// and Arial; where one is not installed, a metric-compatible face stands in.

class QFont;
class QString;

// Registers Wine's Tahoma and, for every named family that is not installed,
// its stand-ins as font substitutions (for fonts made in code).
void RegisterFonts();

// The face a control of these windows is drawn in: the family, or its installed
// stand-in, at a size in pixels.
QFont Face(const QString& family, int pixelSize, bool bold = false);
