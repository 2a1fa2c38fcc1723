#pragma once
// The program's event loops and the forced close that ends them all.
//
// The application's own loop runs through ExecApplicationLoop; every loop that runs inside it (a
// dialog's exec(), a message box, a drag, a QEventLoop of a window shown without an owner) is a
// nested loop.
//
// BeginForcedClose ends the program at once, whatever window is open: every event loop running on
// the GUI thread is left, every loop started afterwards returns at once, and the application's own
// loop ends (or is never started), so the stack unwinds to main() and the program ends. Nothing is
// saved on that path.
//
// How other code cooperates:
// - A window run with exec() or a QEventLoop of its own needs nothing more: its loop returns as if
//   the window had been cancelled (QDialog::Rejected, a message box with no button clicked). Its
//   caller must treat every result but an explicit OK or Yes as Cancel.
// - Code that goes on after a nested loop has returned, and would then write a file, start a
//   program or begin anything long, first checks ForcedCloseRequested() and returns if it is set.
// - A worker thread checks ForcedCloseRequested() between steps and in any progress callback (a
//   download aborts), so it ends within a fraction of a second; the GUI thread may then join it.
//   It never writes a user file after the flag is set, and no thread outlives main() unjoined.

#include <atomic>

// The state behind the functions below; the program has one instance (ProgramForcedClose).
class TForcedClose {
public:
    bool Requested() const;
    void Begin();
    int ExecApplicationLoop();
    void EndApplicationLoop();
    bool NestedEventLoopRunning() const;

    // Back to the state of a program that has just started, so that a test does not inherit an
    // earlier test's forced close. No event loop may run (std::logic_error).
    void Reset();

private:
    std::atomic<bool> requested_{false};
    bool applicationLoopRunning_ = false;
};

// The instance that the functions below use.
TForcedClose& ProgramForcedClose();

// True once a forced close has begun; any thread may ask.
bool ForcedCloseRequested();

// Begins the forced close; GUI thread only.
void BeginForcedClose();

// Runs the application's own event loop and returns its exit code; returns 0 at once when a forced
// close began before the loop could start (during the first showing of the main window).
int ExecApplicationLoop();

// Ends the application's own loop and every loop running inside it, each as if cancelled, once
// the main window has closed; does nothing while the application's loop is not running.
// (QCoreApplication::quit would ask every window first, and a window that refuses to close, like
// the update result, would keep the program running without its main window.)
void EndApplicationLoop();

// True while a loop runs inside the application's own one (or, before it runs, any loop at all):
// a modal dialog, a message box or a window with a loop of its own is open.
bool NestedEventLoopRunning();
