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
    rows_->SetRows(LoadVariableSetFile(path));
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
    CurrentTreeName = ZB_BaseNameFromCommandLine(path);
    RefreshDataFileLists();
    TreeModified = false;
    ItemTextEdited = false;
}

void TComposerSession::SaveVariableSettings(const std::string& path)
{
    SaveVariableSetFile(path, rows_->Rows());
    CurrentVarsName = ZB_BaseNameFromCommandLine(path);
    RefreshDataFileLists();
}

void TComposerSession::NewConfigTree()
{
    tree_.Items().Clear();
    CurrentTreeName = "new";
    treeList_.selectedIndex = -1;
}

void TComposerSession::DeleteConfigTree(const std::string& path)
{
    DeleteDataFile(path);
    TreeModified = false;
    ItemTextEdited = false;
    RefreshDataFileLists(); // the first tree left becomes current
    if (!LoadConfigTree(SelectedTree())) {
        // No tree is left to show: the deleted one goes from the view as well.
        tree_.Items().Clear();
        tree_.Comments.clear();
        CurrentTreeName = "new";
        treeList_.selectedIndex = -1;
    }
}

void TComposerSession::DeleteVariableSettings(const std::string& path)
{
    DeleteDataFile(path);
    RefreshDataFileLists();
    LoadVariableSettings(SelectedVars());
}
