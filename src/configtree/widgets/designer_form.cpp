/*
 * Lets the user edit a working copy of a configuration tree and writes it back to the tree it was
 * opened for. The constructor builds the actions, tool bar, panels and editor connections. The
 * first non-spontaneous show runs FormShow, which copies the edited tree into TV and selects its
 * first node. Each selection change runs TVChange, which fills the editors while Updating is set
 * so that their change handlers do nothing. User edits go straight into the selected node of TV.
 * StoreData (OK or Apply) checks sibling key names and then assigns TV and the comments back to
 * EditedTree.
 */
#include "configtree/widgets/designer_form.h"

#include "configtree/designer_edits.h"
#include "configtree/designer_keys.h"
#include "configtree/widgets/cpc_config_tree_view.h"
#include "configtree/widgets/designer_images.h"
#include "support/widgets/file_name_boundary.h"
#include "support/widgets/message_box.h"
#include "support/widgets/text_boundary.h"
#include "configtree/widgets/spell_check_edit.h"
#include "configtree/widgets/spell_checker.h"
#include "configtree/widgets/spell_options_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QSplitter>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Qt filter syntax: entries are separated by ";;" and each is "label (patterns)".
// MakeItemFileDialog splits the string into the two entries the dialog lists.
const char* const kItemFileFilter = "ConfigTreeView items (*.cti);;All files (*)";

// Shown by StoreData when CheckSiblingKeys reports a node. Ok returns the user to that node
// without storing; Ignore stores anyway.
const char* const kInvalidKeyWarning =
    "There was a node with an invalid KeyName property found. The KeyName properties of nodes which have the same "
    "parent have to be unique. Empty KeyName properties are also not allowed.\n\nIf you choose \"Ignore\" the methods "
    "for loading and saving the settings of the ConfigTreeView might not work!";

// Sets a flag for the lifetime of the scope, also when it is left by an exception.
class TFlagScope {
public:
    // Used by TVChange around Updating, so the editor change handlers see the flag set for exactly
    // as long as the editors are being filled.
    explicit TFlagScope(bool& flag) : flag_(flag) { flag_ = true; }
    ~TFlagScope() { flag_ = false; }
    TFlagScope(const TFlagScope&) = delete;
    TFlagScope& operator=(const TFlagScope&) = delete;

private:
    bool& flag_;
};

// The action is parented to owner, which deletes it. With an empty hint the tooltip is the caption
// with its '&' markers removed: "New &Group" becomes "New Group". The status tip is the hint even
// when that is empty, and an empty key sequence sets no shortcut.
QAction* MakeAction(QObject* owner, const char* name, const QString& caption, const QString& hint, const QIcon& icon,
                    const QKeySequence& key = {})
{
    auto* action = new QAction(icon, caption, owner);
    action->setObjectName(QString::fromLatin1(name));
    action->setToolTip(hint.isEmpty() ? QString(caption).remove(QLatin1Char('&')) : hint);
    action->setStatusTip(hint);
    action->setShortcut(key);
    return action;
}

// Each dialog is created once and reused, so the folder and file chosen last stay for the next
// use. In save mode any name is allowed, and Qt appends the default suffix "cti" to a typed name
// that has none.
QFileDialog* MakeItemFileDialog(QWidget* parent, const char* name, bool save)
{
    auto* dialog = new QFileDialog(parent);
    dialog->setObjectName(QString::fromLatin1(name));
    dialog->setNameFilter(QString::fromLatin1(kItemFileFilter));
    dialog->setNameFilters(QString::fromLatin1(kItemFileFilter).split(QStringLiteral(";;")));
    dialog->setDefaultSuffix(QStringLiteral("cti"));
    dialog->setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog->setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog->setOption(QFileDialog::ReadOnly, false);
    dialog->setSizeGripEnabled(true);
    return dialog;
}

// The file chosen in an item-file dialog, as the tree's file functions take it; "" when cancelled.
std::string AskItemFile(QFileDialog& dialog)
{
    // Cancelling or accepting with no selection both give the empty string, which callers test to
    // skip the file operation.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return QStringToFileName(dialog.selectedFiles().first());
}

// Renders one entry of the list into a transparent pixmap of the list's image size;
// FillImageIndexCombo uses it for the combo box icons.
QPixmap ImageOf(const TImageList& images, int index)
{
    QPixmap pixmap(images.Width(), images.Height());
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    images.Draw(painter, 0, 0, index);
    return pixmap;
}

} // namespace

// Runs the designer modally, parented to the tree's top-level window. The callbacks are moved in
// before exec so that StoreData can call them. The result is true once OK or Apply has stored
// data, even if Cancel closes the dialog afterwards.
bool ShowConfigTreeViewDesigner(TCPCConfigTreeView& tree, const std::string& caption, const std::string& helpText,
                                std::function<void()> onStored, TItemFileWriteCheck mayWriteItems,
                                std::function<void(const std::string& path)> itemsWritten)
{
    TCPCConfigTreeDesigner designer(tree, caption, helpText, tree.window());
    designer.OnStored = std::move(onStored);
    designer.MayWriteItems = std::move(mayWriteItems);
    designer.ItemsWritten = std::move(itemsWritten);
    designer.exec();
    return designer.DataStored;
}

