/*
 * A combo of colour swatches whose item data is the colour. Choosing an item or calling
 * SetActiveColor selects it; an unknown colour first gets a new item captioned with its name.
 * Changed is emitted only when the active colour actually differs.
 */
#include "composer/widgets/color_pick_combo.h"

#include <QPixmap>

TColorPickCombo::TColorPickCombo(const QString& name, QWidget* parent)
    : QComboBox(parent)
{
    setObjectName(name);
    AddColor(clInfoBk(), QStringLiteral("Info Background"));
    AddColor(Qt::white, QStringLiteral("White"));
    AddColor(QColor(240, 240, 240), QStringLiteral("Menu"));
    activeColor_ = clInfoBk();
    connect(this, &QComboBox::activated, this, [this](int index) {
        SetActiveColor(itemData(index).value<QColor>());
    });
}

void TColorPickCombo::AddColor(const QColor& color, const QString& caption)
{
    QPixmap swatch(16, 16);
    swatch.fill(color);
    addItem(QIcon(swatch), caption, color);
}

void TColorPickCombo::SetActiveColor(const QColor& color)
{
    int index = findData(color);
    if (index < 0) {
        AddColor(color, color.name());
        index = count() - 1;
    }
    setCurrentIndex(index);
    // The selection is updated even for the same colour; only the signal is skipped.
    if (color == activeColor_)
        return;
    activeColor_ = color;
    emit Changed();
}
