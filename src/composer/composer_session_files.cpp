// The session's trees, variable sets and exports as files: listing, loading, saving, deleting,
// each under the file rules.

#include "composer/composer_session.h"

#include "composer/xml_export.h"
#include "configtree/custom_config_tree_view.h"
#include "configtree/streams.h"
#include "letter_engine/template_engine.h"
#include "letter_engine/variable_rows.h"
#include "platform/file_system.h"
#include "platform/file_writer.h"
#include "platform/special_folders.h"
#include "support/directory_helpers.h"

#include <stdexcept>
#include <utility>

namespace {

constexpr char kNoName[] = "new";

// The list selects the file in view when it lists it (by that file, not by its name alone: a list
// of another folder may hold the same name); before anything was chosen, the stored name or else
// the first entry. Otherwise the data in view has no file of the list, and goes by no name.
void SelectShown(DataFileListing& listing, const std::string& folder, std::string& name, TLoadedFile& file,
                 bool chosen)
{
    const std::string selected = ListedName(listing, listing.selectedIndex);
    if (!chosen) {
        name = selected.empty() ? kNoName : selected;
        return;
    }
    if (!file.Path().empty() && selected == name && file.Is(DataFilePath(folder, name)))
        return;
    listing.selectedIndex = -1;
    name = kNoName;
    file.Forget();
}

// Where a save dialog opens: its folder, made again when it went away while the program ran, else
// the documents folder. A folder that is missing would open the dialog in the working directory.
std::string SaveDialogFolder(const std::string& folder)
{
    for (const std::string& candidate : {folder, platform::SpecialFolderPath(platform::CSIDL_PERSONAL)}) {
        if (!candidate.empty() && (platform::IsDirectory(candidate) || ZB_ForceDirectories(candidate)))
            return candidate;
    }
    return platform::SpecialFolderPath(platform::CSIDL_PROFILE);
}

std::string FileNameOnly(const std::string& name) { return name.substr(name.find_last_of('/') + 1); }

// The file and the system's reason, as the tree and set writers say them.
std::string FileWriteFailureText(const std::string& path, const platform::FileWriteResult& written)
{
    const bool opened = written.failure == platform::FileWriteResult::Failure::Write;
    return std::string(opened ? "Cannot write file \"" : "Cannot create file \"") + path + "\". " +
           platform::FileWriteErrorText(written);
}

} // namespace

void TComposerSession::RefreshDataFileLists()
{
    treeList_ = ListDataFiles(folders_.TreesFolder, currentTreeName_);
    varsList_ = ListDataFiles(folders_.VarsFolder, currentVarsName_);
    SelectShown(treeList_, folders_.TreesFolder, currentTreeName_, treeFile_, treeChosen_);
    SelectShown(varsList_, folders_.VarsFolder, currentVarsName_, varsFile_, varsChosen_);
}

void TComposerSession::ChangeUserDataDirectory(const std::string& custom)
{
    const std::string before = folders_.UserDataFolder;
    ApplyUserDataDirectory(custom);
    if (!platform::SameFile(before, folders_.UserDataFolder)) {
        treeFile_.Forget();
        varsFile_.Forget();
        treeChosen_ = varsChosen_ = true;
    }
    RefreshDataFileLists();
}

bool TComposerSession::LoadConfigTree(const std::string& name)
{
    if (name.empty()) {
        NothingRead(TUserFile::Tree);
        return false;
    }
    const std::string path = DataFilePath(folders_.TreesFolder, name);
    TLoadedFile loaded;
    loaded.Remember(path); // before reading: a write meanwhile counts as a change
    loading_ = true;
    try {
        tree_.LoadFromFile(path); // all or nothing; a file gone since the list was made says so
    } catch (...) {
        loading_ = false;
        NothingRead(TUserFile::Tree);
        throw;
    }
    loading_ = false;
    treeModified_ = false;
    itemTextEdited_ = false;
    Bind(TUserFile::Tree, loaded);
    // The tree's fields join the grid, keeping the values there.
    engine_->CollectTreeVariables(false);
    return true;
}

void TComposerSession::LoadVariableSettings(const std::string& name)
{
    if (name.empty()) {
        NothingRead(TUserFile::VariableSet);
        return;
    }
    const std::string path = DataFilePath(folders_.VarsFolder, name);
    TLoadedFile loaded;
    loaded.Remember(path);
    try {
        rows_->SetRows(LoadVariableSetFile(path));
    } catch (...) {
        NothingRead(TUserFile::VariableSet);
        throw;
    }
    Bind(TUserFile::VariableSet, loaded);
    engine_->CollectTreeVariables(false);
}

void TComposerSession::NothingRead(TUserFile file)
{
    (file == TUserFile::Tree ? treeChosen_ : varsChosen_) = true;
    RefreshDataFileLists(); // a file chosen in a list and gone meanwhile is no longer offered
}

void TComposerSession::Bind(TUserFile file, const TLoadedFile& loaded)
{
    const bool tree = file == TUserFile::Tree;
    (tree ? treeFile_ : varsFile_) = loaded;
    (tree ? treeChosen_ : varsChosen_) = true;
    (tree ? currentTreeName_ : currentVarsName_) = DataFileName(loaded.Path()); // named as the list names it
    RefreshDataFileLists();
}

