#include "composer/widgets/main_form.h"

#include "support/widgets/message_box.h"
#include "letter_engine/template_engine.h"
#include "letter_engine/variable_rows.h"
#include "options/widgets/options_form.h"
#include "support/widgets/text_boundary.h"
#include "options/widgets/view_font_and_color.h"
#include "platform/file_system.h"
#include "platform/file_writer.h"
#include "configtree/custom_config_tree_view.h"
#include "support/app_directory.h"
#include "support/config_directory.h"
#include "support/shipped_data.h"

#include <QApplication>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QShowEvent>
#include <QTimer>
#include <QWindow>

#include <initializer_list>
#include <stdexcept>

TMainForm::TMainForm(QWidget* owner, const std::string& programFolder)
    : QMainWindow(owner)
{
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QStringLiteral("Quillmix"));
    CreateComponents();
    PreviousForegroundWindow = QApplication::activeWindow();
    ResolveFolders(programFolder);
    WriteUpdaterRedirectFile();
    SetSettingsFileName();
    ConnectSessionEnd();
    // The program ends when this window closes (closeEvent), not when its last visible window
    // does: while this window waits in the notification area, closing a dialog must not end it.
    QGuiApplication::setQuitOnLastWindowClosed(false);
}

TMainForm::~TMainForm()
{
    // The panes show the rows and the tree, which go before QWidget removes its children.
    variableRows_->OnChange = nullptr;
    DisconnectConfigTree();
    ItemRichEdit->disconnect(this);
    ItemRichEdit->removeEventFilter(this); // losing the focus now would rebuild the letter
    delete takeCentralWidget();
}

void TMainForm::SetOptionsForm(TOptionsForm* optionsForm) { optionsForm_ = optionsForm; }

TOptionsForm* TMainForm::OptionsForm() const { return optionsForm_; }

namespace {

// A save that a kill, a crash or a power cut interrupted leaves its temporary file behind, as
// large as the file it was to replace; nothing else would ever remove it.
void RemoveInterruptedSaves(std::initializer_list<std::string> folders)
{
    for (const std::string& folder : folders)
        platform::RemoveLeftoverTemporaryFiles(folder);
}

} // namespace

void TMainForm::SetDownloadThreads(DownloadThreads& threads) { downloadThreads_ = &threads; }

void TMainForm::ResolveFolders(const std::string& programFolder)
{
    if (programFolder.empty()) {
        ZB_GetAppDirectory(ProgramFolder);
        ZB_SetCurrentDirToApp("");
    } else {
        ProgramFolder = programFolder;
        platform::SetCurrentDirectory(ProgramFolder);
    }
    ZB_GetConfigDirectory(ProgramFolder, ConfigDirectory, true, "Quillmix", "Corvalen/Quillmix", PortableMode);
    DataFolder = ShippedDataFolder(ProgramFolder);
    SeedConfigDirectory(DataFolder, ConfigDirectory);
    UserDataFolder = DefaultUserDataFolder(ConfigDirectory);
    TreesFolder = UserDataFolder + "/trees/";
    VarsFolder = UserDataFolder + "/vars/";
    RemoveInterruptedSaves({ConfigDirectory, TreesFolder, VarsFolder});
}

void TMainForm::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // Close requests from the desktop reach the window's handle first (RefusesNestedCloseRequest);
    // installing again changes nothing.
    if (QWindow* handle = windowHandle())
        handle->installEventFilter(this);
    // Restoring from the task bar's minimized state is no new showing.
    if (!event->spontaneous())
        InitializeOnShow();
}

void TMainForm::InitializeOnShow()
{
    if (!optionsForm_)
        throw std::logic_error("The options dialog must exist before the main window is shown");
    LoadStoredSettings();
    TextResult->viewport()->update();
    MainConfigComboBoxChange();
    // A variable set that cannot be read is reported, and the start goes on: the command line
    // and the first result still come.
    ShowingErrors(this, [this] { VarSettingsComboBoxChange(); });
    FormattingComboBoxChange();
    OutputTarget = "stdout";
    ProcessCommandLine();
    if (Options.CheckUpdatesAtStartup)
        StartUpdateCheckAtStartup(); // finishes the sequence when the check has ended
    else
        FinishInitializeOnShow();
}

void TMainForm::FinishInitializeOnShow()
{
    ShowFontAndColor(*TextResult, Options.ResultFont, Options.ResultBackground);
    Ready = true;
    UpdateAll();
}

void TMainForm::ApplyUserDataDirectory(const std::string& custom)
{
    const auto hasDataFolders = [](const std::string& folder) {
        return platform::IsDirectory(folder + "/trees") && platform::IsDirectory(folder + "/vars");
    };
    const std::string previous = UserDataFolder;
    if (!custom.empty() && hasDataFolders(custom)) {
        UserDataFolder = custom;
        TreesFolder = custom + "/trees/";
        VarsFolder = custom + "/vars/";
        Options.CustomUserDataDirectory = UserDataFolder;
        if (custom != previous)
            RemoveInterruptedSaves({TreesFolder, VarsFolder});
    } else if (!previous.empty() && hasDataFolders(previous)) {
        Options.CustomUserDataDirectory = previous;
    }
}

void TMainForm::UpdateAll()
{
    RefreshHold hold(*this);
    UpdateResultText();
    Engine().CollectTreeVariables(false);
}
