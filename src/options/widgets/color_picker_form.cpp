/*
 * Builds and runs the one palette window that every colour-picker combo shares. Shared creates it
 * hidden on first use and has it deleted when the application shuts down. FormCreate places the
 * swatch buttons in an exclusive group, next to a button that opens the colour dialog. A combo
 * sets itself as target with SetTargetCombo and gives its colour with SetPickColor before
 * ShowOver. A swatch click then hands that swatch's colour to the target combo and hides the
 * window. Losing activation or pressing Escape also hides it, except while the colour dialog is
 * open.
 */
#include "options/widgets/color_picker_form.h"

#include "options/color_palette.h"
#include "options/widgets/col_btn.h"
#include "options/widgets/color_pick_combo.h"
#include "options/widgets/qt_color.h"

#include <QButtonGroup>
#include <QColorDialog>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QToolButton>
#include <QWindow>

namespace {

// QPointer becomes null once the form is destroyed, so Shared builds a new one and HideOpenedBy
// treats the palette as closed.
QPointer<TColorPickerForm> sharedForm;

void DeleteSharedForm()
{
    delete sharedForm.data();
}

void PlaceAt(QWidget* widget, const TBounds& bounds)
{
    widget->setGeometry(bounds.Left, bounds.Top, bounds.Width, bounds.Height);
}

} // namespace

TColorPickerForm& TColorPickerForm::Shared()
{
    if (!sharedForm) {
        sharedForm = new TColorPickerForm;
        // The form has no parent, so nothing else deletes it; the post routine runs when the
        // QCoreApplication is destroyed.
        qAddPostRoutine(DeleteSharedForm);
    }
    return *sharedForm;
}

TColorPickerForm::TColorPickerForm()
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("ColorPickerForm"));
    setFixedSize(kPaletteWidth, kPaletteHeight);
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(true);
    ColorDialog = new QColorDialog(this);
    ColorDialog->setObjectName(QStringLiteral("ColorDialog"));
    ColorDialog->setCurrentColor(ToQColor(clBlack));
    FormCreate();
    hide();
}

void TColorPickerForm::FormCreate()
{
    auto* group = new QButtonGroup(this); // one swatch down at a time
    for (int swatch = 0; swatch < kSwatchCount; ++swatch) {
        auto* button = new TColBtn(this);
        button->setObjectName(QStringLiteral("ColBtn%1").arg(swatch));
        PlaceAt(button, SwatchBounds(swatch));
        // The custom swatch starts with the dialog's current colour, which the constructor set to
        // black before calling FormCreate.
        if (swatch == kCustomSwatch) {
            button->SetSqareColor(FromQColor(ColorDialog->currentColor()));
            button->setToolTip(QStringLiteral("Custom Color, from standard Windows Color Dialogue"));
        } else {
            button->SetSqareColor(SwatchColor(swatch));
            if (const char* hint = SwatchHint(swatch))
                button->setToolTip(QString::fromLatin1(hint));
        }
        group->addButton(button);
        // The lambda captures the button, so BtnClick knows which swatch's colour to take.
        connect(button, &QToolButton::clicked, this, [this, button] { BtnClick(button); });
        Buttons[static_cast<std::size_t>(swatch)] = button;
    }
    OtherBtn = new QToolButton(this);
    OtherBtn->setObjectName(QStringLiteral("OtherBtn"));
    OtherBtn->setAutoRaise(true);
    OtherBtn->setFocusPolicy(Qt::NoFocus);
    OtherBtn->setToolTip(QStringLiteral("Open standard Windows Color Dialogue"));
    PlaceAt(OtherBtn, OtherButtonBounds());
    connect(OtherBtn, &QToolButton::clicked, this, &TColorPickerForm::OtherBtnClick);
}

void TColorPickerForm::SetBackground(TColor color)
{
    QPalette colours = palette();
    colours.setColor(QPalette::Window, ToQColor(color));
    setPalette(colours);
}

void TColorPickerForm::ShowOver(QWidget* owner)
{
    // create() makes the native window first, so windowHandle() is not null when the transient
    // parent is set.
    create();
    windowHandle()->setTransientParent(owner ? owner->windowHandle() : nullptr);
    show();
    activateWindow();
    setFocus();
}

void TColorPickerForm::HideOpenedBy(const TColorPickCombo* combo)
{
    // Being static and testing sharedForm first, this never creates the palette just to hide it.
    if (sharedForm && sharedForm->combo_ == combo)
        sharedForm->hide();
}

void TColorPickerForm::SetPickColor(TColor color)
{
    pickColor_ = color;
    const int pressed = PressedSwatch(color);
    // When the colour maps to the custom swatch, that swatch is repainted with it, so the pressed
    // button really shows the colour.
    if (pressed == kCustomSwatch)
        Buttons[kCustomSwatch]->SetSqareColor(color);
    Buttons[static_cast<std::size_t>(pressed)]->setChecked(true);
}

void TColorPickerForm::BtnClick(TColBtn* sender)
{
    pickColor_ = sender->SqareColor();
    // combo_ is a QPointer, so a combo destroyed while the palette was open is skipped and the
    // window just hides.
    if (combo_)
        combo_->SetActiveColor(pickColor_);
    hide();
}

void TColorPickerForm::OtherBtnClick()
{
    // The flag keeps FormDeactivate from hiding the palette while the modal dialog holds
    // activation.
    colorDialogOpen_ = true;
    const bool confirmed = ColorDialog->exec() == QDialog::Accepted;
    colorDialogOpen_ = false;
    if (confirmed) {
        Buttons[kCustomSwatch]->SetSqareColor(FromQColor(ColorDialog->currentColor()));
        // Routing through BtnClick makes a confirmed custom colour reach the combo and close the
        // window, the same as a swatch click.
        BtnClick(Buttons[kCustomSwatch]);
    } else if (isVisible()) {
        activateWindow(); // so that a click elsewhere closes the palette again
    }
}

void TColorPickerForm::FormDeactivate()
{
    if (!colorDialogOpen_)
        hide();
}

void TColorPickerForm::FormKeyPress(int key)
{
    if (key == Qt::Key_Escape)
        hide();
}

void TColorPickerForm::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Only a change to inactive while visible counts; activation changes of a hidden palette are
    // ignored.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow() && isVisible())
        FormDeactivate();
}

void TColorPickerForm::keyPressEvent(QKeyEvent* event)
{
    FormKeyPress(event->key());
    QWidget::keyPressEvent(event);
}

void TColorPickerForm::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect().adjusted(0, 0, -1, -1)); // the frame of the borderless window
}