TSaveOffer TComposerSession::SaveOffer(TUserFile file)
{
    switch (file) {
    case TUserFile::Tree:
    case TUserFile::VariableSet: {
        const bool tree = file == TUserFile::Tree;
        const std::string& folder = tree ? folders_.TreesFolder : folders_.VarsFolder;
        // The file's own name: the dialog adds no extension to "v1.2" or ".hidden", and "Up.DAT"
        // stays the file it is.
        const std::string& shown = tree ? TreeFile() : VarsFile();
        const std::string& name = shown.empty() ? (tree ? currentTreeName_ : currentVarsName_) : shown;
        return {std::string(tree ? "Save Current Configuration Tree" : "Save Current Variable Settings") +
                    " (MUST BE IN " + folder + ")..",
                SaveDialogFolder(folder), FileNameOnly(name), "Data Files (*.dat);;All Files (*)", "dat"};
    }
    case TUserFile::Export:
        return {"Export Current Tree as XML File..", SaveDialogFolder(folders_.TreesFolder),
                FileNameOnly(currentTreeName_) + ".xml", "XML Files (*.xml);;All Files (*)", "xml"};
    case TUserFile::Items:
        break;
    }
    throw std::logic_error("item files are chosen in the tree designer");
}

TWriteRule TComposerSession::WriteRule(TUserFile file) const
{
    switch (file) {
    case TUserFile::Tree:
        return {folders_.TreesFolder, "Configuration trees", &treeFile_, std::nullopt, 0};
    case TUserFile::VariableSet:
        return {folders_.VarsFolder, "Variable sets", &varsFile_, VariableSetFileSize(rows_->Rows()),
                kMaxVariableSetFileBytes};
    case TUserFile::Export:
    case TUserFile::Items:
        break;
    }
    return {};
}

std::string TComposerSession::FileToWrite(TUserFile file, const std::string& chosen) const
{
    switch (file) {
    case TUserFile::Tree:
        return ChosenDataFile(folders_.TreesFolder, chosen);
    case TUserFile::VariableSet:
        return ChosenDataFile(folders_.VarsFolder, chosen);
    case TUserFile::Export:
    case TUserFile::Items:
        break;
    }
    return chosen;
}

TWriteCheck TComposerSession::CheckWrite(TUserFile file, const std::string& chosen) const
{
    return ::CheckWrite(FileToWrite(file, chosen), WriteRule(file));
}

void TComposerSession::Write(TUserFile file, const std::string& chosen)
{
    const std::string path = FileToWrite(file, chosen);
    // The questions were the caller's; asking the disk again for them would read the file again.
    if (const std::optional<std::string> refusal = WriteRefusal(path, WriteRule(file)))
        throw std::runtime_error(*refusal);
    switch (file) {
    case TUserFile::Tree:
        tree_.SaveToFile(path); // on failure the marks stay set: the tree still counts as unsaved
        treeModified_ = false;
        itemTextEdited_ = false;
        break;
    case TUserFile::VariableSet:
        SaveVariableSetFile(path, rows_->Rows());
        break;
    case TUserFile::Export:
        if (const platform::FileWriteResult written = TTreeXmlExport(tree_, *engine_).BuildTreeXmlDocument(path);
            !written)
            throw std::runtime_error("The XML file was not written.\n\n" + FileWriteFailureText(path, written));
        return;
    case TUserFile::Items:
        throw std::logic_error("item files are written by the tree designer");
    }
    TLoadedFile saved;
    saved.Remember(path);
    Bind(file, saved);
}

void TComposerSession::NewConfigTree()
{
    tree_.Items().Clear();
    treeFile_.Forget();
    treeChosen_ = true;
    currentTreeName_ = kNoName;
    treeList_.selectedIndex = -1;
}

void TComposerSession::WroteFile(const std::string& path)
{
    for (TLoadedFile* shown : {&treeFile_, &varsFile_}) {
        if (shown->Is(path))
            shown->Remember(shown->Path());
    }
}

TWriteCheck TComposerSession::CheckDelete(TUserFile file) const
{
    const bool tree = file == TUserFile::Tree;
    const TLoadedFile& shown = tree ? treeFile_ : varsFile_;
    TWriteCheck check;
    if (shown.Path().empty())
        check.refusal = tree ? "The configuration tree in view has no file to delete."
                             : "The variable set in view has no file to delete.";
    else if (shown.ChangedSince(shown.Path())) // another copy of the program replaced it, say
        check.questions.push_back({ChangedOnDiskDeleteQuestion(shown.Path()), true});
    return check;
}

std::optional<std::string> TComposerSession::DeleteConfigTree(const std::string& path)
{
    if (std::optional<std::string> refusal = DeleteDataFile(path))
        return refusal;
    treeModified_ = false;
    itemTextEdited_ = false;
    treeFile_.Forget();
    treeChosen_ = false; // the first tree left becomes current
    RefreshDataFileLists();
    // When none is left, or it cannot be read, the deleted tree goes from the view all the same.
    const auto showNone = [this] {
        NewConfigTree();
        tree_.Comments.clear();
    };
    try {
        if (!LoadConfigTree(SelectedTree()))
            showNone();
    } catch (...) {
        showNone();
        throw;
    }
    return std::nullopt;
}

std::optional<std::string> TComposerSession::DeleteVariableSettings(const std::string& path)
{
    if (std::optional<std::string> refusal = DeleteDataFile(path))
        return refusal;
    varsFile_.Forget();
    varsChosen_ = false; // the first set left becomes current
    RefreshDataFileLists();
    LoadVariableSettings(SelectedVars());
    return std::nullopt;
}
