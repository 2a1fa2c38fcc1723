// The main window's components: panes and their first sizes, context menus, timers, and the
// wiring of every event to its handler.

#include "composer/composer_session.h"
#include "letter_engine/template_engine.h"
#include "letter_engine/variable_rows.h"
#include "composer/widgets/main_form.h"

#include "options/widgets/qt_color.h"
#include "support/widgets/message_box.h"
#include "composer/widgets/splitter_panel.h"
#include "composer/widgets/value_list_editor.h"
#include "configtree/widgets/cpc_config_tree_view.h"
#include "support/widgets/text_boundary.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QScrollBar>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Lists built here are never editable, so the user can pick only an entry the session listed; up
// to 30 entries show before the list scrolls.
QComboBox* MakeDropDownList(const QString& name, QWidget* parent)
{
    auto* list = new QComboBox(parent);
    list->setObjectName(name);
    list->setEditable(false);
    list->setMaxVisibleItems(30);
    return list;
}

// Each pane gets a vertical layout with no margins and 2 pixels between children, so callers add
// to layout() directly; CreatePanes relies on that layout being a QVBoxLayout when it casts it.
QWidget* MakePane(const QString& name, QWidget* parent = nullptr)
{
    auto* pane = new QWidget(parent);
    pane->setObjectName(name);
    auto* layout = new QVBoxLayout(pane);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    return pane;
}

// Only the name and interval are set: the timer is created stopped and nothing here starts it, and
// ExitTimerTimer stops ExitTimer itself before closing.
QTimer* MakeOneShotTimer(const QString& name, int interval, QObject* parent)
{
    auto* timer = new QTimer(parent);
    timer->setObjectName(name);
    timer->setInterval(interval);
    return timer;
}

} // namespace

// The order is required: the session takes a reference to the tree view, so the tree comes first;
// the close protocol takes the session; CreatePanes needs the session's variable rows for the
// grid; ConnectHandlers needs every widget and both timers, so it runs last.
void TMainForm::CreateComponents(const TSessionFolders& folders)
{
    CreateConfigTree();
    session_ = std::make_unique<TComposerSession>(folders, *CPCConfigTreeView);
    closing_ = std::make_unique<TCloseProtocol>(*session_);
    CreatePanes();
    CreateMenus();
    CreateTray();
    // Both timers stay off until something arms them.
    ExitTimer = MakeOneShotTimer(QStringLiteral("ExitTimer"), 100, this);
    UpdateTimer = MakeOneShotTimer(QStringLiteral("UpdateTimer"), 500, this);
    ConnectHandlers();
    // The minimum is set before the first size, so the later resize can never go below it.
    setMinimumSize(436, 326);
    resize(874, 647);
}

