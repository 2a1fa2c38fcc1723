// The session's trees and variable sets as files: loading, saving, deleting.

#include "composer/composer_session.h"

#include "configtree/custom_config_tree_view.h"
#include "configtree/streams.h"
#include "letter_engine/template_engine.h"
#include "letter_engine/variable_rows.h"
#include "platform/file_system.h"
#include "support/command_line_split.h"

#include <exception>
#include <filesystem>
#include <system_error>

std::string TComposerSession::CurrentTreePath() const
{
    return DataFilePath(folders_.TreesFolder, CurrentTreeName);
}

std::string TComposerSession::CurrentVarsPath() const
{
    return DataFilePath(folders_.VarsFolder, CurrentVarsName);
}

bool TComposerSession::LoadConfigTree(const std::string& name)
{
    if (name.empty())
        return false;
    const std::string path = DataFilePath(folders_.TreesFolder, name);
    if (platform::GetFileKind(path) != platform::FileKind::File)
        return false;
    Loading = true;
    try {
        TFileStream file(path); // a file that cannot be opened leaves the tree in view as it is
        // A damaged file keeps the nodes read so far, without a message. They go by its name all
        // the same: under the name of the tree shown before, a save would write them over that tree.
        CurrentTreeName = ZB_BaseNameFromCommandLine(path);
        treeFile_.Remember(path);
        tree_.LoadFromStream(file);
    } catch (const std::exception&) {
    }
    RefreshDataFileLists();
    Loading = false;
    TreeModified = false;
    ItemTextEdited = false;
    // The tree's fields join the grid, keeping the values there.
    engine_->CollectTreeVariables(false);
    return true;
}

void TComposerSession::LoadVariableSettings(const std::string& name)
{
    if (name.empty())
        return;
    const std::string path = DataFilePath(folders_.VarsFolder, name);
    TLoadedFile loaded;
    loaded.Remember(path); // before reading: a write meanwhile counts as a change
    rows_->SetRows(LoadVariableSetFile(path));
    varsFile_ = loaded;
    CurrentVarsName = ZB_BaseNameFromCommandLine(path);
    RefreshDataFileLists();
    engine_->CollectTreeVariables(false);
}

bool TComposerSession::ReplacesAnotherTree(const std::string& path) const
{
    if (platform::GetFileKind(path) == platform::FileKind::Missing)
        return false;
    std::error_code error;
    return !std::filesystem::equivalent(path, CurrentTreePath(), error) || error;
}

void TComposerSession::SaveConfigTree(const std::string& path)
{
    tree_.SaveToFile(path); // on failure the marks stay set: the tree still counts as unsaved
    treeFile_.Remember(path);
    CurrentTreeName = ZB_BaseNameFromCommandLine(path);
    RefreshDataFileLists();
    TreeModified = false;
    ItemTextEdited = false;
}

void TComposerSession::SaveVariableSettings(const std::string& path)
{
    SaveVariableSetFile(path, rows_->Rows());
    varsFile_.Remember(path);
    CurrentVarsName = ZB_BaseNameFromCommandLine(path);
    RefreshDataFileLists();
}

void TComposerSession::NewConfigTree()
{
    tree_.Items().Clear();
    treeFile_.Forget();
    CurrentTreeName = "new";
    treeList_.selectedIndex = -1;
}

std::optional<std::string> TComposerSession::DeleteConfigTree(const std::string& path)
{
    if (std::optional<std::string> refusal = DeleteDataFile(path))
        return refusal;
    TreeModified = false;
    ItemTextEdited = false;
    RefreshDataFileLists(); // the first tree left becomes current
    if (!LoadConfigTree(SelectedTree())) {
        // No tree is left to show: the deleted one goes from the view as well.
        NewConfigTree();
        tree_.Comments.clear();
    }
    return std::nullopt;
}

std::optional<std::string> TComposerSession::DeleteVariableSettings(const std::string& path)
{
    if (std::optional<std::string> refusal = DeleteDataFile(path))
        return refusal;
    RefreshDataFileLists();
    LoadVariableSettings(SelectedVars());
    return std::nullopt;
}
