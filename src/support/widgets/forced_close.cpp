#include "support/widgets/forced_close.h"

#include <QCoreApplication>
#include <QThread>

#include <atomic>

namespace {

std::atomic<bool> g_forcedClose{false};
bool g_applicationLoopRunning = false;

int LoopLevel()
{
    return QThread::currentThread()->loopLevel();
}

} // namespace

bool ForcedCloseRequested()
{
    return g_forcedClose.load();
}

void BeginForcedClose()
{
    g_forcedClose.store(true);
    // QCoreApplication::exit leaves every loop of this thread, and any loop started afterwards
    // returns at once. Outside any loop there is nothing to leave, and ExecApplicationLoop will
    // not start one.
    if (LoopLevel() > 0)
        QCoreApplication::exit(0);
}

int ExecApplicationLoop()
{
    if (ForcedCloseRequested())
        return 0;
    g_applicationLoopRunning = true;
    const int result = QCoreApplication::exec();
    g_applicationLoopRunning = false;
    return result;
}

void EndApplicationLoop()
{
    if (g_applicationLoopRunning)
        QCoreApplication::exit(0);
}

bool NestedEventLoopRunning()
{
    return LoopLevel() > (g_applicationLoopRunning ? 1 : 0);
}