void TMainForm::CreatePanes()
{
    // Panes nest as follows: the main horizontal splitter holds the tree pane on the left and a
    // vertical splitter on the right, which holds the comments and editing panes above the letter
    // pane.
    acSplitterPanelMain = new TSplitterPanel(Qt::Horizontal, QStringLiteral("acSplitterPanelMain"), this);
    setCentralWidget(acSplitterPanelMain);

    QWidget* left = MakePane(QStringLiteral("PanelTree"), acSplitterPanelMain);
    MainConfigComboBox = MakeDropDownList(QStringLiteral("MainConfigComboBox"), left);
    left->layout()->addWidget(MainConfigComboBox);
    // The tree view was made by CreateConfigTree before the session; adding it here places it
    // under the list of trees.
    left->layout()->addWidget(CPCConfigTreeView);

    acSplitterRight = new TSplitterPanel(Qt::Vertical, QStringLiteral("acSplitterRight"), acSplitterPanelMain);
    acSplitterRight->setMinimumWidth(300);

    acSplitterPanelTopRight = new TSplitterPanel(Qt::Vertical, QStringLiteral("acSplitterPanelTopRight"), acSplitterRight);
    PanelComments = MakePane(QStringLiteral("PanelComments"), acSplitterPanelTopRight);
    MemoComments = new QPlainTextEdit(PanelComments);
    MemoComments->setObjectName(QStringLiteral("MemoComments"));
    MemoComments->setReadOnly(true);
    MemoComments->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    PanelComments->layout()->addWidget(MemoComments);

    PanelVars = new TSplitterPanel(Qt::Horizontal, QStringLiteral("PanelVars"), acSplitterPanelTopRight);
    ItemRichEdit = new QPlainTextEdit(PanelVars);
    ItemRichEdit->setObjectName(QStringLiteral("ItemRichEdit"));
    ItemRichEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves on to the next control; a paragraph is no place for a tab typed by the way.
    ItemRichEdit->setTabChangesFocus(true);
    SetTextColours(*ItemRichEdit, Qt::white, Qt::black);
    ItemRichEdit->setContextMenuPolicy(Qt::CustomContextMenu);
    ItemRichEdit->setReadOnly(true); // until a node is selected
    // The filter lets eventFilter see the editor's focus loss and call ItemRichEditExit.
    ItemRichEdit->installEventFilter(this);
    // The text wrapper needs the editor to exist, so it is made only now.
    itemEditorText_ = std::make_unique<TEditorText>(*ItemRichEdit);
    QWidget* vars = MakePane(QStringLiteral("PanelVarsRight"), PanelVars);
    VarSettingsComboBox = MakeDropDownList(QStringLiteral("VarSettingsComboBox"), vars);
    // The grid edits the session's own variable rows, which is why the session had to exist before
    // the panes.
    ValueListEditor = new TValueListEditor(session_->VariableRows(), QStringLiteral("ValueListEditor"), vars);
    vars->layout()->addWidget(VarSettingsComboBox);
    vars->layout()->addWidget(ValueListEditor);

    acSplitterPanel4 = MakePane(QStringLiteral("acSplitterPanel4"), acSplitterRight);
    // Resizes of the letter pane reach acSplitterPanel4Resize through eventFilter.
    acSplitterPanel4->installEventFilter(this);
    TextResult = new QPlainTextEdit(acSplitterPanel4);
    TextResult->setObjectName(QStringLiteral("TextResult"));
    TextResult->setReadOnly(true);
    TextResult->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    TextResult->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    TextResult->document()->setDocumentMargin(8);
    TextResult->setContextMenuPolicy(Qt::CustomContextMenu);
    // The letter view takes the window's own colours, unlike the item editor's fixed white on
    // black.
    SetTextColours(*TextResult, palette().color(QPalette::Window), palette().color(QPalette::WindowText));

    auto* bottom = new QHBoxLayout;
    FormattingComboBox = MakeDropDownList(QStringLiteral("FormattingComboBox"), acSplitterPanel4);
    FormattingComboBox->addItems({QStringLiteral("Flow (wrap)"), QStringLiteral("Flow (scroll)"),
                                  QStringLiteral("Wrap Left"), QStringLiteral("Wrap Justified")});
    FormattingComboBox->setToolTip(
        QStringLiteral("Flow modes don't insert line breaks when copying to clipboard; other modes do."));
    ButtonCopyClipboard = new QPushButton(QStringLiteral("C&opy to Clipboard"), acSplitterPanel4);
    ButtonCopyClipboard->setObjectName(QStringLiteral("ButtonCopyClipboard"));
    ButtonClose = new QPushButton(QStringLiteral("&Close"), acSplitterPanel4);
    ButtonClose->setObjectName(QStringLiteral("ButtonClose"));
    bottom->addWidget(FormattingComboBox);
    bottom->addStretch();
    bottom->addWidget(ButtonCopyClipboard);
    bottom->addWidget(ButtonClose);
    acSplitterPanel4->layout()->addWidget(TextResult);
    // The cast holds because MakePane always gives its pane a QVBoxLayout.
    static_cast<QVBoxLayout*>(acSplitterPanel4->layout())->addLayout(bottom);

    // Tab goes through the panes as they are read: the left pane top to bottom, then the right one.
    QWidget* const order[] = {MainConfigComboBox, CPCConfigTreeView, MemoComments,       ItemRichEdit,
                              VarSettingsComboBox, ValueListEditor,  TextResult,         FormattingComboBox,
                              ButtonCopyClipboard, ButtonClose};
    // Each widget is linked to the one before it: ten widgets give nine calls, from the list of
    // trees through to the Close button.
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
    CPCConfigTreeView->setFocus(); // the window opens with the tree focused, not the list above it

    statusBar()->setObjectName(QStringLiteral("StatusBar"));
    statusBar()->setSizeGripEnabled(true);
    // The status bar's one panel holds its text until the program changes it: a temporary message
    // would be cleared by the first menu item the mouse passes over. A long text is cut off and
    // never widens the window.
    StatusText = new QLabel(statusBar());
    StatusText->setObjectName(QStringLiteral("StatusText"));
    StatusText->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    statusBar()->addWidget(StatusText, 1);

    // First sizes of the first panes, which keep them on resizes; the second panes get the rest.
    // The variable grid shows ten rows with its header and scroll bar below the list of variable
    // sets (the sample letter fills nine: seven variables and two date fields); the comments pane
    // keeps its 78 pixels above.
    const int gridHeight = ValueListEditor->horizontalHeader()->sizeHint().height()
        + 10 * ValueListEditor->verticalHeader()->defaultSectionSize()
        + ValueListEditor->horizontalScrollBar()->sizeHint().height() + 2 * ValueListEditor->frameWidth();
    // Continuing the example with a 5-pixel handle, a 22-pixel list and 2-pixel spacing, the top
    // right pane gets 78 + 5 + 22 + 2 + 264 = 371 pixels above the letter.
    const int topRight = 78 + acSplitterPanelTopRight->handleWidth() + VarSettingsComboBox->sizeHint().height()
        + vars->layout()->spacing() + gridHeight;
    // The tree pane starts 259 pixels wide, the comments pane 78 high and the item editor 187
    // wide.
    acSplitterPanelMain->SetSplitterPos(259);
    acSplitterRight->SetSplitterPos(topRight);
    acSplitterPanelTopRight->SetSplitterPos(78);
    PanelVars->SetSplitterPos(187);
}

