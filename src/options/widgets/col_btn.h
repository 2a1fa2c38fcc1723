#pragma once
// One colour swatch of the colour picker's palette: a flat button showing its colour as a framed
// 14 x 14 square.

#include "settings_file/colors.h"

#include <QToolButton>

class TColBtn : public QToolButton {
    Q_OBJECT
    Q_PROPERTY(qint32 SqareColor READ SqareColor WRITE SetSqareColor)
public:
    explicit TColBtn(QWidget* parent);

    TColor SqareColor() const { return sqareColor_; }
    void SetSqareColor(TColor color);

private:
    TColor sqareColor_ = clBlack;
};
