#pragma once
// The drop-down palette of the colour-picker combo: 56 plain colours, 27 system colours and a
// custom colour taken from the colour dialog. One window serves every combo of the program; it
// is hidden, not destroyed, after each pick.

#include "composer/colors.h"

#include <QWidget>

#include <array>

class QColorDialog;
class QToolButton;
class TColBtn;
class TColorPickCombo;

class TColorPickerForm : public QWidget {
    Q_OBJECT
public:
    // The program's palette window, made hidden on first use and deleted with the application.
    static TColorPickerForm& Shared();

    // Shows `color` as the picked one: its swatch down, or the custom swatch holding it.
    void SetPickColor(TColor color);
    TColor PickColor() const { return pickColor_; }

    // The combo that opened the palette receives the pick.
    void SetTargetCombo(TColorPickCombo* combo) { combo_ = combo; }
    void SetBackground(TColor color);

    // Swatch 0 is the custom colour, 1 to 56 the plain palette, 57 to 83 the system colours.
    std::array<TColBtn*, 84> Buttons{};
    QToolButton* OtherBtn = nullptr;
    QColorDialog* ColorDialog = nullptr;

protected:
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    TColorPickerForm();

    void FormCreate();
    void BtnClick(TColBtn* sender);
    void OtherBtnClick();
    void FormDeactivate();
    void FormKeyPress(int key);

    TColor pickColor_ = clBlack;
    TColorPickCombo* combo_ = nullptr;
    bool colorDialogOpen_ = false;
};
