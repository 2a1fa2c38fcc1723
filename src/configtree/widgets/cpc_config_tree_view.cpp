#include "configtree/widgets/cpc_config_tree_view.h"

#include "configtree/widgets/config_tree_item_delegate.h"
#include "configtree/widgets/node_drag_data.h"
#include "configtree/widgets/tree_nodes_model.h"
#include "support/widgets/message_box.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDrag>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>

#include <cstdlib>

TCPCConfigTreeView::TCPCConfigTreeView(QWidget* parent)
    : QTreeView(parent), model_(std::make_unique<TTreeNodesModel>(Items()))
{
    setModel(model_.get());
    setItemDelegate(new TConfigTreeItemDelegate(*this));
    setHeaderHidden(true);
    header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    header()->setStretchLastSection(false);
    setUniformRowHeights(true);
    setSelectionMode(SingleSelection);
    setSelectionBehavior(SelectRows);
    setEditTriggers(NoEditTriggers);
    setAnimated(false);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);

    connect(this, &QTreeView::expanded, this, [](const QModelIndex& index) {
        if (TTreeNode* node = TTreeNodesModel::NodeOf(index))
            node->SetExpanded(true);
    });
    connect(this, &QTreeView::collapsed, this, [](const QModelIndex& index) {
        if (TTreeNode* node = TTreeNodesModel::NodeOf(index))
            node->SetExpanded(false);
    });
    connect(model_.get(), &TTreeNodesModel::NodeDataChanged, this, &TCPCConfigTreeView::FollowNode);
    connect(model_.get(), &TTreeNodesModel::NodesWereReset, this, &TCPCConfigTreeView::RestoreExpanded);
    // A node that gets its first child shows the expanded state it has kept (RestoreExpanded
    // passes over nodes without children).
    connect(model_.get(), &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex& parent) {
        if (TTreeNode* node = TTreeNodesModel::NodeOf(parent))
            FollowNode(node);
    });
    OnDisplayChanged = [this] { ApplyDisplaySettings(); };
    OnMakeTopItem = [this](TTreeNode* node) { scrollTo(IndexOf(node), PositionAtTop); };
    ApplyDisplaySettings();
}

TCPCConfigTreeView::~TCPCConfigTreeView()
{
    OnDisplayChanged = nullptr;
    OnMakeTopItem = nullptr;
    setModel(nullptr); // the model goes before the nodes it watches
    model_.reset();
}

TImageList* TCPCConfigTreeView::GetImages() const { return Images; }

void TCPCConfigTreeView::SetImages(TImageList* images)
{
    Images = images == &BoxImages() ? nullptr : images;
    ApplyDisplaySettings();
}

const TImageList& TCPCConfigTreeView::ImageList() const { return Images ? *Images : BoxImages(); }

void TCPCConfigTreeView::SetIndent(int indent)
{
    Indent = indent;
    ApplyDisplaySettings();
}

void TCPCConfigTreeView::SetShowLines(bool show)
{
    ShowLines = show;
    ApplyDisplaySettings();
}

void TCPCConfigTreeView::SetShowRoot(bool show)
{
    ShowRoot = show;
    ApplyDisplaySettings();
}

void TCPCConfigTreeView::SetShowButtons(bool show)
{
    ShowButtons = show;
    ApplyDisplaySettings();
}

void TCPCConfigTreeView::SetHideSelection(bool hide)
{
    HideSelection = hide;
    ApplyDisplaySettings();
}

// The image area of a row starts (level + e) indents from the row's left edge, where e counts the
// column of root lines: it exists only when lines are shown at the root.
void TCPCConfigTreeView::ApplyDisplaySettings()
{
    setIndentation(Indent);
    setRootIsDecorated(RootColumns() == 1);
    scheduleDelayedItemsLayout(); // the image size sets the row height
    viewport()->update();
}

TTreeNode* TCPCConfigTreeView::Selected() const
{
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    return selected.isEmpty() ? nullptr : TTreeNodesModel::NodeOf(selected.first());
}

