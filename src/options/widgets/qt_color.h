#pragma once
// Colour values of the options (0x00BBGGRR, system colours by index) as Qt paints them.

#include "settings_file/colors.h"

#include <QColor>

QColor ToQColor(TColor color);
// A plain colour value for what the user picked in a colour dialog.
TColor FromQColor(const QColor& color);
