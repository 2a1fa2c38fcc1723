#pragma once
// The drop-down palette of the colour-picker combo: 56 plain colours, 27 system colours and a
// custom colour taken from the colour dialog. One window serves every combo of the program; it
// is hidden, not destroyed, after each pick.

#include "settings_file/colors.h"

#include <QPointer>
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

    // Shows the palette as a window of `owner`, the window of the combo that opens it, and gives it
    // the focus. A modal dialog takes the input of every window but its own: a palette that did not
    // belong to the dialog would answer no click and no key.
    void ShowOver(QWidget* owner);
    // Hides the palette when `combo` opened it: it never stays on screen without its combo.
    static void HideOpenedBy(const TColorPickCombo* combo);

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
    QPointer<TColorPickCombo> combo_;
    bool colorDialogOpen_ = false;
};
