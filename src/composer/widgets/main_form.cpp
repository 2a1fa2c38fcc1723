#include "composer/widgets/main_form.h"

#include "composer/close_protocol.h"
#include "composer/composer_session.h"
#include "composer/file_commands.h"
#include "configtree/custom_config_tree_view.h"
#include "letter_engine/template_engine.h"
#include "letter_engine/variable_rows.h"
#include "options/widgets/options_form.h"
#include "options/widgets/view_font_and_color.h"
#include "settings_file/widgets/window_placement.h"
#include "support/widgets/message_box.h"
#include "support/widgets/text_boundary.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QShowEvent>
#include <QWindow>

#include <stdexcept>
#include <utility>

TMainForm::TMainForm(const TSessionFolders& folders, QWidget* owner)
    : QMainWindow(owner)
{
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QStringLiteral("Quillmix"));
    CreateComponents(folders);
    FollowNormalRect(*this); // the settings store the size the window had before it was maximized
    previousForegroundWindow_ = QApplication::activeWindow();
    ConnectSessionEnd();
    // The program ends when this window closes (closeEvent), not when its last visible window
    // does: while this window waits in the notification area, closing a dialog must not end it.
    QGuiApplication::setQuitOnLastWindowClosed(false);
}

TMainForm::~TMainForm()
{
    // The panes show the rows and the tree, which go before QWidget removes its children.
    session_->VariableRows().OnChange = nullptr;
    session_->SetResultTextListener(nullptr);
    session_->Engine().OnCommentsPanel = nullptr;
    DisconnectConfigTree();
    ItemRichEdit->disconnect(this);
    ItemRichEdit->removeEventFilter(this); // losing the focus now would rebuild the letter
    delete takeCentralWidget();
}

void TMainForm::SetOptionsForm(TOptionsForm* optionsForm) { optionsForm_ = optionsForm; }

TOptionsForm* TMainForm::OptionsForm() const { return optionsForm_; }

void TMainForm::SetDownloadThreads(DownloadThreads& threads) { downloadThreads_ = &threads; }

void TMainForm::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // Close requests from the desktop reach the window's handle first (RefusesNestedCloseRequest);
    // installing again changes nothing.
    if (QWindow* handle = windowHandle())
        handle->installEventFilter(this);
    ReleasePanesOnceLaidOut();
}

void TMainForm::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    ReleasePanesOnceLaidOut();
}

void TMainForm::InitializeOnShow(const std::vector<std::string>& arguments)
{
    if (!optionsForm_)
        throw std::logic_error("The options dialog must exist before the main window is shown");
    if (std::exchange(started_, true))
        return;
    // The native window exists before the stored placement is applied, so its frame can be fitted
    // once the window manager has framed it.
    winId();
    LoadStoredSettings();
    TextResult->viewport()->update();
    // A tree or variable set that cannot be read is reported, and the start goes on: the command
    // line and the first result still come.
    ShowingErrors(this, [this] {
        RunFileCommand([this](TFileCommands& commands) { commands.ChooseConfigTree(session_->SelectedTree()); });
    });
    ShowingErrors(this, [this] { LoadVariableSettings(session_->SelectedVars()); });
    ShowFormatting();
    UpdateResultText();
    session_->SetOutputTarget("stdout");
    ProcessCommandLine(arguments);
    if (session_->Options().CheckUpdatesAtStartup)
        StartUpdateCheckAtStartup(); // finishes the sequence when the check has ended
    else
        FinishInitializeOnShow();
}

void TMainForm::FinishInitializeOnShow()
{
    ShowFontAndColor(*TextResult, session_->Options().ResultFont, session_->Options().ResultBackground);
    session_->FinishStartUp();
    UpdateAll();
}

void TMainForm::UpdateAll()
{
    RefreshHold hold(*this);
    UpdateResultText();
    session_->Engine().CollectTreeVariables(false);
}
