#pragma once
// The main window: pick a tree and a variable set, tick items, edit an item's text in place, fill
// in variables and read the letter. It owns the data folders, the start-up sequence and the close
// protocol; the letter itself is built by the template engine it owns.

#include "composer/loaded_file.h"
#include "options/options.h"
#include "settings_file/settings_ini_data.h"
#include "support/scope_end.h"

#include <QMainWindow>
#include <QPointer>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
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
class TCustomCPCConfigTreeView;
class TEditorText;
class TOptionsForm;
class TSplitterPanel;
class TUpdateCheckProgress;
class TTemplateEngine;
class DownloadThreads;
class TTreeNode;
class TValueListEditor;
class TVariableRows;

class TMainForm : public QMainWindow {
    Q_OBJECT
public:
    // programFolder "" takes the folder of the program's own file; tests pass a folder of their own.
    explicit TMainForm(QWidget* owner = nullptr, const std::string& programFolder = "");
    ~TMainForm() override;

    // The program's options: the engine reads them, the options dialog edits them and the
    // settings file keeps them.
    TOptions Options;
    // A larger letter is not laid out in the result view; a line there says so instead.
    static constexpr std::size_t kMaxShownLetterBytes = std::size_t(32) << 20;

    // The options dialog, created right after this window; InitializeOnShow needs it.
    void SetOptionsForm(TOptionsForm* optionsForm);
    TOptionsForm* OptionsForm() const;
    // The program's download threads, which the update check runs its downloads on; without them
    // no check starts.
    void SetDownloadThreads(DownloadThreads& threads);

    // Start-up and common refresh. With the start-up update check, InitializeOnShow leaves the
    // check and the steps after it (FinishInitializeOnShow) to the event loop.
    void InitializeOnShow();
    void FinishInitializeOnShow();
    void ApplyUserDataDirectory(const std::string& custom);
    void UpdateAll();
    void UpdateResultText();

    // Close protocol and window messages. Dispatch answers WM_CLOSE, WM_USER, WM_QUERYENDSESSION
    // and WM_ENDSESSION by number and returns the message result.
    void FormCloseQuery(bool& canClose);
    void PrepareExit();
    void FormClose() {}
    void ExitTimerTimer();
    void Exit1Click() { close(); }
    std::intptr_t Dispatch(unsigned message, std::uintptr_t wParam, std::intptr_t lParam);

    // Minimizing to the notification area.
    bool IsMinimizedToTray() const { return MinimizedToTray; }
    void MinimizeToTray();
    void RestoreFromTray();
    // "/minimized" on the command line: the window starts in the notification area, not shown.
    void StartMinimized();

    // Pane handlers.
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
    void RefreshDataFileLists();
    void ShowStatus(const std::string& text);
    bool LoadConfigTree(const std::string& name);
    bool LoadVariableSettings(const std::string& name);
    void MainConfigComboBoxChange();
    void VarSettingsComboBoxChange();
    // Asks whether to save a changed tree; false = stop. A save that fails is reported with its
    // reason; on the way out (`exiting`) the user may then still quit without saving, which is true.
    bool ConfirmSaveConfigTree(bool exiting = false);
    void SaveCurrentConfigTreeClick();
    void SavecurrentVariableSettingsClick();
    void NewConfigTreeClick();
    void DeletecurrentConfigurationTreeClick();
    void DeletecurrentSettingsTreeClick();
    // The current names as the settings file keeps them: "LastNameTree" and "LastNameVars"; any
    // other name leaves the value alone.
    void rsPropSaverGetUserProperty(const std::string& name, std::string& value) const;
    void rsPropSaverSetUserProperty(const std::string& name, const std::string& value);

    // Settings file and saved window state. SaveStoredSettings is false only when the user chose to
    // stay at the save question; a settings file that cannot be written is reported and the exit
    // goes on.
    void SetSettingsFileName();
    void LoadStoredSettings();
    bool SaveStoredSettings();
    TrsStorage rsStorage;
    TrsIniData rsIniData;
    // A settings file that was not read is reported once a run, at the first start-up sequence
    // that meets it.
    bool SettingsFileRefusalShown = false;

    // Command line and result output. ProcessCommandLine() takes the program's arguments.
    void ProcessCommandLine();
    void ProcessCommandLine(const std::vector<std::string>& arguments);
    void OkButtonClick();
    void WriteResultText(const std::string& target);
    void CopyClipboardButtonClick();
    void ItemCopySelectedClick();
    void ItemPrintTextClick() { PrintResultText(); }
    void ItemPrint2Click() { PrintResultText(); }
    void PrintResultText();

    // Update check and menu commands reached from the tray menu.
    void WriteUpdaterRedirectFile();
    bool StartUpdateCheck(const std::string& switches);
    void StartUpdateCheckAtStartup();
    // A check is waiting on the network and no other window's loop runs above its wait: a close
    // may go ahead, as the wait ends with the program.
    bool UpdateCheckIsWaiting() const;
    // The running check, if any, ends showing nothing more (the window is closing).
    void EndUpdateCheck();
    void CheckforupdatesItemClick();
    void About2Click();

