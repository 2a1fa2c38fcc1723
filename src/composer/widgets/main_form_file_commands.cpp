// The File menu's commands on trees and variable sets: save under a chosen name, start a blank
// tree, delete the current file after moving it to a backup.

#include "composer/composer_session.h"
#include "composer/widgets/main_form.h"
#include "composer/widgets/save_file_dialog.h"
#include "platform/file_system.h"
#include "platform/special_folders.h"
#include "support/directory_helpers.h"
#include "support/widgets/file_name_boundary.h"
#include "support/widgets/message_box.h"

#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>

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
// dialog leaves it. "" when cancelled.
std::string ChooseSavePath(QWidget* parent, const QString& title, const std::string& folder,
                           const std::string& currentName)
{
    const std::string start = SaveDialogFolder(folder);
    platform::SetCurrentDirectory(start);
    return ChooseSaveFile(parent, title, start, currentName.substr(currentName.find_last_of('/') + 1),
                          QStringLiteral("Data Files (*.dat);;All Files (*)"), QStringLiteral("dat"));
}

// A file that cannot be kept as a backup is not deleted: the user is told why, and nothing changes.
void ShowRefusal(QWidget* parent, const std::optional<std::string>& refusal)
{
    if (refusal)
        ShowMessageBox(parent, QMessageBox::Warning, *refusal);
}

bool Confirm(QWidget* parent, const QString& question)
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
    const std::string& trees = session_->Folders().TreesFolder;
    const std::string path = ChooseSavePath(this,
                                            QStringLiteral("Save Current Configuration Tree (MUST BE IN ") +
                                                FileNameToQString(trees) + QStringLiteral(").."),
                                            trees, session_->CurrentTreeName);
    if (path.empty() || !MayOverwrite(session_->TreeFileChangedOnDisk(path), path))
        return TTreeSave::Cancelled;
    if (session_->ReplacesAnotherTree(path) &&
        !Confirm(this, MessageText("The file \"" + path + "\" already exists.\nDo you want to replace it?")))
        return TTreeSave::Cancelled;
    try {
        session_->SaveConfigTree(path);
    } catch (const std::exception& failure) {
        error = failure.what();
        return TTreeSave::Failed;
    }
    ShowDataFileLists();
    return TTreeSave::Saved;
}

bool TMainForm::MayOverwrite(bool changedOnDisk, const std::string& path)
{
    if (!changedOnDisk)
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
    const std::string& vars = session_->Folders().VarsFolder;
    const std::string path = ChooseSavePath(this,
                                            QStringLiteral("Save Current Variable Settings (MUST BE IN ") +
                                                FileNameToQString(vars) + QStringLiteral(").."),
                                            vars, session_->CurrentVarsName);
    if (path.empty() || !MayOverwrite(session_->VarsFileChangedOnDisk(path), path))
        return;
    session_->SaveVariableSettings(path);
    ShowDataFileLists();
}

void TMainForm::NewConfigTreeClick()
{
    if (!ConfirmSaveConfigTree())
        return;
    session_->NewConfigTree();
    MainConfigComboBox->setCurrentIndex(-1);
    UpdateAll();
}

void TMainForm::DeletecurrentConfigurationTreeClick()
{
    if (!Confirm(this, QStringLiteral("Are you sure you want to delete the configuration tree file?")))
        return;
    // The file to delete is the one current when the command began: a save at the question below
    // may give the tree another name.
    const std::string path = session_->CurrentTreePath();
    if (!ConfirmSaveConfigTree())
        return; // Cancel cancels the whole command: nothing is deleted
    RefreshHold hold(*this);
    ShowRefusal(this, session_->DeleteConfigTree(path));
    ShowDataFileLists();
    UpdateAll();
}

void TMainForm::DeletecurrentSettingsTreeClick()
{
    if (!Confirm(this, QStringLiteral("Are you sure you want to delete the variable file?")))
        return;
    RefreshHold hold(*this);
    ShowRefusal(this, session_->DeleteVariableSettings(session_->CurrentVarsPath()));
    ShowDataFileLists();
    UpdateAll();
}

void TMainForm::CreateFileMenu()
{
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("FileMenu"));
    file->addAction(QStringLiteral("&New Blank Configuration Tree"), this, Command(&TMainForm::NewConfigTreeClick));
    file->addSeparator();
    file->addAction(QStringLiteral("Save current &Configuration Tree As.."), this,
                    Command(&TMainForm::SaveCurrentConfigTreeClick));
    file->addAction(QStringLiteral("Save current &Variable Settings As.."), this,
                    Command(&TMainForm::SavecurrentVariableSettingsClick));
    file->addSeparator();
    file->addAction(QStringLiteral("Delete current Configuration Tree.."), this,
                    Command(&TMainForm::DeletecurrentConfigurationTreeClick));
    file->addAction(QStringLiteral("Delete current Settings Tree.."), this,
                    Command(&TMainForm::DeletecurrentSettingsTreeClick));
    file->addSeparator();
    file->addAction(QStringLiteral("&Export Tree to XML.."), this, Command(&TMainForm::ExportTreetoXMLItemClick))
        ->setObjectName(QStringLiteral("ExportTreetoXMLItem"));
    file->addAction(QStringLiteral("Explore userdata files directory"), this,
                    Command(&TMainForm::ItemExploreUserFilesClick))
        ->setObjectName(QStringLiteral("ItemExploreUserFiles"));
    file->addSeparator();
    file->addAction(QStringLiteral("Print Text"), this, Command(&TMainForm::ItemPrint2Click));
    file->addSeparator();
    file->addAction(QStringLiteral("E&xit"), this, Command(&TMainForm::Exit1Click));
}
