#pragma once
// The main window: pick a tree and a variable set, tick items, edit an item's text in place, fill
// in variables and read the letter. It shows the session (composer/composer_session.h), which holds
// everything the letter is made of and the user could lose, and passes the user's actions to it;
// the questions the session says must be asked are asked here.

#include "composer/close_protocol.h"
#include "composer/session_folders.h"
#include "support/scope_end.h"

#include <QMainWindow>
#include <QPointer>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class QComboBox;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QSystemTrayIcon;
class QTimer;
class TCPCConfigItemNode;
class TCPCConfigTreeView;
class TComposerSession;
class TEditorText;
class TFileCommands;
class TWindowQuestions;
class TOptionsForm;
class TSplitterPanel;
class TUpdateCheckProgress;
class DownloadThreads;
class TTreeNode;
class TValueListEditor;

class TMainForm : public QMainWindow {
    Q_OBJECT
public:
    // The folders come from the process set-up (SetUpSessionFolders); the window makes nothing
    // process-wide.
    explicit TMainForm(const TSessionFolders& folders, QWidget* owner = nullptr);
    ~TMainForm() override;

    // What the window shows and the user can lose.
    TComposerSession& Session() { return *session_; }
    // A larger letter is not laid out in the result view; a line there says so instead.
    static constexpr std::size_t kMaxShownLetterBytes = std::size_t(32) << 20;
    // The view the options dialog's font and colour go to while it is open.
    QPlainTextEdit& ResultView() { return *TextResult; }

    // The options dialog, created right after this window; InitializeOnShow needs it.
    void SetOptionsForm(TOptionsForm* optionsForm);
    TOptionsForm* OptionsForm() const;
    // The program's download threads, which the update check runs its downloads on; without them
    // no check starts.
    void SetDownloadThreads(DownloadThreads& threads);
    // Opens a file, folder or address with the desktop's program (none set: OpenOnDesktop, which
    // says what failed); tests put their own in to see what would be opened.
    void SetShellOpen(std::function<void(const std::string& target)> open) { shellOpen_ = std::move(open); }

    // The start-up sequence with the program's arguments, run once a process before the window is
    // first shown (later calls do nothing), so a restore shows the window as it was left. With the
    // start-up update check, it leaves the check and the steps after it to the event loop.
    void InitializeOnShow(const std::vector<std::string>& arguments);
    // "/minimized" on the command line: the window starts in the notification area, not shown.
    void StartMinimized();
    // The forced end the program is told of from outside (SIGTERM; the end of the desktop session
    // comes the same way): the program ends at once, also while a question is open, and nothing
    // more is written.
    void CloseForced();

    // What the desktop's minimize does where it has a notification area: the window waits there
    // until its icon is double-clicked or its menu's Restore From Tray is chosen.
    void MinimizeToTray();
    bool IsMinimizedToTray() const { return minimizedToTray_; }

    // The forum's web address.
    static constexpr const char* kForumWebPage = "https://forum.quillmix.example/";

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FinishInitializeOnShow();
    void UpdateAll();
    void UpdateResultText();
    void RestoreFromTray();

    // Pane handlers. The item editor always edits the node selected in the tree:
    // CPCConfigTreeViewChange follows the selection, and a tree whose nodes were replaced (a load,
    // a new or deleted tree, the designer's OK or Apply) has none selected, which empties the
    // editor and makes it read-only.
    void CPCConfigTreeViewChange(TTreeNode* node);
    void CPCConfigTreeViewNodeChecked(TCPCConfigItemNode* node);
    void ItemRichEditChange();
    void ItemRichEditExit();
    void UpdateTimerTimer();
    void UpdateButtonClick();
    void ValueListEditorStringsChange();
    void FormattingComboBoxChange();
    void acSplitterPanel4Resize();
    void acSplitterPanelTopRightResize();
    void acSplitterPanelTopRightSplitterPosChanged();
    void acTrayIconMinimize();
    void acTrayIconRestore();

