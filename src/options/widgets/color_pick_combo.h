#pragma once
// A small combo box that shows one swatch of its active colour; opening it drops the shared
// palette window (TColorPickerForm) below it, and a click on a swatch makes that colour active.

#include "settings_file/colors.h"

#include <QComboBox>

class TColorPickCombo : public QComboBox {
    Q_OBJECT
    Q_PROPERTY(qint32 ActiveColor READ ActiveColor WRITE SetActiveColor NOTIFY OnChanged)
    Q_PROPERTY(qint32 DropDnColor READ DropDnColor WRITE SetDropDnColor)
    Q_PROPERTY(QString OtherBtnCaption READ OtherBtnCaption WRITE SetOtherBtnCaption)
    Q_PROPERTY(qint32 Color READ Color WRITE SetColor)
public:
    explicit TColorPickCombo(const QString& name, QWidget* parent = nullptr);

    TColor ActiveColor() const { return activeColor_; }
    // A different colour is stored, reported by OnChanged and painted.
    void SetActiveColor(TColor color);

    // Background of the palette window.
    TColor DropDnColor() const { return dropDnColor_; }
    void SetDropDnColor(TColor color) { dropDnColor_ = color; }

    QString OtherBtnCaption() const { return otherBtnCaption_; }
    void SetOtherBtnCaption(const QString& caption) { otherBtnCaption_ = caption; }

    // Background of the combo's item area, around the swatch.
    TColor Color() const { return color_; }
    void SetColor(TColor color);

    // The width always follows the height (AdjustSize); the height is kept.
    void SetBounds(int left, int top, int width, int height);
    static void AdjustSize(int& width, int& height);

    // Opens the palette below the combo (or above it, at the bottom of the screen).
    void MyDropDown();

    void showPopup() override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void OnChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void DrawItem(QPainter& painter, const QRect& rect);

    TColor activeColor_ = clBlack;
    TColor dropDnColor_ = clBtnFace;
    QString otherBtnCaption_;
    TColor color_ = clWindow;
};
