// Closing: the gate every close request passes, the preparation of an ordinary exit, and the two
// ends the program is told of from outside: the forced close and the end of the desktop session.

#include "composer/widgets/main_form.h"

#include "composer/composer_session.h"
#include "support/widgets/forced_close.h"

#include <QApplication>
#include <QCoreApplication>
#include <QCloseEvent>
#include <QScopedValueRollback>
#include <QTimer>
#include <QWindow>

#include <algorithm>

void TMainForm::closeEvent(QCloseEvent* event)
{
    bool canClose = true;
    {
        const QScopedValueRollback inGate(inCloseGate_, true);
        FormCloseQuery(canClose);
    }
    event->setAccepted(canClose);
    if (canClose) {
        EndUpdateCheck();
        FormClose();
        // The program ends with its main window. Qt would end it only when its last visible
        // window closes, which never happens while the window waits in the notification area.
        EndApplicationLoop();
    }
}

void TMainForm::FormCloseQuery(bool& canClose)
{
    if (session_->CloseAllowed()) {
        canClose = true;
        return;
    }
    canClose = false;
    // An update check waiting on the network ends with the program.
    if (!UpdateCheckIsWaiting() && RefuseCloseWhileModal())
        return;
    TakePendingEdits(); // the save question and the letter see what was typed
    PrepareExit();
}

bool TMainForm::RefuseCloseWhileModal()
{
    // Closing this window now would leave the process running, held by the other window's loop,
    // with no window of its own to show.
    if (!NestedEventLoopRunning())
        return false;
    QApplication::beep();
    QWidget* front = QApplication::activeModalWidget();
    if (!front) {
        const QWidgetList windows = QApplication::topLevelWidgets();
        const auto open = std::find_if(windows.begin(), windows.end(), [this](const QWidget* window) {
            return window != this && window->isVisible() && window->windowType() == Qt::Dialog;
        });
        front = open == windows.end() ? nullptr : *open;
    }
    if (front) {
        front->raise();
        front->activateWindow();
    }
    return true;
}

bool TMainForm::RefusesNestedCloseRequest(const QObject* watched, const QEvent* event)
{
    // The gate may be waiting for the save question. Qt lets a close request from the desktop
    // through to a window that is closing even while a modal window blocks it, and takes the
    // window off the screen without asking this one again: the question would then end with a
    // hidden main window and a running process.
    if (!inCloseGate_ || event->type() != QEvent::Close || session_->MayClose || ForcedCloseRequested() ||
        watched != static_cast<const QObject*>(windowHandle()))
        return false;
    RefuseCloseWhileModal();
    return true;
}

void TMainForm::PrepareExit()
{
    if (!SaveStoredSettings())
        return; // the user cancelled the save question: stay open, the letter unwritten
    session_->FinishPreparedExit(closingThroughButton_ ? TComposerSession::TCloseRequest::CloseButton
                                                       : TComposerSession::TCloseRequest::Other,
                                 stdout, stderr);
    ExitTimer->start();
}

void TMainForm::ExitTimerTimer()
{
    ExitTimer->stop();
    if (previousForegroundWindow_)
        previousForegroundWindow_->activateWindow();
    close();
}

void TMainForm::CloseForced()
{
    session_->ForceClose();
    // Whatever modal window or nested loop is open is left as well, and the program ends.
    BeginForcedClose();
    close();
}

void TMainForm::EndSession()
{
    // The session is over: the window closes without a question and saves nothing.
    session_->EndSession();
    close();
}

namespace {

// Qt asks for the session's data (commitDataRequest) when a logout begins, which another program
// may still cancel, and tells nothing of a cancel; so that request changes nothing here. Only the
// session manager's final word (Die) is sure: Qt then sends the application a Quit event, which
// nothing else in the program sends (it leaves its loops with exit(), never quit()).
class TSessionEndWatcher : public QObject {
public:
    explicit TSessionEndWatcher(TMainForm& form) : QObject(&form), form_(form) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != QCoreApplication::instance() || event->type() != QEvent::Quit)
            return false;
        form_.EndSession();
        return true; // Qt's own handling would ask every window to close, and the dialogs refuse
    }

private:
    TMainForm& form_;
};

} // namespace

void TMainForm::ConnectSessionEnd()
{
    if (QCoreApplication* application = QCoreApplication::instance())
        application->installEventFilter(new TSessionEndWatcher(*this));
}
