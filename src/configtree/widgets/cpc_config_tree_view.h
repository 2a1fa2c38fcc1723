#pragma once
// The configuration tree control on screen: a tree view over the nodes of its
// TCustomCPCConfigTreeView model that draws a check box or radio button in the image place of every
// item, turns left clicks and the Space key into user checks, lets the user drag nodes within the
// tree and opens a keyboard-invoked context menu at the selected caption.

#include "configtree/custom_config_tree_view.h"
#include "configtree/widgets/image_list.h"

#include <QPoint>
#include <QTreeView>

#include <memory>

class TTreeNodesModel;

class TCPCConfigTreeView : public QTreeView, public TCustomCPCConfigTreeView {
    Q_OBJECT
public:
    // Areas of the control at a point (several may be reported together).
    enum THitTest : unsigned {
        htAbove = 1u << 0,
        htBelow = 1u << 1,
        htNowhere = 1u << 2,
        htOnItem = 1u << 3, // always together with htOnIcon or htOnLabel
        htOnButton = 1u << 4,
        htOnIcon = 1u << 5,
        htOnIndent = 1u << 6,
        htOnLabel = 1u << 7,
        htOnRight = 1u << 8,
        htToLeft = 1u << 9,
        htToRight = 1u << 10,
    };
    using THitTests = unsigned;

    explicit TCPCConfigTreeView(QWidget* parent = nullptr);
    ~TCPCConfigTreeView() override;

    // The image list of the control; none while it uses BoxImages(). Assigning none means BoxImages().
    TImageList* GetImages() const;
    void SetImages(TImageList* images);
    // The list that sizes the image area and holds the group images.
    const TImageList& ImageList() const;

    void SetIndent(int indent);
    void SetShowLines(bool show);
    void SetShowRoot(bool show);
    void SetShowButtons(bool show);
    void SetHideSelection(bool hide);

    TTreeNode* Selected() const;
    void SetSelected(TTreeNode* node);
    QModelIndex IndexOf(const TTreeNode* node) const;

    // Points are in viewport coordinates. GetNodeAt finds the row's node wherever x lies on the row.
    TTreeNode* GetNodeAt(int x, int y) const;
    THitTests GetHitTestInfoAt(int x, int y) const;
    // The image area of a shown node's row, where groups show their image and items their box.
    QRect ImageRect(const TTreeNode* node) const;
    // Where an item's box is drawn (vertically centred in its row).
    QRect BoxRect(const TTreeNode* node) const;
    QRect LabelRect(const TTreeNode* node) const;

protected:
    // The control's input operations, called from Qt's event handlers.
    virtual void MouseDown(QMouseEvent& event);
    virtual void KeyDown(QKeyEvent& event);
    virtual void MouseDownDrag(Qt::MouseButton button, const QPoint& point);
    // Drops are accepted from tree controls of this class while DragDropEnabled is set.
    virtual bool DragOver(const TCPCConfigTreeView* source) const;
    virtual void DragDrop(const TCPCConfigTreeView* source, const QPoint& point);
    // Runs the drag operation once the mouse has moved far enough with the button held.
    virtual void StartDrag();
    virtual void WMContextMenu(QContextMenuEvent& event);

    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event = nullptr) const override;
    void drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void drawBranches(QPainter* painter, const QRect& rect, const QModelIndex& index) const override;

private:
    friend class TConfigTreeItemDelegate;
    enum class TDragPhase { None, Detecting, Threshold };

    int ImageLeft(const TTreeNode* node) const;
    int RootColumns() const { return ShowRoot && ShowLines ? 1 : 0; }
    void ApplyDisplaySettings();
    void DrawBox(QPainter& painter, const TCPCConfigItemNode& item, const QRect& row) const;
    void RestoreExpanded();
    void FollowNode(TTreeNode* node);

    std::unique_ptr<TTreeNodesModel> model_;
    TDragPhase dragPhase_ = TDragPhase::None;
    QPoint dragOrigin_;
};