// The context menus' items go through Command like the main menus, so each takes the edits in
// progress first and shows any error raised.
void TMainForm::CreateMenus()
{
    CreateFileMenu();
    CreateEditAndHelpMenus();

    ItemRichEditPopupMenu = new QMenu(this);
    ItemRichEditPopupMenu->setObjectName(QStringLiteral("ItemRichEditPopupMenu"));
    ItemRichEditPopupMenu->addAction(QStringLiteral("&Refresh Text Now"), this, Command(&TMainForm::UpdateButtonClick));

    TextResultPopupMenu = new QMenu(this);
    TextResultPopupMenu->setObjectName(QStringLiteral("TextResultPopupMenu"));
    TextResultPopupMenu->addAction(QStringLiteral("&Copy Selected Text to Clipboard"), this,
                                   Command(&TMainForm::ItemCopySelectedClick));
    TextResultPopupMenu->addSeparator();
    TextResultPopupMenu->addAction(QStringLiteral("Print Text"), this, Command(&TMainForm::ItemPrintTextClick));
}

// The returned function carries the handler; when an edit is refused, the handler does not run,
// and the lists are set back to the session's choices, because a list shows the user's new entry
// before its handler runs.
std::function<void()> TMainForm::Command(void (TMainForm::*handler)())
{
    return [this, handler] {
        ShowingErrors(this, [this, handler] {
            if (TakePendingEdits())
                (this->*handler)();
            else
                ShowListChoices(); // an entry chosen in a list is not taken either
        });
    };
}

void TMainForm::ConnectHandlers()
{
    // The session's notifications are wired before the tree and the widgets, so changes made while
    // connecting already reach the grid, the letter and the comments pane.
    session_->VariableRows().OnChange = [this] { VariableRowsChange(); };
    session_->SetResultTextListener([this](const std::string& text) { ShowResultText(text); });
    session_->Engine().OnCommentsPanel = [this](const std::string& comments, bool visible) {
        ShowCommentsPanel(comments, visible);
    };
    ConnectConfigTree();

    // Typing in the item editor is handled directly, not through Command, since it is itself the
    // edit in progress.
    connect(ItemRichEdit, &QPlainTextEdit::textChanged, this, &TMainForm::ItemRichEditChange);
    connect(ItemRichEdit, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { ItemRichEditPopupMenu->popup(ItemRichEdit->mapToGlobal(at)); });
    connect(TextResult, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { TextResultPopupMenu->popup(TextResult->mapToGlobal(at)); });
    // Timer ticks run their handlers directly, without taking pending edits.
    connect(UpdateTimer, &QTimer::timeout, this, &TMainForm::UpdateTimerTimer);
    connect(ExitTimer, &QTimer::timeout, this, &TMainForm::ExitTimerTimer);
    // The lists answer activated, which only the user's choice raises; FillDataFileCombo and
    // ShowListChoices can then select entries without running any handler.
    connect(FormattingComboBox, &QComboBox::activated, this, Command(&TMainForm::FormattingComboBoxChange));
    connect(MainConfigComboBox, &QComboBox::activated, this, Command(&TMainForm::MainConfigComboBoxChange));
    connect(VarSettingsComboBox, &QComboBox::activated, this, Command(&TMainForm::VarSettingsComboBoxChange));
    connect(ButtonCopyClipboard, &QPushButton::clicked, this, Command(&TMainForm::CopyClipboardButtonClick));
    // The Close button runs OkButtonClick through Command, so what is being typed reaches the
    // letter before the close.
    connect(ButtonClose, &QPushButton::clicked, this, Command(&TMainForm::OkButtonClick));
    connect(acSplitterPanelTopRight, &TSplitterPanel::Resized, this, &TMainForm::acSplitterPanelTopRightResize);
    connect(acSplitterPanelTopRight, &QSplitter::splitterMoved, this,
            &TMainForm::acSplitterPanelTopRightSplitterPosChanged);
}

// The nested close check runs first: a refused close request is ignored and consumed, and nothing
// else sees it.
bool TMainForm::eventFilter(QObject* watched, QEvent* event)
{
    if (RefusesNestedCloseRequest(watched, event)) {
        event->ignore();
        return true;
    }
    // Focus loss and resizes are only observed: the event still passes to the base class, so the
    // editor and the pane handle it as usual.
    if (watched == ItemRichEdit && event->type() == QEvent::FocusOut)
        ItemRichEditExit();
    else if (watched == acSplitterPanel4 && event->type() == QEvent::Resize)
        acSplitterPanel4Resize();
    return QMainWindow::eventFilter(watched, event);
}