void TCPCConfigTreeView::SetSelected(TTreeNode* node)
{
    if (!node)
        selectionModel()->clear();
    else
        setCurrentIndex(IndexOf(node));
}

QModelIndex TCPCConfigTreeView::IndexOf(const TTreeNode* node) const { return model_->IndexOf(node); }

TTreeNode* TCPCConfigTreeView::GetNodeAt(int /*x*/, int y) const
{
    return TTreeNodesModel::NodeOf(indexAt(QPoint(columnViewportPosition(0), y)));
}

int TCPCConfigTreeView::ImageLeft(const TTreeNode* node) const
{
    const int rowLeft = 0;
    return (node->Level() + RootColumns()) * Indent + rowLeft - header()->offset();
}

QRect TCPCConfigTreeView::ImageRect(const TTreeNode* node) const
{
    const QRect row = visualRect(IndexOf(node));
    if (!row.isValid())
        return {};
    return {ImageLeft(node), row.top(), ImageList().Width(), row.height()};
}

QRect TCPCConfigTreeView::BoxRect(const TTreeNode* node) const
{
    const QRect image = ImageRect(node);
    if (!image.isValid())
        return {};
    const int rowTop = image.top();
    const int rowBottom = image.top() + image.height(); // exclusive, so the centring truncates as in the formula
    const QSize size = UseThemes() ? QSize(ImageList().Width(), ImageList().Height()) : QSize(16, 16);
    return {QPoint(image.left(), (rowTop + rowBottom - size.height()) / 2), size};
}

QRect TCPCConfigTreeView::LabelRect(const TTreeNode* node) const
{
    const QModelIndex index = IndexOf(node);
    const QRect row = visualRect(index);
    if (!row.isValid())
        return {};
    const auto* delegate = static_cast<const TConfigTreeItemDelegate*>(itemDelegate());
    return delegate->LabelRect(ImageLeft(node), row.top(), row.height(), index.data().toString());
}

TCPCConfigTreeView::THitTests TCPCConfigTreeView::GetHitTestInfoAt(int x, int y) const
{
    THitTests result = 0;
    if (x < 0)
        result |= htToLeft;
    else if (x >= viewport()->width())
        result |= htToRight;
    if (y < 0)
        result |= htAbove;
    else if (y >= viewport()->height())
        result |= htBelow;
    if (result)
        return result;
    const TTreeNode* node = GetNodeAt(x, y);
    if (!node)
        return htNowhere;
    const QRect image = ImageRect(node);
    const QRect label = LabelRect(node);
    if (x >= image.left() && x <= image.right())
        return htOnItem | htOnIcon;
    if (x >= label.left() && x <= label.right())
        return htOnItem | htOnLabel;
    if (x > label.right())
        return htOnRight;
    if (ShowButtons && node->HasChildren() && x >= image.left() - Indent && image.left() - Indent >= -header()->offset())
        return htOnButton;
    return htOnIndent;
}

void TCPCConfigTreeView::drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const TTreeNode* node = TTreeNodesModel::NodeOf(index);
    if (!node)
        return;
    const QRect row(0, option.rect.top(), viewport()->width(), option.rect.height());
    const int imageLeft = ImageLeft(node);
    const int scrolledLeft = row.left() - header()->offset();
    drawBranches(painter, QRect(scrolledLeft, row.top(), imageLeft - scrolledLeft, row.height()), index);
    QStyleOptionViewItem item(option);
    item.rect = QRect(imageLeft, row.top(), std::max(row.right() - imageLeft, 0), row.height());
    itemDelegate()->paint(painter, item, index);
    if (const auto* box = dynamic_cast<const TCPCConfigItemNode*>(node))
        DrawBox(*painter, *box, row);
}

