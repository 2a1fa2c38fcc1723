#pragma once
// The application object: shows any exception that escapes an event handler as the standard error
// message (ShowingErrors) and goes on running. It guards every editable text box against pasting
// from an empty clipboard (TPasteGuard).
//
// The toolkit is given the program's name only, never its arguments: every argument belongs to the
// program's own command line (platform::ProgramArguments), where "-style=x" sets a variable like
// any other Name=Value. Toolkit settings come from the environment (QT_QPA_PLATFORM,
// QT_STYLE_OVERRIDE, ...). SIGPIPE is ignored, so a write to a closed pipe fails quietly instead of
// ending the program.

#include <QApplication>

class TApplication : public QApplication {
    Q_OBJECT
public:
    // `programName` is argv[0]; it may be null.
    explicit TApplication(const char* programName);

    bool notify(QObject* receiver, QEvent* event) override;
};
