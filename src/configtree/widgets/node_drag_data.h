#pragma once
// What a node drag carries: the tree control it started in. The dragged node itself is that
// control's DragNode.

#include <QMimeData>
#include <QPointer>

class TCPCConfigTreeView;

class TNodeDragData : public QMimeData {
    Q_OBJECT
public:
    explicit TNodeDragData(TCPCConfigTreeView* source);
    TCPCConfigTreeView* Source() const { return source_; }

    // The drag's source control, or none when the data comes from elsewhere.
    static TCPCConfigTreeView* SourceOf(const QMimeData* data);

private:
    QPointer<TCPCConfigTreeView> source_;
};
