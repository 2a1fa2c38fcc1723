/*
 * Runs the font dialog on Font and replaces Font only when the user confirms. DisplayFont swaps an
 * uninstalled family for the system fixed font, keeping size, weight and styles.
 */
#include "composer/widgets/font_dialog.h"

#include <QFontDatabase>
#include <QFontDialog>

TFontDialog::TFontDialog(const QString& name, QObject* parent)
    : QObject(parent)
{
    setObjectName(name);
}

bool TFontDialog::Execute(QWidget* parent)
{
    bool confirmed = false;
    const QFont chosen = QFontDialog::getFont(&confirmed, DisplayFont(Font), parent);
    if (confirmed)
        Font = chosen;
    return confirmed;
}

QFont DisplayFont(const QFont& font)
{
    if (QFontDatabase::hasFamily(font.family()))
        return font;
    QFont shown = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // A pixel size takes precedence over a point size; with neither set, the fixed font keeps its
    // own size.
    if (font.pixelSize() > 0)
        shown.setPixelSize(font.pixelSize());
    else if (font.pointSizeF() > 0)
        shown.setPointSizeF(font.pointSizeF());
    shown.setWeight(font.weight());
    shown.setItalic(font.italic());
    shown.setUnderline(font.underline());
    shown.setStrikeOut(font.strikeOut());
    return shown;
}
