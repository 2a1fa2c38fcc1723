#include "composer/widgets/main_form.h"

#include "app/application.h"
#include "letter_engine/template_engine.h"
#include "letter_engine/variable_rows.h"
#include "options/widgets/options_form.h"
#include "app/termination_signal.h"
#include "support/widgets/text_boundary.h"
#include "composer/widgets/window_messages.h"
#include "platform/file_system.h"
#include "configtree/custom_config_tree_view.h"
#include "support/app_directory.h"
#include "support/config_directory.h"
#include "support/shipped_data.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QShowEvent>
#include <QTimer>
#include <QWindow>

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
    terminationSignal_ = std::make_unique<TTerminationSignal>(
        [this] { Dispatch(WM_CLOSE, kForcedCloseWParam, kForcedCloseLParam); });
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
    UserDataFolder = ConfigDirectory + "userdata";
    TreesFolder = UserDataFolder + "/trees/";
    VarsFolder = UserDataFolder + "/vars/";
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
    RunReportingErrors([this] { VarSettingsComboBoxChange(); });
    FormattingComboBoxChange();
    OutputTarget = "stdout";
    ProcessCommandLine();
    if (optionsForm_->CheckBoxCheckUpdatesAtStartup->isChecked())
        StartUpdateCheckAtStartup(); // finishes the sequence when the check has ended
    else
        FinishInitializeOnShow();
}

void TMainForm::FinishInitializeOnShow()
{
    optionsForm_->ApplyFontAndColor();
    Ready = true;
    UpdateAll();
}

void TMainForm::ApplyUserDataDirectory(const std::string& custom)
{
    const auto hasDataFolders = [](const std::string& folder) {
        return platform::IsDirectory(folder + "/trees") && platform::IsDirectory(folder + "/vars");
    };
    const std::string previous = UserDataFolder;
    QLineEdit* field = optionsForm_->EditCustomUserDataDirectory;
    if (!custom.empty() && hasDataFolders(custom)) {
        UserDataFolder = custom;
        TreesFolder = custom + "/trees/";
        VarsFolder = custom + "/vars/";
        if (QStringToAnsi(field->text()) != UserDataFolder)
            field->setText(AnsiToQString(UserDataFolder));
    } else if (!previous.empty() && hasDataFolders(previous)) {
        field->setText(AnsiToQString(previous));
    }
}

void TMainForm::UpdateAll()
{
    RefreshHold hold(*this);
    UpdateResultText();
    Engine().CollectTreeVariables(false);
}
