#pragma once
// A line edit that takes only an unsigned decimal number.

#include <QLineEdit>

#include <cstdint>

class TNumberEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TNumberEdit(const QString& name, QWidget* parent = nullptr);

    // 0 for an empty field.
    std::uint32_t Value() const;
    void SetValue(std::uint32_t value);
};
