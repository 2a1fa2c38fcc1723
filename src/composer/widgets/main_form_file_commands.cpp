// The File menu's commands on trees and variable sets: save under a chosen name, start a blank
// tree, delete the current file after moving it to a backup.

#include "composer/composer_session.h"
#include "composer/widgets/main_form.h"
#include "composer/widgets/write_questions.h"
#include "support/widgets/message_box.h"

#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QScopeGuard>

#include <exception>
#include <optional>

namespace
{

// A file that cannot be kept as a backup is not deleted: the user is told why, and nothing changes.
void ShowRefusal(QWidget* parent, const std::optional<std::string>& refusal)
{
    if (refusal)
        ShowMessageBox(parent, QMessageBox::Warning, *refusal);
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
    const std::string path = ChooseFileToWrite(this, *session_, TUserFile::Tree);
    if (path.empty())
        return TTreeSave::Cancelled;
    try {
        session_->Write(TUserFile::Tree, path);
    } catch (const std::exception& failure) {
        error = failure.what();
        return TTreeSave::Failed;
    }
    ShowDataFileLists();
    return TTreeSave::Saved;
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
    const std::string path = ChooseFileToWrite(this, *session_, TUserFile::VariableSet);
    if (path.empty())
        return;
    session_->Write(TUserFile::VariableSet, path);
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
    const TWriteCheck check = session_->CheckDelete(TUserFile::Tree);
    if (!check.refusal.empty()) {
        ShowMessageBox(this, QMessageBox::Information, check.refusal);
        return;
    }
    if (!AskYesNo(this, QStringLiteral("Are you sure you want to delete the configuration tree file?")) ||
        !MayWrite(this, check)) // another program's version of the file is not taken without a word
        return;
    // The file to delete is the one in view when the command began: a save at the question below
    // may give the tree another file.
    const std::string path = session_->TreeFile();
    if (!ConfirmSaveConfigTree())
        return; // Cancel cancels the whole command: nothing is deleted
    RefreshHold hold(*this);
    const auto shown = qScopeGuard([this] { ShowDataFileLists(); });
    ShowRefusal(this, session_->DeleteConfigTree(path));
    UpdateAll();
}

void TMainForm::DeletecurrentSettingsTreeClick()
{
    const TWriteCheck check = session_->CheckDelete(TUserFile::VariableSet);
    if (!check.refusal.empty()) {
        ShowMessageBox(this, QMessageBox::Information, check.refusal);
        return;
    }
    if (!AskYesNo(this, QStringLiteral("Are you sure you want to delete the variable file?")) ||
        !MayWrite(this, check))
        return;
    RefreshHold hold(*this);
    const auto shown = qScopeGuard([this] { ShowDataFileLists(); });
    ShowRefusal(this, session_->DeleteVariableSettings(session_->VarsFile()));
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