// Construction order matters. TV must exist before CreateActions, which adds the tree's actions to
// it. The actions must exist before CreateToolBar, and every widget must exist before the tab
// order is set and ConnectEditors runs.
TCPCConfigTreeDesigner::TCPCConfigTreeDesigner(TCPCConfigTreeView& editedTree, const std::string& caption,
                                               const std::string& helpText, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      EditedTree(&editedTree)
{
    setObjectName(QStringLiteral("CPCConfigTreeDesigner"));
    setSizeGripEnabled(true);
    setMinimumSize(259, 149);
    resize(715, 535);

    TV = new TCPCConfigTreeView(this);
    TV->setObjectName(QStringLiteral("TV"));
    CreateActions();
    CreateToolBar();

    // Nodes can be dragged within TV. ctoAutoUniqueKeys is read again by StoreData, where it
    // decides whether duplicate or empty keys are repaired.
    TV->DragDropEnabled = true;
    TV->CustomDragDrop = false;
    TV->SetHideSelection(false);
    TV->SetIndent(19);
    TV->Options = {TCPCCTOption::ctoMustClickInCheckBox, TCPCCTOption::ctoAutoUniqueKeys};
    TV->ReadOnly = true;
    TV->SetShowButtons(false);
    TV->SetShowLines(false);
    TV->setContextMenuPolicy(Qt::CustomContextMenu);
    // The filter turns left presses beside every node into "select nothing" (see eventFilter).
    TV->viewport()->installEventFilter(this);
    // The box follows the selected item's check however it changes: a click in the tree, or a
    // dropped radio item arriving unchecked in a group that has a checked one.
    connect(TV->model(), &QAbstractItemModel::dataChanged, this, [this](const QModelIndex& changed) {
        // Only the first index of the changed range is compared, so the box follows only when the
        // selected item's index opens that range.
        auto* item = dynamic_cast<TCPCConfigItemNode*>(TV->Selected());
        if (item && changed == TV->IndexOf(item))
            CBChecked->setChecked(item->Checked());
    });
    // The request gives a viewport point; it is mapped to global coordinates for QMenu::exec.
    connect(TV, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& point) { TVPopupMenu->exec(TV->viewport()->mapToGlobal(point)); });
    connect(TV->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { TVChange(TV->Selected()); });
    // Any insertion, removal, move or reset can change whether the selection can move up or down,
    // so the action states are recomputed.
    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(TV->model(), signal, this, &TCPCConfigTreeDesigner::UpdateActions);
    connect(TV->model(), &QAbstractItemModel::rowsMoved, this, &TCPCConfigTreeDesigner::UpdateActions);
    connect(TV->model(), &QAbstractItemModel::modelReset, this, &TCPCConfigTreeDesigner::UpdateActions);

    Splitter_MainHoriz = new QSplitter(Qt::Horizontal, this);
    Splitter_MainHoriz->setObjectName(QStringLiteral("Splitter_MainHoriz"));
    Splitter_MainHoriz->setOpaqueResize(true);
    Splitter_MainHoriz->addWidget(TV);
    Splitter_MainHoriz->addWidget(CreateContentPanel());
    Splitter_MainHoriz->setStretchFactor(1, 1);
    // Initial widths: 252 pixels for the tree, and the rest of the 715-pixel starting width for
    // the content panel.
    Splitter_MainHoriz->setSizes({252, 715 - 252});

    // The tool bar sits in a vertical splitter of its own, so dragging the handle below it
    // switches its captions (Splitter_TopMoved).
    Splitter_Top = new QSplitter(Qt::Vertical, this);
    Splitter_Top->setObjectName(QStringLiteral("Splitter_Top"));
    Splitter_Top->setHandleWidth(3);
    Splitter_Top->setChildrenCollapsible(false);
    Splitter_Top->addWidget(Toolbar);
    Splitter_Top->addWidget(Splitter_MainHoriz);
    Splitter_Top->setStretchFactor(1, 1);
    connect(Splitter_Top, &QSplitter::splitterMoved, this, &TCPCConfigTreeDesigner::Splitter_TopMoved);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(Splitter_Top, 1);
    layout->addWidget(CreateCommentsPanel());
    layout->addWidget(CreateButtonsPanel());

    // Tab goes from the tool bar down through the tree, the node's fields, the comments and the
    // buttons.
    QWidget* const order[] = {ToolButtonSpellOptions, TV, ECCaption, CBChecked, CBImageIndex, PageControl1,
                              NodeContentsTextRichEdit, MemoComments, Button1, Button2, Button3};
    // Chains each widget to the next: 11 widgets give 10 setTabOrder calls.
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    OpenDialog = MakeItemFileDialog(this, "OpenDialog", false);
    SaveDialog = MakeItemFileDialog(this, "SaveDialog", true);
    ConnectEditors();
    // Starts in icon-only mode with 23x22 buttons. This needs the tool bar and
    // actSwitchTBCaptions, which already exist at this point.
    SwitchToolBarCaptions(false);

    // Opening: caption, help text and the caller's comments.
    const QString treeName = editedTree.objectName().isEmpty() ? QStringLiteral("TCPCConfigTreeView")
                                                               : editedTree.objectName();
    setWindowTitle(caption.empty() ? QStringLiteral("Editing %1").arg(treeName + QStringLiteral(".Items"))
                                   : AnsiToQString(caption));
    DesignerHelpLabel->setText(AnsiToQString(helpText));
    // The comments are loaded once here, while the nodes are loaded in FormShow on each first
    // show.
    commentsText_->SetText(EditedTree->Comments);
    // rect() starts at 0,0, so its centre is half the dialog's size. Moving by the difference
    // centres the dialog on the primary screen's available area.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

// TV is a child widget and is deleted only after this body runs, so its viewport is still there to
// drop the filter.
TCPCConfigTreeDesigner::~TCPCConfigTreeDesigner() { TV->viewport()->removeEventFilter(this); }

void TCPCConfigTreeDesigner::CreateActions()
{
    const QWidget& style = *this;
    actNewGroup = MakeAction(this, "actNewGroup", QStringLiteral("New &Group"), QStringLiteral("New Group Item"),
                             DesignerToolImage(0, style), QKeySequence(Qt::Key_Insert));
    actNewCheckItem = MakeAction(this, "actNewCheckItem", QStringLiteral("New &CheckItem"),
                                 QStringLiteral("New Checkbox Item"), DesignerToolImage(1, style),
                                 QKeySequence(Qt::SHIFT | Qt::Key_Insert));
    actNewRadioItem = MakeAction(this, "actNewRadioItem", QStringLiteral("New &RadioItem"),
                                 QStringLiteral("New Radiobutton Item"), DesignerToolImage(2, style),
                                 QKeySequence(Qt::CTRL | Qt::Key_Insert));
    actMoveItemUp = MakeAction(this, "actMoveItemUp", QStringLiteral("Move Up"), QStringLiteral("Move Item Up"),
                               DesignerToolImage(4, style), QKeySequence(Qt::CTRL | Qt::Key_Up));
    actMoveItemDown = MakeAction(this, "actMoveItemDown", QStringLiteral("Move Down"), QStringLiteral("Move Item Down"),
                                 DesignerToolImage(5, style), QKeySequence(Qt::CTRL | Qt::Key_Down));
    actRemoveItem = MakeAction(this, "actRemoveItem", QStringLiteral("&Remove Item"),
                               QStringLiteral("Remove selected item"), DesignerToolImage(3, style),
                               QKeySequence(Qt::Key_Delete));
    actSwitchTBCaptions = MakeAction(this, "actSwitchTBCaptions", QStringLiteral("Text &Labels"), {}, {});
    actSwitchTBCaptions->setCheckable(true);
    actLoadFromFile = MakeAction(this, "actLoadFromFile", QStringLiteral("Load items..."),
                                 QStringLiteral("Load items from file"), DesignerToolImage(6, style),
                                 QKeySequence(Qt::CTRL | Qt::Key_O));
    actSaveToFile = MakeAction(this, "actSaveToFile", QStringLiteral("Save Items..."),
                               QStringLiteral("Save items to file"), DesignerToolImage(7, style),
                               QKeySequence(Qt::CTRL | Qt::Key_S));
    actIgnoreClicks = MakeAction(this, "actIgnoreClicks", QStringLiteral("Ignore Clicks"),
                                 QStringLiteral("Don't check items with click while designing"),
                                 DesignerToolImage(8, style));
    actIgnoreClicks->setCheckable(true);

    // The tree's keys work only while the tree has the focus; Ctrl+O and Ctrl+S anywhere.
    for (QAction* action : {actNewGroup, actNewCheckItem, actNewRadioItem, actMoveItemUp, actMoveItemDown, actRemoveItem}) {
        action->setShortcutContext(Qt::WidgetShortcut);
        TV->addAction(action);
    }
    for (QAction* action : {actLoadFromFile, actSaveToFile}) {
        action->setShortcutContext(Qt::WindowShortcut);
        addAction(action);
    }

    connect(actNewGroup, &QAction::triggered, this, &TCPCConfigTreeDesigner::actNewGroupExecute);
    connect(actNewCheckItem, &QAction::triggered, this, [this] { actNewItemExecute(false); });
    connect(actNewRadioItem, &QAction::triggered, this, [this] { actNewItemExecute(true); });
    connect(actMoveItemUp, &QAction::triggered, this, [this] { MoveNodeUp(TV->Selected()); });
    connect(actMoveItemDown, &QAction::triggered, this, [this] { MoveNodeDown(TV->Selected()); });
    connect(actRemoveItem, &QAction::triggered, this, &TCPCConfigTreeDesigner::actRemoveItemExecute);
    // The switch flips captionsShown_ instead of reading the action's checked state.
    // SwitchToolBarCaptions then sets the check mark to match.
    connect(actSwitchTBCaptions, &QAction::triggered, this, [this] { SwitchToolBarCaptions(!captionsShown_); });
    connect(actLoadFromFile, &QAction::triggered, this, &TCPCConfigTreeDesigner::actLoadFromFileExecute);
    connect(actSaveToFile, &QAction::triggered, this, &TCPCConfigTreeDesigner::actSaveToFileExecute);
    // UpdateActions sets the check mark to match the flag just flipped.
    connect(actIgnoreClicks, &QAction::triggered, this, [this] {
        TV->IgnoreClicks = !TV->IgnoreClicks;
        UpdateActions();
    });

    // Entries that stand for the file actions where ctoEnableSaveLoadInEdit decides.
    auto proxy = [this](QAction* target, const char* name) {
        QAction* entry = MakeAction(this, name, target->text(), target->statusTip(), target->icon());
        connect(entry, &QAction::triggered, target, &QAction::trigger);
        return entry;
    };
    Loaditems1 = proxy(actLoadFromFile, "Loaditems1");
    SaveItems1 = proxy(actSaveToFile, "SaveItems1");

    // The same action objects serve the menu, the tool bar and the keys, so enabling one changes
    // it everywhere.
    TVPopupMenu = new QMenu(this);
    TVPopupMenu->setObjectName(QStringLiteral("TVPopupMenu"));
    TVPopupMenu->addActions({actNewGroup, actNewCheckItem, actNewRadioItem});
    TVPopupMenu->addSeparator();
    TVPopupMenu->addActions({actMoveItemUp, actMoveItemDown});
    TVPopupMenu->addSeparator();
    TVPopupMenu->addAction(actRemoveItem);
    TVPopupMenu->addSeparator();
    TVPopupMenu->addActions({Loaditems1, SaveItems1});
    TVPopupMenu->addSeparator();
    TVPopupMenu->addAction(actIgnoreClicks);
}

void TCPCConfigTreeDesigner::CreateToolBar()
{
    Toolbar = new QToolBar(this);
    Toolbar->setObjectName(QStringLiteral("Toolbar"));
    Toolbar->setIconSize(QSize(16, 16));
    Toolbar->addActions({actNewGroup, actNewCheckItem, actNewRadioItem});
    // The ignore-clicks button is kept hidden: the switch lives in the tree's menu.
    Toolbar->addSeparator();
    Toolbar->addActions({actMoveItemUp, actMoveItemDown});
    Toolbar->addSeparator();
    Toolbar->addAction(actRemoveItem);
    Toolbar->addSeparator();
    Toolbar->addActions({Loaditems1, SaveItems1});
    // widgetForAction returns the button the tool bar made for the action; it is named so it can
    // be found by object name.
    ToolButton10 = qobject_cast<QToolButton*>(Toolbar->widgetForAction(Loaditems1));
    ToolButton11 = qobject_cast<QToolButton*>(Toolbar->widgetForAction(SaveItems1));
    ToolButton10->setObjectName(QStringLiteral("ToolButton10"));
    ToolButton11->setObjectName(QStringLiteral("ToolButton11"));
    Toolbar->addSeparator();
    QAction* spellOptions = Toolbar->addAction(DesignerToolImage(9, *this), QStringLiteral("SpellcheckOptions"));
    // NodeContentsTextRichEdit is created later, in CreateContentPanel. The lambda reads it only
    // when triggered, after construction has finished.
    connect(spellOptions, &QAction::triggered, this,
            [this] { TSpellOptionsDialog::Edit(NodeContentsTextRichEdit->Checker(), this); });
    ToolButtonSpellOptions = qobject_cast<QToolButton*>(Toolbar->widgetForAction(spellOptions));
    ToolButtonSpellOptions->setObjectName(QStringLiteral("ToolButtonSpellOptions"));
    // The other tools have keys on the tree; the spelling options are reached by Tab (then Space).
    ToolButtonSpellOptions->setFocusPolicy(Qt::TabFocus);

    // A right click on the tool bar offers only the caption switch.
    TBPopupMenu = new QMenu(this);
    TBPopupMenu->setObjectName(QStringLiteral("TBPopupMenu"));
    TBPopupMenu->addAction(actSwitchTBCaptions);
    Toolbar->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Toolbar, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& point) { TBPopupMenu->exec(Toolbar->mapToGlobal(point)); });
}

