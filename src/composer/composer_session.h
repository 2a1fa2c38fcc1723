#pragma once
// The composer's session: what the letter is made of and what the user can lose. It owns the
// folders, the variable rows, the engine, the options, the current tree and variable-set names,
// the modified marks, the formatting mode, the output target and the settings file, and it keeps
// the rules of loading, saving and deleting. It asks nothing: where the user must be asked, it
// says so (TreeChanged, CheckWrite, CheckDelete, ...), and the commands that ask are
// composer/file_commands.h and composer/close_protocol.h; the file rules every writing command
// keeps are composer/file_rules.h.
//
// The tree it composes from is the one the window shows (the tree control is its own model); it
// is handed in and must outlive the session. Nothing here refreshes a view: after a change the
// window rebuilds the letter (UpdateResultText) once, however many changes made it up.

#include "composer/data_files.h"
#include "composer/file_rules.h"
#include "composer/loaded_file.h"
#include "composer/session_folders.h"
#include "composer/user_questions.h"
#include "options/options.h"
#include "settings_file/settings_ini_data.h"
#include "settings_file/settings_prop_saver.h"

#include <cstdio>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class TCPCTreeNode;
class TCustomCPCConfigTreeView;
class TTemplateEngine;
class TVariableRows;

class TComposerSession {
public:
    TComposerSession(const TSessionFolders& folders, TCustomCPCConfigTreeView& tree);
    ~TComposerSession();
    TComposerSession(const TComposerSession&) = delete;
    TComposerSession& operator=(const TComposerSession&) = delete;

    // What the letter is made of.
    TCustomCPCConfigTreeView& ConfigTree() { return tree_; }
    TVariableRows& VariableRows() { return *rows_; }
    TTemplateEngine& Engine() { return *engine_; }
    // The options and the formatting mode; the engine reads them at every refresh.
    const TOptions& Options() const { return options_; }
    // The options the user chose in the options dialog. A user-data folder that the settings file
    // cannot hold is refused, and the text says why (the folder in use stays); another folder is
    // taken as ChangeUserDataDirectory takes it.
    [[nodiscard]] std::optional<std::string> ChangeOptions(const TOptions& chosen);
    int FormattingIndex() const { return formattingIndex_; }
    void SetFormatting(int index) { formattingIndex_ = index; }
    // False until the start-up sequence has done its work (FinishStartUp); no letter is built before.
    bool Ready() const { return ready_; }
    void FinishStartUp() { ready_ = true; }
    // Builds the letter; the engine hands it to the listener.
    void UpdateResultText();
    // The letter as the engine built it last (CR LF line ends), byte for byte.
    const std::string& ResultText() const { return resultText_; }
    // Told every new letter: the window that shows it; nullptr for none.
    void SetResultTextListener(std::function<void(const std::string& text)> listener);

    // Folders and data files.
    const TSessionFolders& Folders() const { return folders_; }
    // Makes `custom` the user-data folder when it holds "trees" and "vars"; else keeps the folder
    // in use. Either way the option then names the folder in use, whole (a relative `custom` is
    // taken against the folder the program was started from). Neither loads nor lists.
    void ApplyUserDataDirectory(const std::string& custom);
    // The same for a folder chosen in the options, and the lists follow. When another folder is
    // now in use, the tree and variable set in view stay, but as files of no name: no command
    // takes them for files of the new folder.
    void ChangeUserDataDirectory(const std::string& custom);
    // The two lists as the files in the folders give them. They select the files of the tree and
    // the variable set in view, or nothing; before the start-up has shown any, the names from the
    // settings file, or else the first entries, which it then loads.
    const DataFileListing& TreeList() const { return treeList_; }
    const DataFileListing& VarsList() const { return varsList_; }
    void RefreshDataFileLists();
    // The entries the lists select.
    std::string SelectedTree() const { return ListedName(treeList_, treeList_.selectedIndex); }
    std::string SelectedVars() const { return ListedName(varsList_, varsList_.selectedIndex); }

