/*
 * Holds the session's settings, options, letter output and command-line handling. The constructor
 * routes every letter the engine builds into resultText_ and then to an optional listener. Stored
 * settings travel through storage_: iniData_ loads the file into it, and two prop savers move
 * values between it and the session and window; saving runs the same way in reverse. Command-line
 * arguments reach the session through SessionCommandLine, which works on its own copies of the two
 * data-file lists and takes fresh copies from the session after every load.
 */
#include "composer/composer_session.h"

#include "composer/command_line.h"
#include "composer/error_notice.h"
#include "composer/result_output.h"
#include "configtree/cpc_nodes.h"
#include "letter_engine/template_engine.h"
#include "options/options_settings.h"
#include "options/user_data_folder_choice.h"
#include "support/config_directory.h"
#include "letter_engine/variable_rows.h"
#include "platform/encoding.h"
#include "platform/file_system.h"
#include "settings_file/settings_prop_entries.h"
#include "settings_file/settings_prop_saver.h"

#include <utility>

// Members start in declaration order, and options_ and rows_ are declared before engine_, so both
// already exist when the engine receives them.
TComposerSession::TComposerSession(const TSessionFolders& folders, TCustomCPCConfigTreeView& tree)
    : folders_(folders)
    , tree_(tree)
    , rows_(std::make_unique<TVariableRows>())
    , engine_(std::make_unique<TTemplateEngine>(tree, *rows_, options_))
{
    // The text is stored before the listener runs, so a listener that reads ResultText sees the
    // new letter.
    engine_->OnResultText = [this](const std::string& text) {
        resultText_ = text;
        if (resultTextListener_)
            resultTextListener_(text);
    };
    iniData_.SetFileName(folders_.ConfigDirectory + "Quillmix.ini");
}

TComposerSession::~TComposerSession() = default;

void TComposerSession::SetResultTextListener(std::function<void(const std::string& text)> listener)
{
    resultTextListener_ = std::move(listener);
}

void TComposerSession::EditItemText(TCPCTreeNode& node, const std::string& text)
{
    node.ContentText = text;
    engine_->CollectTextVariables(text, false);
    itemTextEdited_ = true;
}

// All chosen options are taken first; only a changed user-data folder needs more work. For
// example, choosing the same folder copies the options and returns nullopt.
std::optional<std::string> TComposerSession::ChangeOptions(const TOptions& chosen)
{
    const std::string userDataBefore = options_.CustomUserDataDirectory;
    options_ = chosen;
    if (chosen.CustomUserDataDirectory == userDataBefore)
        return std::nullopt;
    // A relative folder is stored whole, so that is what the settings file must hold.
    const std::string folder = folders_.AbsoluteFolder(chosen.CustomUserDataDirectory);
    // A refused folder restores only the folder field; the other chosen options stay in effect.
    if (!SettingsFileCanHoldFolder(folder)) {
        options_.CustomUserDataDirectory = userDataBefore;
        return UnstorableFolderMessage(folder);
    }
    // The tree and variable set in view stay; the lists come from the new folder.
    ChangeUserDataDirectory(chosen.CustomUserDataDirectory);
    return std::nullopt;
}

void TComposerSession::UpdateResultText()
{
    // The engine reads the ready flag and the formatting mode from its own fields, so both are
    // copied before every build.
    engine_->Ready = ready_;
    engine_->FormattingIndex = formattingIndex_;
    engine_->UpdateResultText();
}

// A folder counts only when it holds both "trees" and "vars". Otherwise the folder in use is named
// instead when it qualifies. When neither qualifies, the option is left as it was.
void TComposerSession::ApplyUserDataDirectory(const std::string& custom)
{
    const auto hasDataFolders = [](const std::string& folder) {
        return platform::IsDirectory(folder + "/trees") && platform::IsDirectory(folder + "/vars");
    };
    // Whole from now on: the lists, the loads and the save dialogs all take it as this one folder.
    const std::string folder = folders_.AbsoluteFolder(custom);
    const std::string previous = folders_.UserDataFolder;
    if (!folder.empty() && hasDataFolders(folder)) {
        folders_.SetUserDataFolder(folder);
        options_.CustomUserDataDirectory = folder;
        // SameFile compares the folders on disk rather than their spellings, so another path to
        // the same folder triggers no cleanup.
        if (!platform::SameFile(folder, previous))
            RemoveInterruptedDataSaves(folders_);
    } else if (!previous.empty() && hasDataFolders(previous)) {
        options_.CustomUserDataDirectory = previous;
    }
}

