#pragma once
// A line edit that takes only an unsigned decimal number of 32 bits; there is no upper limit
// below that.

#include <QLineEdit>

#include <cstdint>

class TNumberEdit : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(quint32 Value READ Value WRITE SetValue)
public:
    explicit TNumberEdit(const QString& name, QWidget* parent = nullptr);

    // 0 for an empty field.
    std::uint32_t Value() const;
    void SetValue(std::uint32_t value);
};