    // The names of the tree and variable set in view: their files' names, "new" when they have
    // none. Before the start-up they are the names the settings file gives (SetUserProperty).
    const std::string& CurrentTreeName() const { return currentTreeName_; }
    const std::string& CurrentVarsName() const { return currentVarsName_; }
    // The tree was changed in the designer, or an item's text in the item editor, since it was
    // last loaded, saved or deliberately dropped.
    bool TreeChanged() const { return treeModified_ || itemTextEdited_; }
    // The designer stored its tree into the one in view.
    void MarkTreeChanged() { treeModified_ = true; }
    // The item editor changed the text of `node`: it holds `text` now, and the grid gains a row for
    // each field the text names that it lacks.
    void EditItemText(TCPCTreeNode& node, const std::string& text);
    // True while a tree file is being read.
    bool Loading() const { return loading_; }

    // The files the tree and the variable set in view were loaded from or last saved to; "" when
    // they have none.
    const std::string& TreeFile() const { return treeFile_.Path(); }
    const std::string& VarsFile() const { return varsFile_.Path(); }
    // Loads the tree `name` of the trees folder, dropping the tree in view (the caller asked about
    // its changes first). False, with nothing changed, for the name "". A file that is gone, cannot
    // be opened or holds no whole tree raises EFilerError naming it and the reason; what is shown
    // stays, and the lists show what the folders hold now.
    bool LoadConfigTree(const std::string& name);
    // Loads the variable set `name` ("" loads nothing); a set that cannot be read raises
    // DataFileError, leaves the rows as they were and refreshes the lists, as above.
    void LoadVariableSettings(const std::string& name);

    // What a save dialog offers for `file`: the folder is made again when it went away, and the
    // name proposed is the file name of the tree or set in view, so that the name as offered is
    // that file.
    TSaveOffer SaveOffer(TUserFile file);
    // What must be asked before `path` is written as that file, or why it may not be. A tree or a
    // set chosen as NAME.dat in its folder is the file the list opens as NAME, whatever the
    // letter case of the extension (ChosenDataFile); the questions name that file.
    TWriteCheck CheckWrite(TUserFile file, const std::string& path) const;
    // Writes the tree, the variable set or the XML export as `path`, taken as CheckWrite takes it
    // (the tree and the set then go by that file). Throws, writing nothing, when the rules refuse
    // it (the questions are the caller's) or the file cannot be written (saying the system's
    // reason); the tree then still counts as changed.
    void Write(TUserFile file, const std::string& path);
    // The program wrote `path` by other means (the designer's Save Items): when the tree or set in
    // view goes by that file, it goes by the file as it is now, so that no later save takes this
    // write for another program's.
    void WroteFile(const std::string& path);
    // An empty tree of no file; the marks stay as they were.
    void NewConfigTree();
    // Why the tree or set in view cannot be deleted (it has no file), or else what must be asked
    // first: whether to delete a file that another program has written since it was opened here.
    TWriteCheck CheckDelete(TUserFile file) const;
    // Deletes the tree file `path` by moving it to a backup, and shows the first tree left (an
    // empty one when none is): the list and the view always name the same tree. The changes of the
    // tree in view are dropped: the caller asked about them before anything was deleted. When no
    // backup can be made nothing changes, and the result says why.
    [[nodiscard]] std::optional<std::string> DeleteConfigTree(const std::string& path);
    // The same for a variable set; a set that cannot be read raises DataFileError.
    [[nodiscard]] std::optional<std::string> DeleteVariableSettings(const std::string& path);

