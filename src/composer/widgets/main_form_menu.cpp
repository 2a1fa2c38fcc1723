// The main menu, and the commands that open the tree designer, the options, the help file, the
// forum page, the user-data folder and the About box. (The File commands on files are
// main_form_files.cpp's.)

#include "composer/widgets/main_form.h"
#include "composer/composer_session.h"
#include "composer/file_commands.h"
#include "composer/widgets/window_questions.h"

#include "options/widgets/options_form.h"
#include "support/widgets/desktop_opener.h"
#include "support/widgets/forced_close.h"
#include "support/widgets/message_box.h"
#include "configtree/widgets/cpc_config_tree_view.h"
#include "configtree/widgets/designer_form.h"
#include "platform/file_system.h"
#include "quillmix_version.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>


namespace {

constexpr const char* kHelpFileName = "user-guide.html";

} // namespace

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

void TMainForm::CreateEditAndHelpMenus()
{
    QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edit"));
    edit->setObjectName(QStringLiteral("EditMenu"));
    AddMenuItem(edit, QStringLiteral("EditConfigurationTree"), QStringLiteral("&Edit Configuration Tree"),
                &TMainForm::EditConfigurationTreeClick);
    edit->addSeparator();
    // The variable list follows the tree by itself, so the item is never enabled.
    QAction* refresh = edit->addAction(QStringLiteral("&Refresh Variable List"));
    refresh->setObjectName(QStringLiteral("RefreshVariableList"));
    refresh->setEnabled(false);
    edit->addSeparator();
    AddMenuItem(edit, QStringLiteral("Preferences"), QStringLiteral("&Preferences"), &TMainForm::PreferencesClick);

    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("HelpMenu"));
    AddMenuItem(help, QStringLiteral("Contents1"), QStringLiteral("&Contents"), &TMainForm::Contents1Click);
    help->addSeparator();
    AddMenuItem(help, QStringLiteral("CheckforupdatesItem"), QStringLiteral("&Check for Updates"),
                &TMainForm::CheckforupdatesItemClick);
    AddMenuItem(help, QStringLiteral("VisitForumItem"), QStringLiteral("Visit Forum to Discuss this Program"),
                &TMainForm::VisitForumItemClick);
    help->addSeparator();
    AddMenuItem(help, QStringLiteral("About1"), QStringLiteral("&About"), &TMainForm::About1Click);
}

void TMainForm::AddMenuItem(QMenu* menu, const QString& name, const QString& caption, void (TMainForm::*handler)())
{
    menu->addAction(caption, this, Command(handler))->setObjectName(name);
}

void TMainForm::EditConfigurationTreeClick()
{
    // Each store (OK, or Apply while the designer stays open) counts as a change and shows at once;
    // item files follow the program's file rules too.
    ShowConfigTreeViewDesigner(
        *CPCConfigTreeView, "Quillmix - Tree Configuration",
        "You can specify fields to be filled in by using %FIELDNAME%.",
        [this] {
            session_->MarkTreeChanged();
            UpdateAll();
        },
        [this](QWidget* designer, const std::string& path) {
            TWindowQuestions ask(designer);
            return TFileCommands(*session_, ask).MayWrite(session_->CheckWrite(TUserFile::Items, path));
        },
        [this](const std::string& path) { session_->WroteFile(path); });
}

void TMainForm::PreferencesClick()
{
    // Font and colour take effect while the dialog is open; the rest when it has closed.
    TOptions options = session_->Options();
    optionsForm_->ShowModal(options);
    if (ForcedCloseRequested())
        return; // nothing chosen meanwhile takes effect, no folder's leftovers are removed
    if (const std::optional<std::string> refusal = session_->ChangeOptions(options))
        ShowMessageBox(this, QMessageBox::Warning, *refusal);
    ShowDataFileLists();
    UpdateResultText();
}

void TMainForm::Contents1Click()
{
    // The user's guide ships with the sample data: beside the program in a build or portable
    // folder, in the share folder when installed.
    const std::string& dataFolder = session_->Folders().DataFolder;
    const std::string path = dataFolder + kHelpFileName;
    if (platform::GetFileKind(path) != platform::FileKind::File) {
        ShowMessageBox(this, QMessageBox::Information,
                       std::string("The help file \"") + kHelpFileName + "\" was not found in " + dataFolder + ".");
        return;
    }
    OpenWithShell(path, "The user's guide");
}

void TMainForm::VisitForumItemClick()
{
    OpenWithShell(kForumWebPage, "The forum page");
}

void TMainForm::ItemExploreUserFilesClick()
{
    OpenWithShell(session_->Folders().UserDataFolder, "The user-data folder");
}

void TMainForm::OpenWithShell(const std::string& target, const std::string& what)
{
    if (shellOpen_)
        shellOpen_(target);
    else
        OpenOnDesktop(this, target, what);
}

void TMainForm::About1Click() { ShowAboutBox(); }

void TMainForm::About2Click() { ShowAboutBox(); }

void TMainForm::ShowAboutBox()
{
    TMessageBox box(QMessageBox::Information, QStringLiteral("About Quillmix"),
                    QStringLiteral("Quillmix\nVersion " QUILLMIX_VERSION), QMessageBox::Ok, this);
    box.setObjectName(QStringLiteral("AboutBox"));
    box.setIconPixmap(windowIcon().pixmap(64, 64)); // the program's icon, which the application sets
    box.exec();
}
