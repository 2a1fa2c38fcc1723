#pragma once
// Sizes and paints one row of the configuration tree control from its image area on: a group's
// image and the caption with its selection and focus marks. Items leave the image area to the
// control, which draws their box there.

#include <QAbstractItemDelegate>

class TCPCConfigTreeView;

class TConfigTreeItemDelegate : public QAbstractItemDelegate {
    Q_OBJECT
public:
    explicit TConfigTreeItemDelegate(TCPCConfigTreeView& view);

    // option.rect starts at the left edge of the row's image area.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // The caption's rectangle in a row whose image area starts at imageLeft.
    QRect LabelRect(int imageLeft, int rowTop, int rowHeight, const QString& caption) const;
    int RowHeight() const;

private:
    TCPCConfigTreeView& view_;
};
