/*
 * Builds the designer's tool icons at 16 by 16 pixels in the style of a given widget, so they
 * match its look. DesignerToolImage picks an icon by index. Most icons are the style's standard
 * ones. The check and radio icons are the style's own indicators, painted checked. The spelling
 * icon is painted by hand.
 */
#include "configtree/widgets/designer_images.h"

#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWidget>

namespace {

constexpr int kSize = 16;

// Paints the style's indicator for `element` in the on, enabled state, inset one pixel from each
// edge, on a transparent pixmap.
QIcon Indicator(QStyle::PrimitiveElement element, const QWidget& widget)
{
    QPixmap pixmap(kSize, kSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    QStyleOptionButton box;
    box.initFrom(&widget);
    box.rect = QRect(1, 1, kSize - 2, kSize - 2);
    box.state = QStyle::State_Enabled | QStyle::State_On;
    widget.style()->drawPrimitive(element, &box, &painter, &widget);
    return QIcon(pixmap);
}

// "abc" over a red wavy line.
QIcon SpellingImage(const QWidget& widget)
{
    QPixmap pixmap(kSize, kSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QFont font = widget.font();
    font.setPixelSize(9);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(widget.palette().color(QPalette::WindowText));
    painter.drawText(QRect(0, 0, kSize, 11), Qt::AlignCenter, QStringLiteral("abc"));
    // The wave zigzags two pixels at a time between y 15 and y 13: from (1,13) to (2,15), (4,13),
    // (6,15) and so on, ending at (14,15).
    QPainterPath wave(QPointF(1, 13));
    for (int x = 1; x < kSize - 1; x += 2)
        wave.lineTo(x + 1, (x / 2) % 2 ? 13 : 15);
    painter.setPen(QPen(Qt::red, 1.2));
    painter.drawPath(wave);
    return QIcon(pixmap);
}

} // namespace

QIcon DesignerToolImage(int index, const QWidget& widget)
{
    QStyle& style = *widget.style();
    // An index such as 10 or -1 falls to the default and gives an empty icon.
    switch (index) {
    case 0: return style.standardIcon(QStyle::SP_DirIcon, nullptr, &widget);
    case 1: return Indicator(QStyle::PE_IndicatorCheckBox, widget);
    case 2: return Indicator(QStyle::PE_IndicatorRadioButton, widget);
    case 3: return style.standardIcon(QStyle::SP_TrashIcon, nullptr, &widget);
    case 4: return style.standardIcon(QStyle::SP_ArrowUp, nullptr, &widget);
    case 5: return style.standardIcon(QStyle::SP_ArrowDown, nullptr, &widget);
    case 6: return style.standardIcon(QStyle::SP_DialogOpenButton, nullptr, &widget);
    case 7: return style.standardIcon(QStyle::SP_DialogSaveButton, nullptr, &widget);
    case 8: return style.standardIcon(QStyle::SP_BrowserStop, nullptr, &widget);
    case 9: return SpellingImage(widget);
    default: return {};
    }
}
