/*
 * Ignores SIGPIPE, so writing to a closed pipe fails with an error instead of ending the process.
 * Any exception escaping event delivery becomes a critical message box with the exception's text,
 * or with no text for non-standard exceptions.
 */
#include "composer/widgets/application.h"

#include "support/widgets/text_boundary.h"

#include <QMessageBox>

#include <csignal>

TApplication::TApplication(int& argc, char** argv)
    : QApplication(argc, argv)
{
    std::signal(SIGPIPE, SIG_IGN);
    setApplicationName(QStringLiteral("Quillmix"));
}

bool TApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ShowException(std::current_exception());
        return false;
    }
}

void TApplication::ShowException(const std::exception_ptr& error)
{
    QString text;
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        text = AnsiToQString(e.what());
    } catch (...) {
        // Unknown kinds carry no text.
    }
    QMessageBox::critical(QApplication::activeWindow(), QStringLiteral("Quillmix"), text);
}