    // Main menu commands. The XML export writes the current tree; false when the file could not be
    // written.
    void EditConfigurationTreeClick();
    void PreferencesClick();
    void ExportTreetoXMLItemClick();
    bool BuildTreeXmlDocument(const std::string& path);
    void Contents1Click();
    void VisitForumItemClick();
    void ItemExploreUserFilesClick();
    void About1Click();
    // The forum's web address.
    std::string ForumWebPage = "https://forum.quillmix.example/";
    // Opens a file, folder or address with the desktop's program (none set: OpenOnDesktop, which
    // says what failed); tests put their own in to see what would be opened.
    std::function<void(const std::string& target)> ShellOpen;

    TCustomCPCConfigTreeView& ConfigTree();
    // The letter as the engine built it last (CR LF line ends): what the output, the clipboard
    // copy and the Close button take, byte for byte, whatever the result view can show.
    const std::string& ResultText() const { return resultText_; }
    TVariableRows& VariableRows() { return *variableRows_; }
    TTemplateEngine& Engine() { return *engine_; }

    // Window state, in the order the rest of the program reads it.
    QPointer<QWidget> PreviousForegroundWindow;
    std::int32_t CommentsSplitterDistance = 0;
    bool Ready = false;
    bool TreeModified = false;
    bool ItemTextEdited = false;
    bool Loading = false;
    bool MayClose = false;
    bool SessionEnding = false;
    std::string CurrentTreeName;
    std::string CurrentVarsName;
    std::string ProgramFolder;
    // Where the sample data and the update information file came with the program: the program
    // folder, or the installed share folder (support/shipped_data.h).
    std::string DataFolder;
    std::string ConfigDirectory;
    std::string UserDataFolder;
    std::string TreesFolder;
    std::string VarsFolder;
    bool PortableMode = false;
    std::string OutputTarget;
    std::int32_t RememberedTreeIndex = 0;
    std::int32_t RememberedVarsIndex = 0;
    std::int32_t RememberedFormattingIndex = 0;
    bool MinimizedToTray = false;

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
    QLabel* StatusBarPanel = nullptr;
    QMenu* ItemRichEditPopupMenu = nullptr;
    QMenu* TextResultPopupMenu = nullptr;
    QMenu* SysTrayPopupMenu = nullptr;
    QSystemTrayIcon* acTrayIcon = nullptr;
    QTimer* ExitTimer = nullptr;
    QTimer* UpdateTimer = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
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

    void ResolveFolders(const std::string& programFolder);
    void CreateComponents();
    void CreateConfigTree();
    void ConnectConfigTree();
    void DisconnectConfigTree();
    void ShowResultText(const std::string& text);
    void ShowCommentsPanel(const std::string& comments, bool visible);
    void CreatePanes();
    void CreateMenus();
    void CreateFileMenu();
    void CreateEditAndHelpMenus();
    void ShowAboutBox();
    // `what` names the target in the message that says it could not be opened.
    void OpenWithShell(const std::string& target, const std::string& what);
    void CreateTray();
    void ConnectHandlers();
    void WMClose(std::uintptr_t wParam, std::intptr_t lParam);
    void WMUserCommand(std::uintptr_t wParam, std::intptr_t lParam);
    void CloseForced();
    void EndSession();
    // True, with a beep and the open window brought to the front, while a modal window or another
    // window with a loop of its own is open: an ordinary close waits until it has ended.
    bool RefuseCloseWhileModal();
    // True for a close request from the desktop (the title bar's close box, Alt+F4, the task bar)
    // that reaches the window while the close gate runs, and is refused: see closeEvent.
    bool RefusesNestedCloseRequest(const QObject* watched, const QEvent* event);
    void ConnectSessionEnd();
    // False when the file at `path` was changed by another program since it was loaded, and the
    // user keeps that version.
    bool MayOverwrite(const TLoadedFile& loaded, const std::string& path);
    enum class TTreeSave { Saved, Cancelled, Failed };
    // The save dialog and the write; `error` says why a write failed.
    TTreeSave SaveConfigTreeAs(std::string& error);
    static std::string TreeSaveFailureText(const std::string& error);
    void ShowTreeSaveFailure(const std::string& error);
    // The Close button pressed while an update check waited: it runs once the check has given way.
    void RunPendingCloseButton();

    bool InCloseGate = false; // while closeEvent asks FormCloseQuery
    bool closeButtonPending_ = false;
    int refreshHolds_ = 0;
    bool gridRefreshHeld_ = false;
    bool resultRefreshHeld_ = false;
    // The options dialog goes first at the end (main() creates it after this window); the pointer
    // forgets it then.
    QPointer<TOptionsForm> optionsForm_;
    TUpdateCheckProgress* updateCheck_ = nullptr; // while a check runs
    std::unique_ptr<TVariableRows> variableRows_;
    std::unique_ptr<TTemplateEngine> engine_;
    DownloadThreads* downloadThreads_ = nullptr; // runs the update check's downloads
    std::unique_ptr<TEditorText> itemEditorText_;
    std::string resultText_;
    // The files of the tree and the variable set in view, as they were loaded or saved.
    TLoadedFile treeFile_;
    TLoadedFile varsFile_;
};