QWidget* TCPCConfigTreeDesigner::CreateContentPanel()
{
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Panel_Content"));
    LblCaption = new QLabel(QStringLiteral("Caption:"), panel);
    LblCaption->setObjectName(QStringLiteral("LblCaption"));
    ECCaption = new QLineEdit(panel);
    ECCaption->setObjectName(QStringLiteral("ECCaption"));
    LblCaption->setBuddy(ECCaption);
    CBChecked = new QCheckBox(QStringLiteral("Checked"), panel);
    CBChecked->setObjectName(QStringLiteral("CBChecked"));
    LblImageIndex = new QLabel(QStringLiteral("ImageIndex:"), panel);
    LblImageIndex->setObjectName(QStringLiteral("LblImageIndex"));
    CBImageIndex = new QComboBox(panel);
    CBImageIndex->setObjectName(QStringLiteral("CBImageIndex"));
    LblImageIndex->setBuddy(CBImageIndex);

    PageControl1 = new QTabWidget(panel);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    auto* textPage = new QWidget(PageControl1);
    textPage->setObjectName(QStringLiteral("TabSheet1"));
    // Every designer shares one spell checker, so options changed through the tool bar button
    // apply to that shared checker.
    NodeContentsTextRichEdit = new TSpellCheckEdit(TSpellChecker::Shared(), textPage);
    NodeContentsTextRichEdit->setObjectName(QStringLiteral("NodeContentsTextRichEdit"));
    NodeContentsTextRichEdit->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    NodeContentsTextRichEdit->setTabChangesFocus(true);
    // contentText_ carries a node's ContentText into and out of the editor (TVChange,
    // NodeContentsTextRichEditChange).
    contentText_ = std::make_unique<TEditorText>(*NodeContentsTextRichEdit);
    auto* textLayout = new QVBoxLayout(textPage);
    textLayout->setContentsMargins(0, 0, 0, 0);
    textLayout->addWidget(NodeContentsTextRichEdit);
    PageControl1->addTab(textPage, QStringLiteral("Text"));

    auto* properties = new QWidget(PageControl1);
    properties->setObjectName(QStringLiteral("TabSheet2"));
    auto* propertiesLayout = new QFormLayout(properties);
    LblKeyName = new QLabel(QStringLiteral("KeyName:"), properties);
    LblKeyName->setObjectName(QStringLiteral("LblKeyName"));
    ECKeyName = new QLineEdit(properties);
    ECKeyName->setObjectName(QStringLiteral("ECKeyName"));
    ECHelpContext = new QLineEdit(properties);
    ECHelpContext->setObjectName(QStringLiteral("ECHelpContext"));
    ECTag = new QLineEdit(properties);
    ECTag->setObjectName(QStringLiteral("ECTag"));
    // Only digits and signs can be typed; what does not form a number is ignored on change.
    for (QLineEdit* number : {ECHelpContext, ECTag})
        number->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9+-]*")), number));
    propertiesLayout->addRow(LblKeyName, ECKeyName);
    propertiesLayout->addRow(new QLabel(QStringLiteral("HelpContext:"), properties), ECHelpContext);
    propertiesLayout->addRow(new QLabel(QStringLiteral("Tag:"), properties), ECTag);
    PageControl1->addTab(properties, QStringLiteral("Properties"));
    // The Properties tab is added but hidden. TVChange still fills its editors, and
    // FollowCaptionWithKey still writes ECKeyName, whose handler stores the key into the node.
    PageControl1->setTabVisible(1, false);

    DesignerHelpLabel = new QLabel(panel);
    DesignerHelpLabel->setObjectName(QStringLiteral("DesignerHelpLabel"));
    DesignerHelpLabel->setTextFormat(Qt::PlainText);
    DesignerHelpLabel->setWordWrap(true);
    // A fixed height keeps the help text from changing the layout as its length varies.
    DesignerHelpLabel->setFixedHeight(52);
    DesignerHelpLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    auto* caption = new QHBoxLayout;
    caption->addWidget(LblCaption);
    caption->addWidget(ECCaption, 1);
    auto* image = new QHBoxLayout;
    image->addWidget(CBChecked);
    image->addStretch();
    image->addWidget(LblImageIndex);
    image->addWidget(CBImageIndex);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(6, 0, 0, 0);
    layout->addLayout(caption);
    layout->addLayout(image);
    layout->addWidget(PageControl1, 1);
    layout->addWidget(DesignerHelpLabel);
    return panel;
}

