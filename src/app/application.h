#pragma once
// The application object: shows any exception that escapes an event handler in a message box
// with its text (an exception of unknown kind with an empty text) and goes on running. It guards
// every editable text box against pasting from an empty clipboard (TPasteGuard).
//
// The toolkit is given the program's name only, never its arguments: every argument belongs to the
// program's own command line (platform::ProgramArguments), where "-style=x" sets a variable like
// any other Name=Value. Toolkit settings come from the environment (QT_QPA_PLATFORM,
// QT_STYLE_OVERRIDE, ...). SIGPIPE is ignored, so a write to a closed pipe fails quietly instead of
// ending the program.

#include <QApplication>

#include <exception>

class TApplication : public QApplication {
    Q_OBJECT
public:
    // `programName` is argv[0]; it may be null.
    explicit TApplication(const char* programName);

    bool notify(QObject* receiver, QEvent* event) override;

    // The standard error message for an exception that reached the application.
    static void ShowException(const std::exception_ptr& error);
};

// Runs a handler; an exception it raises is shown as the application's standard error message
// right there, instead of unwinding through Qt's signal code.
template <typename Handler> void RunReportingErrors(Handler&& handler)
{
    try {
        handler();
    } catch (...) {
        TApplication::ShowException(std::current_exception());
    }
}