void TCPCConfigTreeView::DrawBox(QPainter& painter, const TCPCConfigItemNode& item, const QRect& row) const
{
    const bool checkBox = dynamic_cast<const TCPCCheckBoxNode*>(&item) != nullptr;
    const bool radio = dynamic_cast<const TCPCRadioNode*>(&item) != nullptr;
    if ((!checkBox && !radio) || BoxImages().Count() == 0)
        return;
    const int left = ImageLeft(&item);
    const int bottom = row.top() + row.height(); // exclusive
    if (UseThemes()) {
        QStyleOptionButton box;
        box.initFrom(this);
        box.rect = QRect(left, (row.top() + bottom - ImageList().Height()) / 2, ImageList().Width(), ImageList().Height());
        box.state = QStyle::State_Enabled | (item.Checked() ? QStyle::State_On : QStyle::State_Off);
        style()->drawPrimitive(checkBox ? QStyle::PE_IndicatorCheckBox : QStyle::PE_IndicatorRadioButton, &box,
                               &painter, this);
        return;
    }
    const int image = checkBox ? (item.Checked() ? biChecked : biUnchecked)
                               : (item.Checked() ? biRadioChecked : biRadioUnchecked);
    BoxImages().Draw(painter, left, (row.top() + bottom - 16) / 2, image);
}

// Dotted connector lines as in a classic tree, and the style's expand button over the node's own
// column of the indent.
void TCPCConfigTreeView::drawBranches(QPainter* painter, const QRect& rect, const QModelIndex& index) const
{
    const TTreeNode* node = TTreeNodesModel::NodeOf(index);
    const int columns = node ? node->Level() + RootColumns() : 0;
    if (columns == 0 || Indent <= 0)
        return;
    const int top = rect.top();
    const int height = rect.height();
    const int middle = top + height / 2;
    auto centreOf = [&](int column) { return rect.left() + column * Indent + Indent / 2; };
    if (ShowLines) {
        const QBrush dots(palette().color(QPalette::Dark), Qt::Dense4Pattern);
        const int own = columns - 1;
        const bool firstAtRoot = !node->Parent() && !node->GetPrevSibling();
        const int lineTop = firstAtRoot ? middle : top;
        const int lineBottom = node->GetNextSibling() ? top + height : middle + 1;
        painter->fillRect(centreOf(own), lineTop, 1, lineBottom - lineTop, dots);
        painter->fillRect(centreOf(own), middle, rect.left() + columns * Indent - centreOf(own), 1, dots);
        int column = own;
        for (const TTreeNode* ancestor = node->Parent(); ancestor && --column >= 0; ancestor = ancestor->Parent())
            if (ancestor->GetNextSibling())
                painter->fillRect(centreOf(column), top, 1, height, dots);
    }
    if (ShowButtons && node->HasChildren()) {
        const int centre = centreOf(columns - 1);
        painter->fillRect(centre - 4, middle - 4, 9, 9, palette().base());
        QStyleOption button;
        button.initFrom(this);
        button.rect = QRect(rect.left() + (columns - 1) * Indent, top, Indent, height);
        button.state = QStyle::State_Enabled | QStyle::State_Children |
                       (isExpanded(index) ? QStyle::State_Open : QStyle::State_None);
        style()->drawPrimitive(QStyle::PE_IndicatorBranch, &button, painter, this);
    }
}

// When the second click of a double click lands on another row than the first, Qt's tree view
// hands the double-click event back to this handler as a press. That click has been taken
// already (as a double click), so only the view's own press handling remains to run.
void TCPCConfigTreeView::mousePressEvent(QMouseEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick)
        QTreeView::mousePressEvent(event);
    else
        MouseDown(*event);
}

// A second click of a double click checks again, as every click on a box does.
void TCPCConfigTreeView::mouseDoubleClickEvent(QMouseEvent* event) { MouseDown(*event); }

void TCPCConfigTreeView::MouseDown(QMouseEvent& event)
{
    const QPoint point = event.position().toPoint();
    if (!IgnoreClicks && event.button() == Qt::LeftButton) {
        const bool onBox = GetHitTestInfoAt(point.x(), point.y()) & htOnIcon;
        if (!Options.Contains(TCPCCTOption::ctoMustClickInCheckBox) || onBox)
            ShowingErrors(this, [&] { InternalCheck(GetNodeAt(point.x(), point.y())); });
    }
    if (event.type() == QEvent::MouseButtonDblClick)
        QTreeView::mouseDoubleClickEvent(&event);
    else
        QTreeView::mousePressEvent(&event);
    MouseDownDrag(event.button(), point);
}