    // The settings file. The window hands over its own entries: the layout of its section
    // (splitter positions, placement) and the options dialog's placement.
    struct TWindowLayout {
        std::function<void(TrsPropSaver& mainForm)> addMainFormEntries;
        std::function<void(TrsPropSaver& optionsForm)> addOptionsFormEntries;
    };
    // Reads the file and applies what it holds (a missing or unreadable file leaves every value),
    // then the custom user-data folder, and lists the folders. A file that could not be read is
    // said once a run: the text to tell, else nullopt.
    [[nodiscard]] std::optional<std::string> LoadStoredSettings(const TWindowLayout& layout);
    // Writes the file; nullopt, or why it could not be written (the old file then stays as it was).
    [[nodiscard]] std::optional<std::string> SaveStoredSettings(const TWindowLayout& layout);
    // The session's own entries of the main window's section: the current names ("LastNameTree",
    // "LastNameVars") and the formatting mode.
    void AddSettingsEntries(TrsPropSaver& saver);
    void GetUserProperty(const std::string& name, std::string& value) const;
    void SetUserProperty(const std::string& name, const std::string& value);

    // The command line and the output. The output target is "" (none), "stdout" or a file; a
    // relative file lies in the folder the program was started from. The letter leaves through it
    // once, when the window closes through its Close button (SendLetter).
    const std::string& OutputTarget() const { return outputTarget_; }
    void SetOutputTarget(std::string target) { outputTarget_ = std::move(target); }
    // Applies the arguments in order. A changed tree is replaced by "-tree" only when
    // `mayDropTreeChanges` says so (it asks the user); an error of one argument (a tree or variable
    // set that cannot be read) goes to `report`, and the arguments after it still count. A "-tree"
    // or "-vars" name that is not listed is said in one line on `standardError`.
    void ProcessCommandLine(const std::vector<std::string>& arguments, const std::function<bool()>& mayDropTreeChanges,
                            const std::function<void(std::exception_ptr)>& report, std::FILE* standardError);
    // The output target is used up as a close goes ahead (composer/close_protocol.h): through the
    // Close button the letter as it stands now leaves through it; any other close removes an output
    // file the letter never reached, so a caller that finds none knows the letter was not taken.
    void SendLetter(std::FILE* standardOutput, std::FILE* standardError);
    void RemoveUnsentLetter();

private:
    // The settings file's sections: the window's entries and the session's own.
    TrsPropSaver MainFormPropSaver(const TWindowLayout& layout);
    TrsPropSaver OptionsPropSaver(const TWindowLayout& layout);

    TOptions options_;
    int formattingIndex_ = 0; // fiFlowWrap
    bool ready_ = false;
    std::function<void(const std::string& text)> resultTextListener_;
    std::string currentTreeName_;
    std::string currentVarsName_;
    bool treeModified_ = false;
    bool itemTextEdited_ = false;
    bool loading_ = false;
    std::string outputTarget_;

    TrsStorage storage_;
    TrsIniData iniData_;
    // A settings file that was not read is said once a run.
    bool settingsFileRefusalTold_ = false;

    TSessionFolders folders_;
    TCustomCPCConfigTreeView& tree_;
    std::unique_ptr<TVariableRows> rows_;
    std::unique_ptr<TTemplateEngine> engine_;
    DataFileListing treeList_;
    DataFileListing varsList_;
    TWriteRule WriteRule(TUserFile file) const;
    // The file a command writes when the user chose `chosen`.
    std::string FileToWrite(TUserFile file, const std::string& chosen) const;
    // The tree or set in view goes by the file now.
    void Bind(TUserFile file, const TLoadedFile& loaded);
    // Nothing was read for the tree or set in view: it stays, and the lists show what the folders
    // hold now (at the start, when nothing was shown yet, it goes by no name).
    void NothingRead(TUserFile file);

    // The files of the tree and the variable set in view, as they were loaded or saved.
    TLoadedFile treeFile_;
    TLoadedFile varsFile_;
    // Set once the tree (the set) in view was chosen: loaded, saved, made new, or of no file.
    // Before, the lists offer the stored names or else their first entries for the start-up.
    bool treeChosen_ = false;
    bool varsChosen_ = false;
    std::string resultText_;
};
