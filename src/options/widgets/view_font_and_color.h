#pragma once
// The result view's font and background option applied to a text view: the result view itself
// and the options dialog's preview.

#include "settings_file/colors.h"
#include "settings_file/font_value.h"

class QPlainTextEdit;

// The text takes the font's colour, on `background`.
void ShowFontAndColor(QPlainTextEdit& view, const TFont& font, TColor background);