void TCPCConfigTreeView::MouseDownDrag(Qt::MouseButton button, const QPoint& point)
{
    if (button != Qt::LeftButton)
        return;
    DragNode = GetNodeAt(point.x(), point.y());
    dragPhase_ = TDragPhase::None;
    if (DragNode && DragDropEnabled && (GetHitTestInfoAt(point.x(), point.y()) & htOnItem)) {
        dragPhase_ = TDragPhase::Detecting;
        dragOrigin_ = point;
    }
}

// While the left button is held the pointer never drags the selection along, as in a native tree;
// it may only start a node drag: first it has to leave the system's drag rectangle around the press
// point, then move a little further before the drag operation begins.
void TCPCConfigTreeView::mouseMoveEvent(QMouseEvent* event)
{
    if (!(event->buttons() & Qt::LeftButton)) {
        QTreeView::mouseMoveEvent(event);
        return;
    }
    const QPoint point = event->position().toPoint();
    const int distance = QApplication::startDragDistance();
    if (dragPhase_ == TDragPhase::Detecting) {
        const QRect dragRect(dragOrigin_.x() - distance, dragOrigin_.y() - distance, 2 * distance, 2 * distance);
        if (!dragRect.contains(point)) {
            dragPhase_ = TDragPhase::Threshold;
            dragOrigin_ = point;
        }
    } else if (dragPhase_ == TDragPhase::Threshold) {
        const QPoint moved = point - dragOrigin_;
        if (std::abs(moved.x()) >= distance + 2 || std::abs(moved.y()) >= distance + 2) {
            dragPhase_ = TDragPhase::None;
            StartDrag();
        }
    }
}

void TCPCConfigTreeView::mouseReleaseEvent(QMouseEvent* event)
{
    dragPhase_ = TDragPhase::None;
    QTreeView::mouseReleaseEvent(event);
}

void TCPCConfigTreeView::StartDrag()
{
    auto* drag = new QDrag(this); // Qt deletes it when the drag ends
    drag->setMimeData(new TNodeDragData(this));
    drag->exec(Qt::MoveAction);
}

bool TCPCConfigTreeView::DragOver(const TCPCConfigTreeView* source) const
{
    return source && DragDropEnabled;
}

void TCPCConfigTreeView::dragEnterEvent(QDragEnterEvent* event)
{
    if (!DragOver(TNodeDragData::SourceOf(event->mimeData()))) {
        event->ignore();
        return;
    }
    setState(DraggingState);
    event->setDropAction(Qt::MoveAction);
    event->accept();
}

void TCPCConfigTreeView::dragMoveEvent(QDragMoveEvent* event)
{
    QTreeView::dragMoveEvent(event); // scrolls near the edges
    if (DragOver(TNodeDragData::SourceOf(event->mimeData()))) {
        event->setDropAction(Qt::MoveAction);
        event->accept();
    }
}

void TCPCConfigTreeView::dragLeaveEvent(QDragLeaveEvent* event) { QTreeView::dragLeaveEvent(event); }

void TCPCConfigTreeView::dropEvent(QDropEvent* event)
{
    stopAutoScroll();
    setState(NoState);
    DragDrop(TNodeDragData::SourceOf(event->mimeData()), event->position().toPoint());
    event->setDropAction(Qt::MoveAction);
    event->accept();
    viewport()->update();
}

// Items stay inside groups; groups may also move to the top level. A node never moves into its own
// subtree, and the group it lands in opens so the user sees where it went.
void TCPCConfigTreeView::DragDrop(const TCPCConfigTreeView* source, const QPoint& point)
{
    if (source != this)
        return;
    TTreeNode* target = GetNodeAt(point.x(), point.y());
    if (!target || !(GetHitTestInfoAt(point.x(), point.y()) & (htOnItem | htOnIcon | htOnLabel)))
        return;
    if (CustomDragDrop && OnDragNodeEvent) {
        ShowingErrors(this, [&] { OnDragNodeEvent(this, DragNode, target); });
        return;
    }
    if (!DragNode || !(dynamic_cast<TCPCGroupNode*>(DragNode) || target->Parent()))
        return;
    if (target->HasAsParent(DragNode) || !MoveNode(DragNode, target, TNodeAttachMode::naInsert))
        return;
    if (TTreeNode* parent = DragNode->Parent())
        parent->SetExpanded(true);
}

