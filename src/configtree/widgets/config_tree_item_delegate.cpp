/*
 * Sizes and paints rows for the tree view it is constructed with, reading that view's image list,
 * font, palette, focus, selection and HideSelection. The view passes paint a rectangle that
 * already starts at the row's image area and draws check and radio boxes there itself, so the
 * delegate draws only a group's image and the caption. The view also calls LabelRect for its own
 * geometry, so painting and hit testing place the caption alike.
 */
#include "configtree/widgets/config_tree_item_delegate.h"

#include "configtree/cpc_nodes.h"
#include "configtree/widgets/cpc_config_tree_view.h"
#include "configtree/widgets/tree_nodes_model.h"

#include <QItemSelectionModel>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

#include <algorithm>

namespace {
constexpr int kLabelGap = 1;     // between the image area and the caption's highlight
constexpr int kLabelPadding = 2; // inside the highlight, on both sides of the text
} // namespace

TConfigTreeItemDelegate::TConfigTreeItemDelegate(TCPCConfigTreeView& view) : QAbstractItemDelegate(&view), view_(view)
{
}

int TConfigTreeItemDelegate::RowHeight() const
{
    // The row is tall enough for the taller of an image and a line of text, plus 3: with 16-pixel
    // images and a 13-pixel font, 19.
    return std::max(view_.ImageList().Height(), view_.fontMetrics().height()) + 3;
}

QRect TConfigTreeItemDelegate::LabelRect(int imageLeft, int rowTop, int rowHeight, const QString& caption) const
{
    const int left = imageLeft + view_.ImageList().Width() + kLabelGap;
    // With 16-pixel-wide images at imageLeft 0, the caption starts at 17; a caption 50 pixels wide
    // gives a highlight 54 wide.
    return {left, rowTop, view_.fontMetrics().horizontalAdvance(caption) + 2 * kLabelPadding, rowHeight};
}

QSize TConfigTreeItemDelegate::sizeHint(const QStyleOptionViewItem& /*option*/, const QModelIndex& index) const
{
    const QRect label = LabelRect(0, 0, RowHeight(), index.data().toString());
    // QRect::right() is left + width - 1, so adding 1 gives the full extent: 17 + 54 = 71.
    return {label.right() + 1, label.height()};
}

void TConfigTreeItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const
{
    const TTreeNode* node = TTreeNodesModel::NodeOf(index);
    if (!node)
        return;
    const QRect& row = option.rect;
    const TImageList& images = view_.ImageList();
    if (dynamic_cast<const TCPCGroupNode*>(node))
        images.Draw(*painter, row.left(), row.top() + (row.height() - images.Height()) / 2, node->ImageIndex());

    const QString caption = index.data().toString();
    const QRect label = LabelRect(row.left(), row.top(), row.height(), caption);
    const bool focused = view_.hasFocus();
    const bool selected = view_.selectionModel() && view_.selectionModel()->isSelected(index);
    QPalette::ColorRole textRole = QPalette::Text;
    // An unfocused selection is still shown when HideSelection is off, using the Inactive colour
    // group.
    if (selected && (focused || !view_.HideSelection)) {
        const QPalette::ColorGroup group = focused ? QPalette::Active : QPalette::Inactive;
        painter->fillRect(label, view_.palette().brush(group, QPalette::Highlight));
        textRole = QPalette::HighlightedText;
    }
    painter->setPen(view_.palette().color(textRole));
    painter->drawText(label.adjusted(kLabelPadding, 0, -kLabelPadding, 0), Qt::AlignLeft | Qt::AlignVCenter, caption);
    if (focused && view_.currentIndex() == index) {
        QStyleOptionFocusRect focus;
        focus.initFrom(&view_);
        focus.rect = label;
        // The style is told what lies under the focus frame: the highlight on a selected row, the
        // base colour otherwise.
        focus.backgroundColor = view_.palette().color(selected ? QPalette::Highlight : QPalette::Base);
        view_.style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, &view_);
    }
}
