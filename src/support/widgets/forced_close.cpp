/*
 * Implements the forced close on one file-scope instance, to which the free functions forward. An
 * atomic flag records the request so that any thread can read it. A plain flag, set only around
 * QCoreApplication::exec, lets the code tell the application's loop from nested ones by comparing
 * against the thread's loop level.
 */
#include "support/widgets/forced_close.h"

#include <QCoreApplication>
#include <QThread>

#include <stdexcept>

namespace {

int LoopLevel()
{
    return QThread::currentThread()->loopLevel();
}

TForcedClose g_program;

} // namespace

bool TForcedClose::Requested() const
{
    return requested_.load();
}

void TForcedClose::Begin()
{
    requested_.store(true);
    // QCoreApplication::exit leaves every loop of this thread, and any loop started afterwards
    // returns at once. Outside any loop there is nothing to leave, and ExecApplicationLoop will
    // not start one.
    if (LoopLevel() > 0)
        QCoreApplication::exit(0);
}

int TForcedClose::ExecApplicationLoop()
{
    if (Requested())
        return 0;
    applicationLoopRunning_ = true;
    const int result = QCoreApplication::exec();
    applicationLoopRunning_ = false;
    return result;
}

void TForcedClose::EndApplicationLoop()
{
    if (applicationLoopRunning_)
        QCoreApplication::exit(0);
}

bool TForcedClose::NestedEventLoopRunning() const
{
    // While the application loop runs, the level is at least 1, so only a second level counts as
    // nested; before it runs, any level above 0 does.
    return LoopLevel() > (applicationLoopRunning_ ? 1 : 0);
}

void TForcedClose::Reset()
{
    if (LoopLevel() > 0)
        throw std::logic_error("The forced close is reset while an event loop runs");
    requested_.store(false);
    applicationLoopRunning_ = false;
}

TForcedClose& ProgramForcedClose()
{
    return g_program;
}

bool ForcedCloseRequested()
{
    return g_program.Requested();
}

void BeginForcedClose()
{
    g_program.Begin();
}

int ExecApplicationLoop()
{
    return g_program.ExecApplicationLoop();
}

void EndApplicationLoop()
{
    g_program.EndApplicationLoop();
}

bool NestedEventLoopRunning()
{
    return g_program.NestedEventLoopRunning();
}
