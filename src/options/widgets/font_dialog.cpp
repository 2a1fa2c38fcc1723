/*
 * Converts between the settings' font value and QFont, runs QFontDialog on that value, and picks a
 * font to display when the stored family is missing. ToQFont and AssignChosen map the name, the
 * size and the four style flags in opposite directions. DisplayFont starts from ToQFont and falls
 * back to FixedPitchFont.
 */
#include "options/widgets/font_dialog.h"

#include "support/widgets/text_boundary.h"

#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>

#include <cmath>

namespace {

QFont ToQFont(const TFont& font)
{
    QFont shown(AnsiToQString(font.Name));
    // A Height of 0 keeps Qt's default size, and the sign is dropped: -13 and 13 both give 13
    // pixels.
    if (font.Height != 0)
        shown.setPixelSize(std::abs(font.Height));
    shown.setBold((font.Style & fsBold) != 0);
    shown.setItalic((font.Style & fsItalic) != 0);
    shown.setUnderline((font.Style & fsUnderline) != 0);
    shown.setStrikeOut((font.Style & fsStrikeOut) != 0);
    if (font.Pitch == TFontPitch::fpFixed)
        shown.setFixedPitch(true);
    return shown;
}

void AssignChosen(TFont& font, const QFont& chosen)
{
    font.Name = QStringToAnsi(chosen.family());
    // Sizes are stored as negative pixel heights. If kPixelsPerInch were 96, a 10 pt font would
    // give lround(13.33) = 13, stored as -13.
    if (chosen.pixelSize() > 0)
        font.Height = -chosen.pixelSize();
    else
        font.Height = -static_cast<std::int32_t>(std::lround(chosen.pointSizeF() * kPixelsPerInch / 72.0));
    // Style is rebuilt from these four flags alone, so any other bits it held before are cleared.
    font.Style = (chosen.bold() ? fsBold : 0u) | (chosen.italic() ? fsItalic : 0u)
        | (chosen.underline() ? fsUnderline : 0u) | (chosen.strikeOut() ? fsStrikeOut : 0u);
}

} // namespace

TFontDialog::TFontDialog(const QString& name, QObject* parent)
    : QObject(parent)
{
    setObjectName(name);
}

bool TFontDialog::Execute(QWidget* parent)
{
    QFontDialog dialog(DisplayFont(Font), parent);
    dialog.setObjectName(objectName());
    // On cancel Font is left as it was.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    AssignChosen(Font, dialog.selectedFont());
    return true;
}

QFont FixedPitchFont(const QFont& themeFixedFont)
{
    // QFontInfo reports the font actually matched, not the requested flag, so a theme font that
    // resolves to a proportional face fails this test.
    if (QFontInfo(themeFixedFont).fixedPitch())
        return themeFixedFont;
    QFont font = themeFixedFont;
    font.setFamily(QStringLiteral("monospace"));
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    if (QFontInfo(font).fixedPitch())
        return font;
    // This is the last resort: the first fixed-pitch family in database order. If none is
    // installed, the monospace request stays as it is.
    for (const QString& family : QFontDatabase::families())
        if (QFontDatabase::isFixedPitch(family)) {
            font.setFamily(family);
            break;
        }
    return font;
}

QFont DisplayFont(const TFont& font)
{
    const QFont wanted = ToQFont(font);
    if (QFontDatabase::hasFamily(wanted.family()))
        return wanted;
    QFont shown = FixedPitchFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    if (wanted.pixelSize() > 0)
        shown.setPixelSize(wanted.pixelSize());
    shown.setBold(wanted.bold());
    shown.setItalic(wanted.italic());
    shown.setUnderline(wanted.underline());
    shown.setStrikeOut(wanted.strikeOut());
    return shown;
}
