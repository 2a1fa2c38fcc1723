#pragma once
// Colour values of the options (0x00BBGGRR, system colours by index) as Qt paints them.

#include "settings_file/colors.h"

#include <QColor>

QColor ToQColor(TColor color);
// A plain colour value for what the user picked in a colour dialog.
TColor FromQColor(const QColor& color);

class QWidget;

// A text view's background and text colour, always set together: a fixed background under the
// theme's text colour (light text on white under a dark theme) would be unreadable.
void SetTextColours(QWidget& view, const QColor& background, const QColor& text);