QWidget* TCPCConfigTreeDesigner::CreateCommentsPanel()
{
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("PanelComments"));
    // Fixed height, so the tree and content panel take all the extra height of the dialog.
    panel->setFixedHeight(71);
    auto* label = new QLabel(QStringLiteral("Help/comments for this tree (optional):"), panel);
    label->setObjectName(QStringLiteral("Label3"));
    MemoComments = new QPlainTextEdit(panel);
    MemoComments->setObjectName(QStringLiteral("MemoComments"));
    MemoComments->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    MemoComments->setTabChangesFocus(true);
    commentsText_ = std::make_unique<TEditorText>(*MemoComments);
    label->setBuddy(MemoComments);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 4, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(label);
    layout->addWidget(MemoComments, 1);
    return panel;
}

QWidget* TCPCConfigTreeDesigner::CreateButtonsPanel()
{
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Panel_Buttons"));
    Button1 = new QPushButton(QStringLiteral("OK"), panel);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setDefault(true);
    Button2 = new QPushButton(QStringLiteral("Cancel"), panel);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button3 = new QPushButton(QStringLiteral("Apply"), panel);
    Button3->setObjectName(QStringLiteral("Button3"));
    // OK closes only when StoreData succeeds; a refused key check keeps the dialog open at the bad
    // node.
    connect(Button1, &QPushButton::clicked, this, [this] {
        if (StoreData())
            accept();
    });
    // Cancel stores nothing further, but what Apply has already stored stays in EditedTree.
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
    connect(Button3, &QPushButton::clicked, this, &TCPCConfigTreeDesigner::StoreData);
    auto* layout = new QHBoxLayout(panel);
    layout->setContentsMargins(0, 6, 0, 0);
    layout->addStretch();
    layout->addWidget(Button1);
    layout->addWidget(Button2);
    layout->addWidget(Button3);
    return panel;
}