void TCPCConfigTreeView::keyPressEvent(QKeyEvent* event) { KeyDown(*event); }

void TCPCConfigTreeView::KeyDown(QKeyEvent& event)
{
    if (event.key() == Qt::Key_F10 && event.modifiers() == Qt::ShiftModifier) {
        const QPoint point = inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
        QContextMenuEvent menu(QContextMenuEvent::Keyboard, point, mapToGlobal(point), event.modifiers());
        WMContextMenu(menu);
        return;
    }
    QTreeView::keyPressEvent(&event);
    if (event.key() == Qt::Key_Space && !(event.modifiers() & Qt::AltModifier))
        ShowingErrors(this, [&] { InternalCheck(Selected()); });
}

bool TCPCConfigTreeView::event(QEvent* event)
{
    if (event->type() == QEvent::ContextMenu) {
        auto* menu = static_cast<QContextMenuEvent*>(event);
        if (menu->reason() == QContextMenuEvent::Keyboard) {
            WMContextMenu(*menu);
            return true;
        }
    }
    return QTreeView::event(event);
}

// A menu asked for from the keyboard opens at the middle of the selected caption. It then takes the
// path of a mouse request, so handlers always get viewport coordinates.
void TCPCConfigTreeView::WMContextMenu(QContextMenuEvent& event)
{
    const TTreeNode* node = Selected();
    const QRect label = node ? LabelRect(node) : QRect();
    if (event.reason() != QContextMenuEvent::Keyboard || !label.isValid()) {
        QTreeView::event(&event);
        return;
    }
    const QPoint centre((label.left() + label.left() + label.width()) / 2,
                        (label.top() + label.top() + label.height()) / 2);
    QContextMenuEvent menu(QContextMenuEvent::Keyboard, centre, viewport()->mapToGlobal(centre), event.modifiers());
    QAbstractScrollArea::viewportEvent(&menu);
    event.setAccepted(menu.isAccepted());
}

// Ctrl with a click or with Space selects as it does without Ctrl; Qt's single-selection view
// would take the row out of the selection instead, which a tree control never does.
QItemSelectionModel::SelectionFlags TCPCConfigTreeView::selectionCommand(const QModelIndex& index,
                                                                         const QEvent* event) const
{
    const QItemSelectionModel::SelectionFlags command = QTreeView::selectionCommand(index, event);
    if (command.testFlag(QItemSelectionModel::Deselect))
        return QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows;
    return command;
}

void TCPCConfigTreeView::resizeEvent(QResizeEvent* event)
{
    QTreeView::resizeEvent(event);
    // The column is as wide as its widest caption but never narrower than the view, so every point
    // of a row belongs to it.
    header()->setMinimumSectionSize(viewport()->width());
}

void TCPCConfigTreeView::FollowNode(TTreeNode* node)
{
    const QModelIndex index = IndexOf(node);
    if (index.isValid() && isExpanded(index) != node->Expanded())
        setExpanded(index, node->Expanded());
}

// Also inside collapsed groups, so a group opened later shows its subgroups as they were. Only
// nodes with children: the view keeps a record of every expanded row it is told about, which for
// the items of a large tree would cost more than the nodes themselves.
void TCPCConfigTreeView::RestoreExpanded()
{
    std::vector<TTreeNode*> pending;
    for (TTreeNode* node = Items().GetFirstNode(); node; node = node->GetNextSibling())
        pending.push_back(node);
    while (!pending.empty()) {
        TTreeNode* node = pending.back();
        pending.pop_back();
        if (node->Expanded() && node->HasChildren())
            setExpanded(IndexOf(node), true);
        for (TTreeNode* child = node->GetFirstChild(); child; child = child->GetNextSibling())
            pending.push_back(child);
    }
}
