#pragma once
// A two-pane splitter whose position is the size of its first pane, as the window's layout and the
// stored settings count it, and which reports the end of every resize. The first pane keeps its
// size when the panel is resized; the second takes the difference.
//
// A window is laid out only when it is shown, and then framed and sized by the window manager, so
// a position set before is measured against a size that is not yet the panel's own. Until
// Release(), the position set last is therefore set again after every resize; moving the splitter
// by hand releases it too.

#include <QSplitter>

#include <optional>

class TSplitterPanel : public QSplitter {
    Q_OBJECT
public:
    TSplitterPanel(Qt::Orientation orientation, const QString& name, QWidget* parent = nullptr);

    // Size of the first pane along the splitter's orientation; for a hidden pane, the size it
    // gets back when shown; before the release, the position set last.
    int SplitterPos() const;
    void SetSplitterPos(int position);
    // Height of a top/bottom panel, width of a left/right one.
    int Extent() const;
    // From now on a resize keeps the first pane's size as it is.
    void Release();
    bool Released() const { return released_; }

signals:
    // After the panes were laid out for a new size.
    void Resized();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void childEvent(QChildEvent* event) override;

private:
    void applyPosition(int position);

    bool released_ = false;
    std::optional<int> held_; // the position set last before the release
};
