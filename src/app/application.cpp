#include "app/application.h"

#include "app/app_icon.h"
#include "app/paste_guard.h"
#include "support/widgets/message_box.h"

#include <csignal>
#include <string>

namespace {

// QApplication keeps a reference to its argument count and the array for its whole life.
std::string g_programName;
int g_toolkitArgc = 1;
char* g_toolkitArgv[] = {nullptr, nullptr};

int& ToolkitArguments(const char* programName)
{
    g_programName = programName && *programName ? programName : "quillmix";
    g_toolkitArgv[0] = g_programName.data();
    return g_toolkitArgc;
}

} // namespace

TApplication::TApplication(const char* programName)
    : QApplication(ToolkitArguments(programName), g_toolkitArgv)
{
    std::signal(SIGPIPE, SIG_IGN);
    setApplicationName(QStringLiteral("Quillmix"));
    setWindowIcon(ApplicationIcon());
    // Lets the desktop match the windows to the installed menu entry.
    setDesktopFileName(QLatin1String(kDesktopEntryName));
    installEventFilter(new TPasteGuard(this));
}

bool TApplication::notify(QObject* receiver, QEvent* event)
{
    bool handled = false;
    ShowingErrors(nullptr, [&] { handled = QApplication::notify(receiver, event); });
    return handled;
}
