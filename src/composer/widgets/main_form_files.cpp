// Trees and variable sets as files: the two lists, loading by name, and the save question.

#include "composer/data_files.h"
#include "letter_engine/template_engine.h"
#include "letter_engine/variable_rows.h"
#include "support/widgets/file_name_boundary.h"
#include "composer/widgets/main_form.h"
#include "configtree/custom_config_tree_view.h"
#include "configtree/streams.h"
#include "platform/file_system.h"
#include "support/command_line_split.h"
#include "support/widgets/busy_cursor.h"
#include "support/widgets/forced_close.h"
#include "support/widgets/message_box.h"

#include <QComboBox>
#include <QPushButton>
#include <QStatusBar>

#include <exception>

namespace
{

constexpr char kNoName[] = "new";

void FillDataFileCombo(const std::string& folder, QComboBox* list, const std::string& currentName)
{
    list->clear();
    const DataFileListing listing = ListDataFiles(folder, currentName);
    for (const std::string& name : listing.names)
        list->addItem(FileNameToQString(name));
    // Selecting here raises no change event: the handlers listen to the user's choice only.
    list->setCurrentIndex(listing.selectedIndex);
}

std::string SelectedNameOr(const QComboBox* list, const std::string& fallback)
{
    const std::string name = QStringToFileName(list->currentText());
    return name.empty() ? fallback : name;
}

} // namespace

void TMainForm::RefreshDataFileLists()
{
    FillDataFileCombo(TreesFolder, MainConfigComboBox, CurrentTreeName);
    FillDataFileCombo(VarsFolder, VarSettingsComboBox, CurrentVarsName);
    CurrentTreeName = SelectedNameOr(MainConfigComboBox, kNoName);
    CurrentVarsName = SelectedNameOr(VarSettingsComboBox, kNoName);
    ShowStatus("Loaded data files from " + UserDataFolder);
}

void TMainForm::ShowStatus(const std::string& text)
{
    statusBar()->showMessage(FileNameToQString(text));
}

bool TMainForm::LoadConfigTree(const std::string& name)
{
    if (name.empty())
        return false;
    const std::string path = DataFilePath(TreesFolder, name);
    if (!ConfirmSaveConfigTree() || platform::GetFileKind(path) != platform::FileKind::File)
        return false;
    const TBusyCursor busy; // outlasts the refresh the hold runs at its end
    RefreshHold hold(*this);
    Loading = true;
    try {
        TFileStream file(path); // a file that cannot be opened leaves the tree in view as it is
        // A damaged file keeps the nodes read so far, without a message. They go by its name all
        // the same: under the name of the tree shown before, a save would write them over that tree.
        CurrentTreeName = ZB_BaseNameFromCommandLine(path);
        treeFile_.Remember(path);
        ConfigTree().LoadFromStream(file);
    } catch (const std::exception&) {
    }
    RefreshDataFileLists();
    Loading = false;
    TreeModified = false;
    ItemTextEdited = false;
    UpdateAll();
    return true;
}

bool TMainForm::LoadVariableSettings(const std::string& name)
{
    if (name.empty())
        return false;
    const std::string path = DataFilePath(VarsFolder, name);
    const TBusyCursor busy;
    RefreshHold hold(*this);
    TLoadedFile loaded;
    loaded.Remember(path);
    VariableRows().SetRows(LoadVariableSetFile(path));
    varsFile_ = loaded;
    CurrentVarsName = ZB_BaseNameFromCommandLine(path);
    RefreshDataFileLists();
    UpdateAll();
    return true;
}

void TMainForm::MainConfigComboBoxChange()
{
    if (IsMinimizedToTray())
        return;
    LoadConfigTree(QStringToFileName(MainConfigComboBox->currentText()));
}

void TMainForm::VarSettingsComboBoxChange()
{
    if (IsMinimizedToTray())
        return;
    LoadVariableSettings(QStringToFileName(VarSettingsComboBox->currentText()));
}

bool TMainForm::ConfirmSaveConfigTree(bool exiting)
{
    if (!TreeModified && !ItemTextEdited)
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

void TMainForm::rsPropSaverGetUserProperty(const std::string& name, std::string& value) const
{
    if (name == "LastNameTree")
        value = CurrentTreeName;
    else if (name == "LastNameVars")
        value = CurrentVarsName;
}

void TMainForm::rsPropSaverSetUserProperty(const std::string& name, const std::string& value)
{
    if (name == "LastNameTree")
        CurrentTreeName = value;
    else if (name == "LastNameVars")
        CurrentVarsName = value;
}