    // Tree and variable-set files. A variable set that cannot be read or written raises
    // DataFileError, which the File menu commands show as the standard error message.
    void ShowStatus(const std::string& text);
    void LoadVariableSettings(const std::string& name);
    // The user chose an entry of a list.
    void MainConfigComboBoxChange();
    void VarSettingsComboBoxChange();

    // Command line and result output.
    void ProcessCommandLine(const std::vector<std::string>& arguments);
    void OkButtonClick();
    void CopyClipboardButtonClick();
    void ItemCopySelectedClick();
    void ItemPrintTextClick() { PrintResultText(); }
    void ItemPrint2Click() { PrintResultText(); }
    void PrintResultText();

    // Update check.
    bool StartUpdateCheck(const std::string& switches);
    void StartUpdateCheckAtStartup();
    // A check is waiting on the network and no other window's loop runs above its wait: a close
    // may go ahead, as the wait ends with the program.
    bool UpdateCheckIsWaiting() const;
    // The running check, if any, ends showing nothing more (the window is closing).
    void EndUpdateCheck();
    void CheckforupdatesItemClick();
    void About2Click();
    void Exit1Click() { close(); }

    // Every command that reads the tree, the grid or the letter takes what is being typed first:
    // the item editor's text (already in its node) reaches the letter now instead of at the
    // refresh timer, and the grid's open cell editor is committed. The window's menus, buttons,
    // lists and the close gate call it before anything else (Command, closeEvent). False when an
    // edit was refused (a key the grid already has): the command stops, and the user is back in
    // the edit, which says why.
    bool TakePendingEdits();
    // A command as a menu item, button or list runs it: the edits in progress are taken, then the
    // handler runs, and an error it raises is shown.
    std::function<void()> Command(void (TMainForm::*handler)());
    void ShowNodeInItemEditor(TTreeNode* node);
    // The questions of the composer, asked with this window's boxes and dialogs.
    TWindowQuestions Questions();
    // Runs one of the File commands (composer/file_commands.h); the lists and the letter show the
    // session afterwards.
    void RunFileCommand(const std::function<void(TFileCommands&)>& command);
    // The window's own entries of the settings file; the session reads and writes it.
    TComposerSession::TWindowLayout WindowLayout();
    void LoadStoredSettings();
    void ExitTimerTimer();
    // Once a close is decided, input to the program's windows changes nothing.
    void TakeNoMoreInput();

    // The menu's commands. The File commands on files are the composer's (RunFileCommand).
    void SaveCurrentConfigTreeClick();
    void SavecurrentVariableSettingsClick();
    void NewConfigTreeClick();
    void DeletecurrentConfigurationTreeClick();
    void DeletecurrentSettingsTreeClick();
    void EditConfigurationTreeClick();
    void PreferencesClick();
    void ExportTreetoXMLItemClick();
    void Contents1Click();
    void VisitForumItemClick();
    void ItemExploreUserFilesClick();
    void About1Click();

    // Refreshes of the grid and the letter asked for while a hold lives run once, when the
    // outermost hold ends, so one load or one command line is one refresh. What is shown then is
    // what refreshing at every change would have left.
    class RefreshHold {
    public:
        explicit RefreshHold(TMainForm& form);
        ~RefreshHold() noexcept(false); // the refresh may throw like any other (see TScopeEnd)
        RefreshHold(const RefreshHold&) = delete;
        RefreshHold& operator=(const RefreshHold&) = delete;

    private:
        TMainForm& form_;
        TScopeEnd end_;
    };
    // Runs the held refreshes now; before anything that lets the user see the window.
    void RunHeldRefreshes();
    void VariableRowsChange();

