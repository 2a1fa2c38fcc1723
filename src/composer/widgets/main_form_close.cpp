// Closing: the window's side of the close protocol (composer/close_protocol.h). The protocol
// decides; the window asks its questions, refuses a close while another window's loop runs, and
// ends the program's loops once the close is decided.

#include "composer/widgets/main_form.h"

#include "composer/close_protocol.h"
#include "composer/widgets/window_questions.h"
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
    event->ignore();
    switch (closing_->Gate()) {
    case TCloseProtocol::TGate::Allow:
        event->accept();
        EndUpdateCheck();
        // The program ends with its main window. Qt would end it only when its last visible
        // window closes, which never happens while the window waits in the notification area.
        EndApplicationLoop();
        return;
    case TCloseProtocol::TGate::Busy:
        RefuseCloseWhileModal();
        return;
    case TCloseProtocol::TGate::Prepare:
        break;
    }
    // An update check waiting on the network ends with the program.
    if (!UpdateCheckIsWaiting() && RefuseCloseWhileModal())
        return;
    // The save question and the letter see what was typed; an edit the grid refuses keeps the
    // window open, with the user back in the edit.
    if (!TakePendingEdits())
        return;
    TWindowQuestions ask(this, [this] { RunHeldRefreshes(); });
    if (!closing_->PrepareExit(closeRequest_, ask, WindowLayout(), stdout, stderr))
        return;
    TakeNoMoreInput();
    ExitTimer->start();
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
    // The exit may be waiting for the save question. Qt lets a close request from the desktop
    // through to a window that is closing even while a modal window blocks it, and takes the
    // window off the screen without asking this one again: the question would then end with a
    // hidden main window and a running process.
    if (closing_->Gate() != TCloseProtocol::TGate::Busy || event->type() != QEvent::Close ||
        watched != static_cast<const QObject*>(windowHandle()))
        return false;
    RefuseCloseWhileModal();
    return true;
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
    closing_->Force();
    // Whatever modal window or nested loop is open is left as well (its question answers as
    // cancelled), and the program ends.
    BeginForcedClose();
    close();
}

namespace {

// Input that reaches the program's windows once a close is decided changes nothing: what was typed
// would go into the tree after the save question was answered.
class TInputAfterClose : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::InputMethod:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::Drop:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
            return true;
        default:
            return false;
        }
    }
};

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
        // The session is over: as any forced end, at any moment, with nothing saved.
        form_.CloseForced();
        return true; // Qt's own handling would ask every window to close, and the dialogs refuse
    }

private:
    TMainForm& form_;
};

} // namespace

void TMainForm::TakeNoMoreInput()
{
    QCoreApplication::instance()->installEventFilter(new TInputAfterClose(this));
}

void TMainForm::ConnectSessionEnd()
{
    if (QCoreApplication* application = QCoreApplication::instance())
        application->installEventFilter(new TSessionEndWatcher(*this));
}