void TComposerSession::AddSettingsEntries(TrsPropSaver& saver)
{
    // The names are string literals with static storage, so the lambdas may capture the pointers.
    for (const char* name : {"LastNameTree", "LastNameVars"}) {
        saver.Add(TextEntry(
            name,
            [this, name] {
                std::string value;
                GetUserProperty(name, value);
                return value;
            },
            [this, name](const std::string& value) { SetUserProperty(name, value); }));
    }
    // A stored mode the list does not hold selects no entry, as the list itself would.
    saver.Add(IntegerEntry(
        "FormattingComboBox.ItemIndex", [this] { return formattingIndex_; },
        [this](std::int32_t index) { formattingIndex_ = index >= 0 && index < kFormattingModes ? index : -1; }));
}

void TComposerSession::GetUserProperty(const std::string& name, std::string& value) const
{
    // Other names leave `value` untouched.
    if (name == "LastNameTree")
        value = currentTreeName_;
    else if (name == "LastNameVars")
        value = currentVarsName_;
}

void TComposerSession::SetUserProperty(const std::string& name, const std::string& value)
{
    // Other names are ignored.
    if (name == "LastNameTree")
        currentTreeName_ = value;
    else if (name == "LastNameVars")
        currentVarsName_ = value;
}

void TComposerSession::SendLetter(std::FILE* standardOutput, std::FILE* standardError)
{
    // An empty target means no output was asked for.
    if (!outputTarget_.empty())
        WriteResultText(resultText_, outputTarget_, folders_.StartFolder(), standardOutput, standardError);
    // The target is cleared whether or not anything was written, so a second call sends nothing.
    outputTarget_.clear();
}

void TComposerSession::RemoveUnsentLetter()
{
    if (!outputTarget_.empty())
        RemoveUnusedResultFile(outputTarget_, folders_.StartFolder());
    outputTarget_.clear();
}

std::optional<std::string> TComposerSession::LoadStoredSettings(const TWindowLayout& layout)
{
    // The savers below read from storage_, so the file must be loaded into it first.
    const TrsLoadStatus status = iniData_.Load(storage_);
    std::optional<std::string> refusal;
    // std::exchange sets the flag and returns its old value, so the refusal text is produced at
    // most once a run.
    if (iniData_.KeepsFileAside() && !std::exchange(settingsFileRefusalTold_, true))
        refusal = SettingsFileRefusalText(iniData_.FileName(), status);
    MainFormPropSaver(layout).Load();
    OptionsPropSaver(layout).Load();
    // This must follow OptionsPropSaver's load, which sets CustomUserDataDirectory, and must come
    // before the refresh, which lists the folders now in use.
    ApplyUserDataDirectory(options_.CustomUserDataDirectory);
    // The lists select the names that the "LastNameTree" and "LastNameVars" entries just restored.
    RefreshDataFileLists();
    return refusal;
}

std::optional<std::string> TComposerSession::SaveStoredSettings(const TWindowLayout& layout)
{
    // The savers write into storage_, and iniData_ then writes storage_ to the file.
    MainFormPropSaver(layout).Save();
    OptionsPropSaver(layout).Save();
    try {
        iniData_.Save(storage_);
    } catch (const TrsFileCreateError& failure) {
        // Only a failure to create the file is turned into a message; any other exception
        // propagates.
        return std::string(failure.what());
    }
    return std::nullopt;
}

TrsPropSaver TComposerSession::MainFormPropSaver(const TWindowLayout& layout)
{
    TrsPropSaver saver(storage_, "MainForm.rsPropSaver");
    // The window's entries come first, then the session's own.
    layout.addMainFormEntries(saver);
    AddSettingsEntries(saver);
    return saver;
}

TrsPropSaver TComposerSession::OptionsPropSaver(const TWindowLayout& layout)
{
    TrsPropSaver saver(storage_, kOptionsSection);
    AddOptionsEntries(saver, options_, DefaultUserDataFolder(folders_.ConfigDirectory));
    layout.addOptionsFormEntries(saver);
    return saver;
}

