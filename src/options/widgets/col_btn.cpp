#include "options/widgets/col_btn.h"

#include "options/widgets/qt_color.h"

#include <QPainter>
#include <QPixmap>

namespace {

constexpr int kGlyphSize = 14;

} // namespace

TColBtn::TColBtn(QWidget* parent)
    : QToolButton(parent)
{
    setAutoRaise(true);
    setCheckable(true);
    setFocusPolicy(Qt::NoFocus);
    setIconSize(QSize(kGlyphSize, kGlyphSize));
    SetSqareColor(clBlack);
}

// The glyph is painted opaque, so a swatch of the button's own colour still shows.
void TColBtn::SetSqareColor(TColor color)
{
    sqareColor_ = color;
    QPixmap glyph(kGlyphSize, kGlyphSize);
    glyph.fill(ToQColor(color));
    QPainter painter(&glyph);
    painter.setPen(ToQColor(clGray));
    painter.drawRect(0, 0, kGlyphSize - 1, kGlyphSize - 1);
    painter.end();
    setIcon(QIcon(glyph));
}