// Every handler connected here returns early while Updating is set, so filling the editors in
// TVChange writes nothing back to the node.
void TCPCConfigTreeDesigner::ConnectEditors()
{
    connect(ECCaption, &QLineEdit::textChanged, this, &TCPCConfigTreeDesigner::ECCaptionChange);
    connect(NodeContentsTextRichEdit, &QPlainTextEdit::textChanged, this,
            &TCPCConfigTreeDesigner::NodeContentsTextRichEditChange);
    connect(ECKeyName, &QLineEdit::textChanged, this, &TCPCConfigTreeDesigner::ECKeyNameChange);
    connect(ECHelpContext, &QLineEdit::textChanged, this, [this] { ECNumberChange(ECHelpContext); });
    connect(ECTag, &QLineEdit::textChanged, this, [this] { ECNumberChange(ECTag); });
    connect(CBImageIndex, &QComboBox::currentIndexChanged, this, &TCPCConfigTreeDesigner::CBImageIndexChange);
    // clicked fires for user clicks only, not for setChecked, so TVChange and the dataChanged
    // lambda can set the box without calling CBCheckedClick.
    connect(CBChecked, &QCheckBox::clicked, this, &TCPCConfigTreeDesigner::CBCheckedClick);
}

void TCPCConfigTreeDesigner::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous shows come from the window system, such as a restore from minimized. Only the
    // show from exec reloads the tree, so such a restore keeps the edits.
    if (!event->spontaneous())
        FormShow();
}