namespace {

// Arguments arrive as the bytes the program was given: "-out", "-tree" and "-vars" name files
// in the file system's encoding, while names and values of variables become the program's text.
class SessionCommandLine : public CommandLineTarget {
public:
    // The two function references point at the caller's objects, which outlive this adapter
    // because it lives only inside ProcessCommandLine.
    SessionCommandLine(TComposerSession& session, const std::function<bool()>& mayDropTreeChanges,
                       const std::function<void(std::exception_ptr)>& report, std::FILE* standardError,
                       DataFileListing trees, DataFileListing vars)
        : session_(session)
        , mayDropTreeChanges_(mayDropTreeChanges)
        , report_(report)
        , standardError_(standardError)
        , trees_(std::move(trees))
        , vars_(std::move(vars))
    {
    }

    void SetOutputTarget(const std::string& target) override { session_.SetOutputTarget(target); }

    std::vector<std::string> ListEntries(DataList list) const override { return Listing(list).names; }

    // Only the adapter's copy changes; the session's lists change when ListChanged loads.
    void SelectListEntry(DataList list, int index) override { Listing(list).selectedIndex = index; }

    // A script must be able to tell that its tree or set was not the one loaded.
    void NameNotListed(DataList list, const std::string& name) override
    {
        const bool trees = list == DataList::Trees;
        const DataFileListing& listing = Listing(list);
        const std::string selected = ListedName(listing, listing.selectedIndex);
        const std::string kind = trees ? "configuration tree" : "variable set";
        const std::string& folder = trees ? session_.Folders().TreesFolder : session_.Folders().VarsFolder;
        // For "-tree=Foo" with nothing selected, this prints: Quillmix: -tree=Foo: there is no
        // configuration tree of that name in "<trees folder>"; no configuration tree is loaded.
        WriteErrorNotice(std::string("Quillmix: ") + (trees ? "-tree=" : "-vars=") + name + ": there is no " + kind +
                             " of that name in \"" + folder + "\"; " +
                             (selected.empty() ? "no " + kind + " is loaded" : "\"" + selected + "\" is loaded instead") +
                             ".",
                         standardError_);
    }

    void ListChanged(DataList list) override
    {
        const DataFileListing& listing = Listing(list);
        const std::string name = ListedName(listing, listing.selectedIndex);
        try {
            // A variable set is loaded even for an empty name, which lets the session refresh its
            // lists. An empty tree name is skipped. Because of short-circuit evaluation, the user
            // is asked only when the tree has changes.
            if (list == DataList::VariableSets)
                session_.LoadVariableSettings(name);
            else if (!name.empty() && (!session_.TreeChanged() || mayDropTreeChanges_()))
                session_.LoadConfigTree(name);
        } catch (...) {
            // The error is reported instead of thrown, so the remaining arguments are still
            // applied.
            report_(std::current_exception());
        }
        // Loading rebinds the session's lists, so the copies are taken again and later arguments
        // match against what the folders hold now.
        trees_ = session_.TreeList();
        vars_ = session_.VarsList();
    }

    void SelectFormatting(int index) override { session_.SetFormatting(index); }

    void SetVariable(const std::string& name, const std::string& value) override
    {
        // Arguments come in UTF-8, as the letter leaves.
        session_.Engine().SetVariable(platform::Utf8ToWindows1252(name), platform::Utf8ToWindows1252(value), true);
    }

private:
    DataFileListing& Listing(DataList list) { return list == DataList::Trees ? trees_ : vars_; }
    const DataFileListing& Listing(DataList list) const { return list == DataList::Trees ? trees_ : vars_; }

    TComposerSession& session_;
    const std::function<bool()>& mayDropTreeChanges_;
    const std::function<void(std::exception_ptr)>& report_;
    std::FILE* standardError_;
    DataFileListing trees_;
    DataFileListing vars_;
};

} // namespace

void TComposerSession::ProcessCommandLine(const std::vector<std::string>& arguments,
                                          const std::function<bool()>& mayDropTreeChanges,
                                          const std::function<void(std::exception_ptr)>& report,
                                          std::FILE* standardError)
{
    // The :: prefix calls the free function; unqualified, the name would find this member
    // function.
    SessionCommandLine target(*this, mayDropTreeChanges, report, standardError, treeList_, varsList_);
    ::ProcessCommandLine(arguments, target);
}
