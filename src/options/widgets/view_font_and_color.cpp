/*
 * Applies an option font and background to a text view; starting from the view's own palette keeps
 * its other roles unchanged.
 */
#include "options/widgets/view_font_and_color.h"

#include "options/widgets/font_dialog.h"
#include "options/widgets/qt_color.h"

#include <QPlainTextEdit>

void ShowFontAndColor(QPlainTextEdit& view, const TFont& font, TColor background)
{
    view.setFont(DisplayFont(font));
    QPalette colours = view.palette();
    colours.setColor(QPalette::Base, ToQColor(background));
    colours.setColor(QPalette::Text, ToQColor(font.Color));
    view.setPalette(colours);
}