void TCPCConfigTreeDesigner::FormShow()
{
    // Replaces TV's nodes with a copy of the edited tree's. ReadOnly and IgnoreClicks are set
    // after this call, so they hold the designer's values whatever Assign does to them.
    TV->Assign(*EditedTree);
    TV->ReadOnly = true;
    TV->SetSelected(TV->Items().GetFirstNode());
    // Clicks on boxes then do not check items while designing; actIgnoreClicks flips this flag.
    TV->IgnoreClicks = true;
    FillImageIndexCombo();
    UpdateExtraOptions();
    TVChange(TV->Selected());
    TV->setFocus();
}

// Null when nothing is selected or the selected node is not a TCPCTreeNode; every editor handler
// tests for that.
TCPCTreeNode* TCPCConfigTreeDesigner::SelectedNode() const { return dynamic_cast<TCPCTreeNode*>(TV->Selected()); }

void TCPCConfigTreeDesigner::TVChange(TTreeNode* node)
{
    // Set for the whole refill, so the editor signals raised below do not write back into the
    // node.
    TFlagScope updating(Updating);
    // With no node the editors keep their last text but are disabled.
    EnablePropertyControls(node != nullptr, dynamic_cast<TCPCGroupNode*>(node) != nullptr);
    if (auto* treeNode = dynamic_cast<TCPCTreeNode*>(node)) {
        ECCaption->setText(AnsiToQString(treeNode->Text()));
        contentText_->SetText(treeNode->ContentText);
        // Combo row 0 stands for no image, so ImageIndex 2 selects row 3. Without an image list
        // the combo is empty and no row is selected.
        CBImageIndex->setCurrentIndex(treeNode->ImageIndex() + 1);
        ECKeyName->setText(AnsiToQString(treeNode->KeyName));
        auto* item = dynamic_cast<TCPCConfigItemNode*>(treeNode);
        CBChecked->setChecked(item && item->Checked());
        ECHelpContext->setText(QString::number(treeNode->HelpContext));
        ECTag->setText(QString::number(treeNode->Tag));
    }
    UpdateActions();
}

void TCPCConfigTreeDesigner::EnablePropertyControls(bool hasNode, bool isGroup)
{
    for (QWidget* editor : std::initializer_list<QWidget*>{LblCaption, ECCaption, NodeContentsTextRichEdit, LblKeyName, ECKeyName})
        editor->setEnabled(hasNode);
    // Only items carry a check, and only groups an image index, and that only when the edited tree
    // has an image list.
    CBChecked->setEnabled(hasNode && !isGroup);
    const bool images = hasNode && isGroup && EditedTree->GetImages();
    LblImageIndex->setEnabled(images);
    CBImageIndex->setEnabled(images);
    UpdateExtraOptions();
}

void TCPCConfigTreeDesigner::UpdateExtraOptions()
{
    const bool enabled = TV->Options.Contains(TCPCCTOption::ctoEnableSaveLoadInEdit);
    Loaditems1->setEnabled(enabled);
    SaveItems1->setEnabled(enabled);
}

