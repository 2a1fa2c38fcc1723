#pragma once
// The tree designer: a modal dialog that edits a copy of a configuration tree (groups, check-box
// and radio items, their captions, texts, images and checks) and the tree's comments, and writes
// both back into the caller's tree on OK or Apply once the sibling keys are valid.

#include <QDialog>

#include <functional>
#include <memory>
#include <string>

class TCPCConfigTreeView;
class TCPCTreeNode;
class TEditorText;
class TSpellCheckEdit;
class TTreeNode;
class QAction;
class QCheckBox;
class QComboBox;
class QFileDialog;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QSplitter;
class QTabWidget;
class QToolBar;
class QToolButton;

// Opens the designer modally on `tree`. `caption` (Windows-1252) titles the dialog; when it is
// empty the title is "Editing <tree's object name>.Items". `helpText` (Windows-1252) is shown below
// the editors. True when OK or Apply stored the edited tree at least once, also when the dialog was
// closed with Cancel afterwards. `onStored` runs after each store, while the dialog may stay open.
//
// `mayWriteItems`, when given, decides whether an item file may be written (it asks or says why
// not, over the window it is given); without it the save dialog asks before it replaces a file.
// `itemsWritten` is told each item file written.
using TItemFileWriteCheck = std::function<bool(QWidget* parent, const std::string& path)>;
bool ShowConfigTreeViewDesigner(TCPCConfigTreeView& tree, const std::string& caption, const std::string& helpText,
                                std::function<void()> onStored = {}, TItemFileWriteCheck mayWriteItems = {},
                                std::function<void(const std::string& path)> itemsWritten = {});

class TCPCConfigTreeDesigner : public QDialog {
    Q_OBJECT
public:
    TCPCConfigTreeDesigner(TCPCConfigTreeView& editedTree, const std::string& caption, const std::string& helpText,
                           QWidget* parent = nullptr);
    ~TCPCConfigTreeDesigner() override;

    // Checks (and with ctoAutoUniqueKeys repairs) the keys, then copies the edited tree into
    // EditedTree. False when the user chose to fix an invalid key first.
    bool StoreData();
    // Fills the editors from `node` (none: they keep their text and are disabled).
    void TVChange(TTreeNode* node);
    void SwitchToolBarCaptions(bool show);
    bool ToolBarCaptionsShown() const { return captionsShown_; }

    TCPCConfigTreeView* EditedTree;
    TItemFileWriteCheck MayWriteItems;
    std::function<void(const std::string& path)> ItemsWritten;
    bool DataStored = false;
    // Told after each store into EditedTree (OK and Apply).
    std::function<void()> OnStored;
    bool Updating = false;

    // Components, named as their objects.
    QToolBar* Toolbar;
    QMenu* TBPopupMenu;
    QSplitter* Splitter_Top;
    QSplitter* Splitter_MainHoriz;
    TCPCConfigTreeView* TV;
    QMenu* TVPopupMenu;
    QLabel* LblCaption;
    QLineEdit* ECCaption;
    QCheckBox* CBChecked;
    QLabel* LblImageIndex;
    QComboBox* CBImageIndex;
    QTabWidget* PageControl1;
    TSpellCheckEdit* NodeContentsTextRichEdit;
    QLabel* LblKeyName;
    QLineEdit* ECKeyName;
    QLineEdit* ECHelpContext;
    QLineEdit* ECTag;
    QLabel* DesignerHelpLabel;
    QPlainTextEdit* MemoComments;
    QPushButton* Button1; // OK
    QPushButton* Button2; // Cancel
    QPushButton* Button3; // Apply
    QFileDialog* OpenDialog;
    QFileDialog* SaveDialog;

    QAction* actNewGroup;
    QAction* actNewCheckItem;
    QAction* actNewRadioItem;
    QAction* actMoveItemUp;
    QAction* actMoveItemDown;
    QAction* actRemoveItem;
    QAction* actSwitchTBCaptions;
    QAction* actLoadFromFile;
    QAction* actSaveToFile;
    QAction* actIgnoreClicks;
    // The item-file entries of the tool bar and the tree's menu, enabled only with
    // ctoEnableSaveLoadInEdit while the actions (and Ctrl+O, Ctrl+S) always work.
    QAction* Loaditems1;
    QAction* SaveItems1;
    QToolButton* ToolButton10;
    QToolButton* ToolButton11;
    QToolButton* ToolButtonSpellOptions;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateActions();
    void CreateToolBar();
    QWidget* CreateContentPanel();
    QWidget* CreateCommentsPanel();
    QWidget* CreateButtonsPanel();
    void ConnectEditors();

    void FormShow();
    void FillImageIndexCombo();
    void EnablePropertyControls(bool hasNode, bool isGroup);
    void UpdateExtraOptions();
    void UpdateActions();
    TCPCTreeNode* SelectedNode() const;
    void FollowCaptionWithKey(const TCPCTreeNode& node);

    void actNewGroupExecute();
    void actNewItemExecute(bool radio);
    void actRemoveItemExecute();
    void actLoadFromFileExecute();
    void actSaveToFileExecute();
    void ECCaptionChange();
    void NodeContentsTextRichEditChange();
    void ECKeyNameChange();
    void ECNumberChange(QLineEdit* edit);
    void CBImageIndexChange();
    void CBCheckedClick();
    void Splitter_TopMoved();

    bool captionsShown_ = false;
    std::unique_ptr<TEditorText> contentText_;
    std::unique_ptr<TEditorText> commentsText_;
};
