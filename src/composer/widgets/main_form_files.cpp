// Trees and variable sets as files: the two lists, and the File commands, which the composer runs
// (composer/file_commands.h) with this window's boxes and dialogs.

#include "composer/composer_session.h"
#include "composer/file_commands.h"
#include "composer/widgets/main_form.h"
#include "composer/widgets/window_questions.h"
#include "support/widgets/busy_cursor.h"
#include "support/widgets/file_name_boundary.h"

#include <QComboBox>
#include <QLabel>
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

void TMainForm::ShowDataFileLists()
{
    FillDataFileCombo(MainConfigComboBox, session_->TreeList());
    FillDataFileCombo(VarSettingsComboBox, session_->VarsList());
    ShowStatus("Loaded data files from " + session_->Folders().UserDataFolder);
}

void TMainForm::ShowListChoices()
{
    MainConfigComboBox->setCurrentIndex(session_->TreeList().selectedIndex);
    VarSettingsComboBox->setCurrentIndex(session_->VarsList().selectedIndex);
    FormattingComboBox->setCurrentIndex(session_->FormattingIndex());
}

void TMainForm::ShowStatus(const std::string& text)
{
    StatusText->setText(FileNameToQString(text));
}

TWindowQuestions TMainForm::Questions()
{
    // The window under a question shows what the question is about.
    return TWindowQuestions(this, [this] { RunHeldRefreshes(); });
}

void TMainForm::RunFileCommand(const std::function<void(TFileCommands&)>& command)
{
    const TBusyCursor busy; // outlasts the refresh the hold runs at its end; questions show the pointer
    RefreshHold hold(*this);
    // The lists name what is in view, also after a file that could not be read.
    const auto shown = qScopeGuard([this] { ShowDataFileLists(); });
    TWindowQuestions ask = Questions();
    TFileCommands commands(*session_, ask);
    command(commands);
    UpdateAll();
}

void TMainForm::LoadVariableSettings(const std::string& name)
{
    RunFileCommand([&](TFileCommands&) { session_->LoadVariableSettings(name); });
}

// A cancelled question or a file that cannot be read keeps the tree or set in view, and the list
// names it again (RunFileCommand shows the lists afterwards).
void TMainForm::MainConfigComboBoxChange()
{
    const std::string name = ListedName(session_->TreeList(), MainConfigComboBox->currentIndex());
    RunFileCommand([&](TFileCommands& commands) { commands.ChooseConfigTree(name); });
}

void TMainForm::VarSettingsComboBoxChange()
{
    LoadVariableSettings(ListedName(session_->VarsList(), VarSettingsComboBox->currentIndex()));
}

void TMainForm::SaveCurrentConfigTreeClick()
{
    RunFileCommand([](TFileCommands& commands) { commands.SaveConfigTreeAs(); });
}

void TMainForm::SavecurrentVariableSettingsClick()
{
    RunFileCommand([](TFileCommands& commands) { commands.SaveVariableSetAs(); });
}

void TMainForm::ExportTreetoXMLItemClick()
{
    RunFileCommand([](TFileCommands& commands) { commands.ExportTreeAsXml(); });
}

void TMainForm::NewConfigTreeClick()
{
    RunFileCommand([](TFileCommands& commands) { commands.NewConfigTree(); });
}

void TMainForm::DeletecurrentConfigurationTreeClick()
{
    RunFileCommand([](TFileCommands& commands) { commands.DeleteConfigTree(); });
}

void TMainForm::DeletecurrentSettingsTreeClick()
{
    RunFileCommand([](TFileCommands& commands) { commands.DeleteVariableSet(); });
}