void TCPCConfigTreeDesigner::UpdateActions()
{
    // Called after every structural change and selection change, so the tool states and check
    // marks always match the tree.
    TTreeNode* selected = TV->Selected();
    actMoveItemUp->setEnabled(CanMoveNodeUp(selected));
    actMoveItemDown->setEnabled(CanMoveNodeDown(selected));
    actRemoveItem->setEnabled(selected != nullptr);
    actSwitchTBCaptions->setChecked(captionsShown_);
    actIgnoreClicks->setChecked(TV->IgnoreClicks);
}

void TCPCConfigTreeDesigner::FillImageIndexCombo()
{
    // Rebuilt from the edited tree's images, so the rows are row 0 = "-1" and row i+1 = image i.
    CBImageIndex->clear();
    const TImageList* images = EditedTree->GetImages();
    if (!images)
        return;
    CBImageIndex->setIconSize(QSize(images->Width(), images->Height()));
    CBImageIndex->addItem(QStringLiteral("-1"));
    for (int i = 0; i < images->Count(); ++i)
        CBImageIndex->addItem(QIcon(ImageOf(*images, i)), QString::number(i));
}

void TCPCConfigTreeDesigner::SwitchToolBarCaptions(bool show)
{
    captionsShown_ = show;
    // With captions the buttons size freely to fit their text; without them each button gets a
    // fixed 23x22.
    Toolbar->setToolButtonStyle(show ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonIconOnly);
    for (QToolButton* button : Toolbar->findChildren<QToolButton*>()) {
        if (show) {
            button->setMinimumSize(0, 0);
            button->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        } else {
            button->setFixedSize(23, 22);
        }
    }
    actSwitchTBCaptions->setChecked(show);
}

// Dragging the splitter below the tool bar switches its captions; the bar keeps its own height.
void TCPCConfigTreeDesigner::Splitter_TopMoved()
{
    // Dragging the handle down grows the tool bar past 24 pixels and turns captions on; dragging
    // it up turns them off. The sizes are then reset so the bar gets its natural height and the
    // rest goes below, keeping the total: sizes {40, 400} with a natural height of 44 become {44,
    // 396}.
    SwitchToolBarCaptions(Toolbar->height() > 24);
    const QList<int> sizes = Splitter_Top->sizes();
    const int natural = Toolbar->sizeHint().height();
    Splitter_Top->setSizes({natural, sizes.value(0) + sizes.value(1) - natural});
}

