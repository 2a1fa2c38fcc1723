// The File menu's commands on trees and variable sets: save under a chosen name, start a blank
// tree, delete the current file after moving it to a backup.

#include "composer/data_files.h"
#include "letter_engine/variable_rows.h"
#include "support/widgets/file_name_boundary.h"
#include "composer/widgets/main_form.h"
#include "composer/widgets/save_file_dialog.h"
#include "configtree/custom_config_tree_view.h"
#include "platform/file_system.h"
#include "platform/special_folders.h"
#include "support/command_line_split.h"
#include "support/directory_helpers.h"
#include "support/widgets/message_box.h"

#include <QComboBox>
#include <QMenu>
#include <QMenuBar>

#include <exception>
#include <optional>

namespace
{

// Where the save dialog opens: the data folder, made again when it went away while the program
// ran, else the documents folder. A folder that is missing would open the dialog in the working
// directory, the program's folder, where a saved file is in no list.
std::string SaveDialogFolder(const std::string& folder)
{
    for (const std::string& candidate : {folder, platform::SpecialFolderPath(platform::CSIDL_PERSONAL)}) {
        if (!candidate.empty() && (platform::IsDirectory(candidate) || ZB_ForceDirectories(candidate)))
            return candidate;
    }
    return platform::SpecialFolderPath(platform::CSIDL_PROFILE);
}

// The save dialog shared by both save commands; its folder becomes the current directory, as the
// dialog leaves it. No question is asked before an existing file is replaced. "" when cancelled.
std::string ChooseSavePath(QWidget* parent, const QString& title, const std::string& folder,
                           const std::string& currentName)
{
    const std::string start = SaveDialogFolder(folder);
    platform::SetCurrentDirectory(start);
    return ChooseSaveFile(parent, title, start, currentName.substr(currentName.find_last_of('/') + 1),
                          QStringLiteral("Data Files (*.dat);;All Files (*)"), QStringLiteral("dat"));
}

// A file that cannot be kept as a backup is not deleted: the user is told why, and nothing changes.
bool DeleteReportingRefusal(QWidget* parent, const std::string& path)
{
    const std::optional<std::string> refusal = DeleteDataFile(path);
    if (refusal)
        ShowMessageBox(parent, QMessageBox::Warning, *refusal);
    return !refusal;
}

bool ConfirmDelete(QWidget* parent, const QString& question)
{
    TMessageBox box(QMessageBox::Question, QStringLiteral("Confirmation Request"), question,
                    QMessageBox::Yes | QMessageBox::No, parent);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

} // namespace

void TMainForm::SaveCurrentConfigTreeClick()
{
    std::string error;
    if (SaveConfigTreeAs(error) == TTreeSave::Failed)
        ShowTreeSaveFailure(error);
}

TMainForm::TTreeSave TMainForm::SaveConfigTreeAs(std::string& error)
{
    const std::string path = ChooseSavePath(this,
                                            QStringLiteral("Save Current Configuration Tree (MUST BE IN ") +
                                                FileNameToQString(TreesFolder) + QStringLiteral(").."),
                                            TreesFolder, CurrentTreeName);
    if (path.empty() || !MayOverwrite(treeFile_, path))
        return TTreeSave::Cancelled;
    try {
        ConfigTree().SaveToFile(path);
    } catch (const std::exception& failure) {
        // The marks stay set, so the tree still counts as unsaved.
        error = failure.what();
        return TTreeSave::Failed;
    }
    treeFile_.Remember(path);
    CurrentTreeName = ZB_BaseNameFromCommandLine(path);
    RefreshDataFileLists();
    TreeModified = false;
    ItemTextEdited = false;
    return TTreeSave::Saved;
}

bool TMainForm::MayOverwrite(const TLoadedFile& loaded, const std::string& path)
{
    if (!loaded.ChangedSince(path))
        return true;
    TMessageBox question(QMessageBox::Question, QStringLiteral("Confirmation Request"),
                         MessageText(ChangedOnDiskQuestion(path)), QMessageBox::Yes | QMessageBox::No, this);
    question.setDefaultButton(QMessageBox::No);
    question.setEscapeButton(QMessageBox::No);
    return question.exec() == QMessageBox::Yes;
}

std::string TMainForm::TreeSaveFailureText(const std::string& error)
{
    return "The configuration tree was not saved.\n\n" + error;
}

void TMainForm::ShowTreeSaveFailure(const std::string& error)
{
    ShowMessageBox(this, QMessageBox::Warning, TreeSaveFailureText(error));
}

void TMainForm::SavecurrentVariableSettingsClick()
{
    const std::string path = ChooseSavePath(this,
                                            QStringLiteral("Save Current Variable Settings (MUST BE IN ") +
                                                FileNameToQString(VarsFolder) + QStringLiteral(").."),
                                            VarsFolder, CurrentVarsName);
    if (path.empty() || !MayOverwrite(varsFile_, path))
        return;
    SaveVariableSetFile(path, VariableRows().Rows());
    varsFile_.Remember(path);
    CurrentVarsName = ZB_BaseNameFromCommandLine(path);
    RefreshDataFileLists();
}

void TMainForm::NewConfigTreeClick()
{
    if (!ConfirmSaveConfigTree())
        return;
    ConfigTree().Items().Clear();
    treeFile_.Forget();
    CurrentTreeName = "new";
    MainConfigComboBox->setCurrentIndex(-1);
    UpdateAll();
}

void TMainForm::DeletecurrentConfigurationTreeClick()
{
    if (!ConfirmDelete(this, QStringLiteral("Are you sure you want to delete the configuration tree file?")))
        return;
    if (!DeleteReportingRefusal(this, DataFilePath(TreesFolder, CurrentTreeName)))
        return;
    RefreshDataFileLists();
    MainConfigComboBoxChange();
    TreeModified = false;
    ItemTextEdited = false;
}

void TMainForm::DeletecurrentSettingsTreeClick()
{
    if (!ConfirmDelete(this, QStringLiteral("Are you sure you want to delete the variable file?")))
        return;
    if (!DeleteReportingRefusal(this, DataFilePath(VarsFolder, CurrentVarsName)))
        return;
    RefreshDataFileLists();
    VarSettingsComboBoxChange();
}

void TMainForm::CreateFileMenu()
{
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("FileMenu"));
    file->addAction(QStringLiteral("&New Blank Configuration Tree"), this, &TMainForm::NewConfigTreeClick);
    file->addSeparator();
    file->addAction(QStringLiteral("Save current &Configuration Tree As.."), this,
                    &TMainForm::SaveCurrentConfigTreeClick);
    file->addAction(QStringLiteral("Save current &Variable Settings As.."), this,
                    [this] { ShowingErrors(this, [this] { SavecurrentVariableSettingsClick(); }); });
    file->addSeparator();
    file->addAction(QStringLiteral("Delete current Configuration Tree.."), this,
                    &TMainForm::DeletecurrentConfigurationTreeClick);
    file->addAction(QStringLiteral("Delete current Settings Tree.."), this,
                    [this] { ShowingErrors(this, [this] { DeletecurrentSettingsTreeClick(); }); });
    file->addSeparator();
    file->addAction(QStringLiteral("&Export Tree to XML.."), this, &TMainForm::ExportTreetoXMLItemClick)
        ->setObjectName(QStringLiteral("ExportTreetoXMLItem"));
    file->addAction(QStringLiteral("Explore userdata files directory"), this, &TMainForm::ItemExploreUserFilesClick)
        ->setObjectName(QStringLiteral("ItemExploreUserFiles"));
    file->addSeparator();
    file->addAction(QStringLiteral("Print Text"), this,
                    [this] { ShowingErrors(this, [this] { ItemPrint2Click(); }); });
    file->addSeparator();
    file->addAction(QStringLiteral("E&xit"), this, &TMainForm::Exit1Click);
}
