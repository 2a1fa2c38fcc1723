/*
 * A line edit that takes only up to ten decimal digits and is read and written as an unsigned
 * 32-bit number.
 */
#include "composer/widgets/number_edit.h"

#include <QRegularExpressionValidator>

TNumberEdit::TNumberEdit(const QString& name, QWidget* parent)
    : QLineEdit(parent)
{
    setObjectName(name);
    // Ten digits at most; Value() clamps what does not fit in 32 bits.
    setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,10}")), this));
}

std::uint32_t TNumberEdit::Value() const
{
    bool ok = false;
    const qulonglong value = text().toULongLong(&ok);
    // An empty field, or any text that does not parse as a number, reads as 0.
    if (!ok)
        return 0;
    // Ten digits can exceed 32 bits; for example, 9999999999 comes back as 4294967295.
    return value > UINT32_MAX ? UINT32_MAX : static_cast<std::uint32_t>(value);
}

void TNumberEdit::SetValue(std::uint32_t value)
{
    setText(QString::number(value));
}
