#pragma once
// The colour option of the result view: a drop-down of colours with the active one selected.

#include <QColor>
#include <QComboBox>

class TColorPickCombo : public QComboBox {
    Q_OBJECT
public:
    explicit TColorPickCombo(const QString& name, QWidget* parent = nullptr);

    QColor ActiveColor() const { return activeColor_; }
    // Selects the colour (adding it to the list when it is not there) and reports a change.
    void SetActiveColor(const QColor& color);

signals:
    void Changed();

private:
    void AddColor(const QColor& color, const QString& caption);

    QColor activeColor_;
};

// The system colour the result view starts with: light yellow of tool tips.
inline QColor clInfoBk() { return QColor(255, 255, 225); }