    void CreateComponents(const TSessionFolders& folders);
    void CreateConfigTree();
    void ConnectConfigTree();
    void DisconnectConfigTree();
    void ShowResultText(const std::string& text);
    // The lists and the status bar show the session's listings as they stand.
    void ShowDataFileLists();
    void ShowCommentsPanel(const std::string& comments, bool visible);
    // The formatting list and the result view's wrapping follow the session's mode.
    void ShowFormatting();
    // The three lists select what is in view, whatever entry the user chose meanwhile.
    void ShowListChoices();
    void CreatePanes();
    // The panes keep the positions set at start-up until the window has the size it was left at.
    void ReleasePanesOnceLaidOut();
    void CreateMenus();
    void CreateFileMenu();
    void CreateEditAndHelpMenus();
    void AddMenuItem(QMenu* menu, const QString& name, const QString& caption, void (TMainForm::*handler)());
    void ShowAboutBox();
    // `what` names the target in the message that says it could not be opened.
    void OpenWithShell(const std::string& target, const std::string& what);
    void CreateTray();
    void ConnectHandlers();
    // True, with a beep and the open window brought to the front, while a modal window or another
    // window with a loop of its own is open: an ordinary close waits until it has ended.
    bool RefuseCloseWhileModal();
    // True for a close request from the desktop (the title bar's close box, Alt+F4, the task bar)
    // that reaches the window while the close gate runs, and is refused: see closeEvent.
    bool RefusesNestedCloseRequest(const QObject* watched, const QEvent* event);
    void ConnectSessionEnd();
    // The Close button pressed while an update check waited: it runs once the check has given way.
    void RunPendingCloseButton();

    // Components, named as their object names.
    TSplitterPanel* acSplitterPanelMain = nullptr;
    QComboBox* MainConfigComboBox = nullptr;
    TCPCConfigTreeView* CPCConfigTreeView = nullptr;
    TSplitterPanel* acSplitterRight = nullptr;
    TSplitterPanel* acSplitterPanelTopRight = nullptr;
    QWidget* PanelComments = nullptr;
    QPlainTextEdit* MemoComments = nullptr;
    TSplitterPanel* PanelVars = nullptr;
    QPlainTextEdit* ItemRichEdit = nullptr;
    QComboBox* VarSettingsComboBox = nullptr;
    TValueListEditor* ValueListEditor = nullptr;
    QWidget* acSplitterPanel4 = nullptr;
    QPlainTextEdit* TextResult = nullptr;
    QComboBox* FormattingComboBox = nullptr;
    QPushButton* ButtonCopyClipboard = nullptr;
    QPushButton* ButtonClose = nullptr;
    QLabel* StatusText = nullptr; // the status bar's panel
    QMenu* ItemRichEditPopupMenu = nullptr;
    QMenu* TextResultPopupMenu = nullptr;
    QMenu* SysTrayPopupMenu = nullptr;
    QSystemTrayIcon* acTrayIcon = nullptr;
    QTimer* ExitTimer = nullptr;
    QTimer* UpdateTimer = nullptr;

    // Window state.
    QPointer<QWidget> previousForegroundWindow_;
    std::int32_t commentsSplitterDistance_ = 0;
    bool panesLaidOut_ = false;
    bool minimizedToTray_ = false;
    bool started_ = false;
    bool closeButtonPending_ = false;
    // How the close request that runs was asked for: the Close button sends the letter.
    TCloseProtocol::TRequest closeRequest_ = TCloseProtocol::TRequest::Other;
    int refreshHolds_ = 0;
    bool gridRefreshHeld_ = false;
    bool resultRefreshHeld_ = false;
    // The options dialog goes first at the end (main() creates it after this window); the pointer
    // forgets it then.
    QPointer<TOptionsForm> optionsForm_;
    TUpdateCheckProgress* updateCheck_ = nullptr; // while a check runs
    DownloadThreads* downloadThreads_ = nullptr;  // runs the update check's downloads
    std::function<void(const std::string& target)> shellOpen_;
    std::unique_ptr<TEditorText> itemEditorText_;
    std::unique_ptr<TComposerSession> session_;
    std::unique_ptr<TCloseProtocol> closing_;
};
