// Trees and variable sets as files: the two lists, loading by name, and the save question.

#include "composer/composer_session.h"
#include "composer/widgets/main_form.h"
#include "support/widgets/file_name_boundary.h"
#include "support/widgets/busy_cursor.h"
#include "support/widgets/forced_close.h"
#include "support/widgets/message_box.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>

namespace
{

void FillDataFileCombo(QComboBox* list, const DataFileListing& listing)
{
    list->clear();
    for (const std::string& name : listing.names)
        list->addItem(FileNameToQString(name));
    // Selecting here raises no change event: the handlers listen to the user's choice only.
    list->setCurrentIndex(listing.selectedIndex);
}

} // namespace

void TMainForm::RefreshDataFileLists()
{
    session_->RefreshDataFileLists();
    ShowDataFileLists();
}

void TMainForm::ShowDataFileLists()
{
    FillDataFileCombo(MainConfigComboBox, session_->TreeList());
    FillDataFileCombo(VarSettingsComboBox, session_->VarsList());
    ShowStatus("Loaded data files from " + session_->Folders().UserDataFolder);
}

void TMainForm::ShowStatus(const std::string& text)
{
    StatusText->setText(FileNameToQString(text));
}

bool TMainForm::LoadConfigTree(const std::string& name)
{
    if (!name.empty() && !ConfirmSaveConfigTree())
        return false;
    const TBusyCursor busy; // outlasts the refresh the hold runs at its end
    RefreshHold hold(*this);
    const auto shown = qScopeGuard([this] { ShowDataFileLists(); }); // also when the file cannot be read
    if (!session_->LoadConfigTree(name))
        return false;
    UpdateAll();
    return true;
}

void TMainForm::LoadVariableSettings(const std::string& name)
{
    const TBusyCursor busy; // outlasts the refresh the hold runs at its end
    RefreshHold hold(*this);
    const auto shown = qScopeGuard([this] { ShowDataFileLists(); }); // also when the file cannot be read
    session_->LoadVariableSettings(name);
    UpdateAll();
}

// A cancelled question or a file that cannot be read keeps the tree or set in view, and the list
// names it again.
void TMainForm::MainConfigComboBoxChange()
{
    const auto keep = qScopeGuard([this] { MainConfigComboBox->setCurrentIndex(session_->TreeList().selectedIndex); });
    LoadConfigTree(ListedName(session_->TreeList(), MainConfigComboBox->currentIndex()));
}

void TMainForm::VarSettingsComboBoxChange()
{
    const auto keep = qScopeGuard([this] { VarSettingsComboBox->setCurrentIndex(session_->VarsList().selectedIndex); });
    LoadVariableSettings(ListedName(session_->VarsList(), VarSettingsComboBox->currentIndex()));
}

bool TMainForm::ConfirmSaveConfigTree(bool exiting)
{
    if (!session_->TreeChanged())
        return true;
    RunHeldRefreshes(); // the question shows the window as it stands
    TMessageBox question(QMessageBox::Question, QStringLiteral("Confirmation Request"),
                         QStringLiteral("Your current configuration tree has changed since you last saved "
                                        "it.  Do you want to save changes?"),
                         QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, this);
    question.setEscapeButton(QMessageBox::Cancel);
    switch (question.exec()) {
    case QMessageBox::No:
        return true;
    case QMessageBox::Yes:
        break;
    default:
        return false;
    }
    std::string error;
    switch (SaveConfigTreeAs(error)) {
    case TTreeSave::Saved:
        return true;
    case TTreeSave::Cancelled:
        return false;
    case TTreeSave::Failed:
        break;
    }
    if (!exiting) {
        ShowTreeSaveFailure(error);
        return false;
    }
    // The changes are not dropped without the user's word: staying is the default.
    TMessageBox failed(QMessageBox::Warning, QStringLiteral("Quillmix"),
                       MessageText(TreeSaveFailureText(error)) +
                           QStringLiteral("\n\nQuit without saving the configuration tree?"),
                       QMessageBox::NoButton, this);
    const QPushButton* quit = failed.addButton(QStringLiteral("&Quit without saving"), QMessageBox::DestructiveRole);
    QPushButton* stay = failed.addButton(QStringLiteral("&Stay"), QMessageBox::RejectRole);
    failed.setDefaultButton(stay);
    failed.setEscapeButton(stay);
    failed.exec();
    return failed.clickedButton() == quit && !ForcedCloseRequested();
}
