#pragma once
// A two-pane splitter whose position is the size of its first pane, as the window's layout and the
// stored settings count it, and which reports the end of every resize. The first pane keeps its
// size when the panel is resized; the second takes the difference.

#include <QSplitter>

class TSplitterPanel : public QSplitter {
    Q_OBJECT
public:
    TSplitterPanel(Qt::Orientation orientation, const QString& name, QWidget* parent = nullptr);

    // Size of the first pane along the splitter's orientation; for a hidden pane, the size it
    // gets back when shown.
    int SplitterPos() const;
    void SetSplitterPos(int position);
    // Height of a top/bottom panel, width of a left/right one.
    int Extent() const;

signals:
    // After the panes were laid out for a new size.
    void Resized();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void childEvent(QChildEvent* event) override;
};
