/*
 * A line edit that a validator restricts to unsigned decimal numbers fitting in 32 bits; Value
 * reads the text back as a number.
 */
#include "options/widgets/number_edit.h"

#include <QValidator>

namespace {

// Digits only, and no more than the largest 32-bit value; an empty field stands for 0.
class TUnsignedValidator : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& input, int&) const override
    {
        // Intermediate lets the user clear the field while typing; Value then reads 0.
        if (input.isEmpty())
            return Intermediate;
        for (QChar c : input)
            if (c < u'0' || c > u'9')
                return Invalid;
        bool ok = false;
        const qulonglong value = input.toULongLong(&ok);
        // toULongLong fails on digit strings beyond 64 bits, and the range check rejects the rest:
        // "4294967295" is accepted, while "4294967296" is Invalid.
        return ok && value <= UINT32_MAX ? Acceptable : Invalid;
    }
};

} // namespace

TNumberEdit::TNumberEdit(const QString& name, QWidget* parent)
    : QLineEdit(parent)
{
    setObjectName(name);
    setValidator(new TUnsignedValidator(this));
}

std::uint32_t TNumberEdit::Value() const
{
    bool ok = false;
    const qulonglong value = text().toULongLong(&ok);
    // The range test repeats the validator's, so text set directly beyond 32 bits also reads as 0.
    return ok && value <= UINT32_MAX ? static_cast<std::uint32_t>(value) : 0;
}

void TNumberEdit::SetValue(std::uint32_t value)
{
    setText(QString::number(value));
}
