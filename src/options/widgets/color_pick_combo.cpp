/*
 * A fixed-size combo box that shows a colour square instead of text and opens the shared palette
 * form in place of a list. activeColor_ is the picked colour: setting it to a new value emits
 * OnChanged and repaints, and it is handed to the palette on each drop-down. color_ only fills the
 * field behind the square. The width always follows the height through ComboWidthForHeight, in
 * SetBounds, in resizeEvent and in the size hints.
 */
#include "options/widgets/color_pick_combo.h"

#include "options/color_palette.h"
#include "options/widgets/color_picker_form.h"
#include "options/widgets/qt_color.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QToolButton>

namespace {

constexpr int kInitialHeight = 22;

} // namespace

TColorPickCombo::TColorPickCombo(const QString& name, QWidget* parent)
    : QComboBox(parent)
    , otherBtnCaption_(QStringLiteral("&Other colors..."))
{
    setObjectName(name);
    TColorPickerForm::Shared();
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    addItem(QStringLiteral("1")); // the only item; the drawing shows the colour
    setCurrentIndex(0);
    // The width of 0 is replaced: a height of 22 makes the combo 39 wide.
    SetBounds(0, 0, 0, kInitialHeight);
}

void TColorPickCombo::SetActiveColor(TColor color)
{
    // Setting the same colour again neither emits OnChanged nor repaints.
    if (color == activeColor_)
        return;
    activeColor_ = color;
    emit OnChanged();
    update();
}

void TColorPickCombo::SetColor(TColor color)
{
    color_ = color;
    update();
}

void TColorPickCombo::AdjustSize(int& width, int& height)
{
    width = ComboWidthForHeight(height);
}

void TColorPickCombo::SetBounds(int left, int top, int width, int height)
{
    AdjustSize(width, height);
    setGeometry(left, top, width, height);
    updateGeometry();
}

void TColorPickCombo::resizeEvent(QResizeEvent* event)
{
    QComboBox::resizeEvent(event);
    int width = this->width();
    int height = this->height();
    AdjustSize(width, height);
    // Resizing only when the width differs ends the recursion, because the second resizeEvent
    // finds the width already right.
    if (width != this->width())
        resize(width, height);
}

QSize TColorPickCombo::sizeHint() const
{
    int width = 0;
    int height = this->height();
    AdjustSize(width, height);
    return {width, height};
}

QSize TColorPickCombo::minimumSizeHint() const
{
    return sizeHint();
}

void TColorPickCombo::showPopup()
{
    MyDropDown();
}

void TColorPickCombo::MyDropDown()
{
    TColorPickerForm& palette = TColorPickerForm::Shared();
    const QPoint below = mapToGlobal(QPoint(0, height()));
    // A combo that is not yet on any screen places the palette using the primary screen.
    const QRect screen = (this->screen() ? this->screen() : QGuiApplication::primaryScreen())->geometry();
    const TPoint at = PalettePosition({below.x(), below.y()}, height(), screen.x() + screen.width(),
                                      screen.y() + screen.height());
    palette.SetBackground(dropDnColor_);
    palette.move(at.X, at.Y);
    palette.SetTargetCombo(this);
    palette.SetPickColor(activeColor_);
    palette.OtherBtn->setText(otherBtnCaption_);
    // ShowOver comes last, after the palette has been given its position, target, colour and
    // caption.
    palette.ShowOver(window());
}

void TColorPickCombo::hideEvent(QHideEvent* event)
{
    QComboBox::hideEvent(event);
    // A dialog closed while its palette is open takes the palette away with it.
    TColorPickerForm::HideOpenedBy(this);
}

void TColorPickCombo::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // Text and icon are cleared so the style draws only the frame and arrow, not the item "1".
    option.currentText.clear();
    option.currentIcon = QIcon();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    DrawItem(painter, style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this));
}

void TColorPickCombo::DrawItem(QPainter& painter, const QRect& rect)
{
    painter.fillRect(rect, ToQColor(color_));
    // The square is placed from the combo's height in widget coordinates, not inside rect: height
    // 22 gives inset 4 and drawRect(4, 4, 13, 13).
    const int h = height();
    const int inset = h / 5;
    painter.setPen(ToQColor(clGray));
    painter.setBrush(ToQColor(activeColor_));
    // The square covers inset to h - inset, its frame included.
    painter.drawRect(inset, inset, h - 2 * inset - 1, h - 2 * inset - 1);
}