// Intercepts presses on TV's viewport before QTreeView sees them.
bool TCPCConfigTreeDesigner::eventFilter(QObject* watched, QEvent* event)
{
    const bool press = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick;
    if (watched == TV->viewport() && press) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const QPoint point = mouse->position().toPoint();
        constexpr unsigned onNode = TCPCConfigTreeView::htOnItem | TCPCConfigTreeView::htOnButton |
                                    TCPCConfigTreeView::htOnIcon | TCPCConfigTreeView::htOnIndent |
                                    TCPCConfigTreeView::htOnLabel;
        // Hit areas such as htOnRight, htNowhere, htAbove or htBelow lie outside onNode. Right
        // presses pass through, so the context menu still opens.
        if (mouse->button() == Qt::LeftButton && !(TV->GetHitTestInfoAt(point.x(), point.y()) & onNode)) {
            // A press beside every node (also right of a caption) selects nothing.
            TV->setFocus(Qt::MouseFocusReason);
            TV->SetSelected(nullptr);
            TVChange(nullptr);
            // Consuming the event keeps QTreeView from selecting or starting a drag for this
            // press.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TCPCConfigTreeDesigner::actNewGroupExecute()
{
    AddDesignerGroup(*TV, TV->Selected());
    UpdateActions();
}

void TCPCConfigTreeDesigner::actNewItemExecute(bool radio)
{
    const TNodeClass itemClass = radio ? TNodeClass::TCPCRadioNode : TNodeClass::TCPCCheckBoxNode;
    // AddDesignerItem refuses when the selection cannot own an item. The message says that items
    // need a group as owner.
    if (!AddDesignerItem(*TV, TV->Selected(), itemClass)) {
        ShowMessageBox(this, QMessageBox::Information, QStringLiteral("Information"),
                       QStringLiteral("CheckBox items must have a GroupNode as owner!"));
        return;
    }
    UpdateActions();
}

void TCPCConfigTreeDesigner::actRemoveItemExecute()
{
    TMessageBox confirm(QMessageBox::Warning, QStringLiteral("Warning"),
                        QStringLiteral("Item and it's subitems will be removed!"), QMessageBox::Ok | QMessageBox::Cancel,
                        this);
    if (confirm.exec() != QMessageBox::Ok)
        return;
    // Deletes the selected node with its subitems, then refreshes the editors for whatever TV
    // selects next.
    if (TTreeNode* node = TV->Selected()) {
        node->Delete();
        TVChange(TV->Selected());
    }
}

void TCPCConfigTreeDesigner::actLoadFromFileExecute()
{
    const std::string file = AskItemFile(*OpenDialog);
    if (file.empty())
        return;
    // ShowingErrors reports load failures in this dialog; the editors are refreshed either way.
    ShowingErrors(this, [&] { TV->LoadFromFile(file); });
    TVChange(TV->Selected());
}

void TCPCConfigTreeDesigner::actSaveToFileExecute()
{
    // With the caller's rules the dialog leaves the question of replacing a file to them.
    SaveDialog->setOption(QFileDialog::DontConfirmOverwrite, static_cast<bool>(MayWriteItems));
    const std::string file = AskItemFile(*SaveDialog);
    if (!file.empty() && (!MayWriteItems || MayWriteItems(this, file)))
        ShowingErrors(this, [&] {
            // ItemsWritten follows SaveToFile within the same call, so it is not reached when
            // SaveToFile throws.
            TV->SaveToFile(file);
            if (ItemsWritten)
                ItemsWritten(file);
        });
}

void TCPCConfigTreeDesigner::FollowCaptionWithKey(const TCPCTreeNode& node)
{
    // Setting ECKeyName runs ECKeyNameChange, which stores the text as the node's KeyName.
    if (KeyFollowsCaption(node))
        ECKeyName->setText(ECCaption->text());
}

void TCPCConfigTreeDesigner::ECCaptionChange()
{
    TCPCTreeNode* node = SelectedNode();
    if (Updating || !node)
        return;
    // Runs before SetText, so KeyFollowsCaption sees the node with its old caption.
    FollowCaptionWithKey(*node);
    node->SetText(QStringToAnsi(ECCaption->text()));
}

void TCPCConfigTreeDesigner::NodeContentsTextRichEditChange()
{
    TCPCTreeNode* node = SelectedNode();
    if (Updating || !node)
        return;
    FollowCaptionWithKey(*node);
    node->ContentText = contentText_->Text();
}

void TCPCConfigTreeDesigner::ECKeyNameChange()
{
    TCPCTreeNode* node = SelectedNode();
    if (Updating || !node)
        return;
    node->KeyName = QStringToAnsi(ECKeyName->text());
}

void TCPCConfigTreeDesigner::ECNumberChange(QLineEdit* edit)
{
    TCPCTreeNode* node = SelectedNode();
    // A lone "-" is an unfinished entry and is skipped, so the value is not touched while a
    // negative number is typed.
    if (Updating || !node || edit->text() == QStringLiteral("-"))
        return;
    if (const std::optional<int32_t> value = ParseNodeNumber(edit->text().toStdString()))
        (edit == ECHelpContext ? node->HelpContext : node->Tag) = *value;
}

void TCPCConfigTreeDesigner::CBImageIndexChange()
{
    TCPCTreeNode* node = SelectedNode();
    if (Updating || !node)
        return;
    // The reverse of TVChange's mapping: row 3 gives ImageIndex 2 and row 0 gives -1. The selected
    // image follows, and the viewport repaints to show it.
    node->SetImageIndex(CBImageIndex->currentIndex() - 1);
    node->SetSelectedIndex(node->ImageIndex());
    TV->viewport()->update();
}

void TCPCConfigTreeDesigner::CBCheckedClick()
{
    auto* item = dynamic_cast<TCPCConfigItemNode*>(SelectedNode());
    if (Updating || !item)
        return;
    // A radio item is checked through Check, never unchecked from the box.
    if (auto* radio = dynamic_cast<TCPCRadioNode*>(item))
        radio->Check();
    else
        item->SetChecked(CBChecked->isChecked());
    // The box shows the item's state: a click on the chosen radio item, which stays chosen, leaves
    // the box checked.
    CBChecked->setChecked(item->Checked());
    TV->viewport()->update();
}

bool TCPCConfigTreeDesigner::StoreData()
{
    // With ctoAutoUniqueKeys set, CheckSiblingKeys may repair the keys. A node it still returns
    // stops the store unless the user chooses Ignore.
    const bool repair = TV->Options.Contains(TCPCCTOption::ctoAutoUniqueKeys);
    if (TCPCTreeNode* invalid = CheckSiblingKeys(TV->Items(), repair)) {
        TMessageBox warning(QMessageBox::Warning, QStringLiteral("Warning"), QString::fromLatin1(kInvalidKeyWarning),
                            QMessageBox::Ok | QMessageBox::Ignore, this);
        // Ok selects the offending node and returns false, so OK keeps the dialog open.
        if (warning.exec() == QMessageBox::Ok) {
            TV->SetSelected(invalid);
            TV->setFocus();
            return false;
        }
    }
    // The comments are stored with the nodes, so Cancel takes back what was typed since.
    EditedTree->Comments = commentsText_->Text();
    // Copies the working tree into the edited one; DataStored then tells the caller that something
    // was stored.
    EditedTree->Assign(*TV);
    DataStored = true;
    // Refills the editors so that keys changed by the repair show at once.
    TVChange(TV->Selected()); // repaired keys show at once
    if (OnStored)
        OnStored();
    return true;
}
