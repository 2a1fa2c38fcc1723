/*
 * Holds back the toolkit's messages from construction until Met(), and turns a fatal message into
 * one line on standard error and exit status 1. The held list and the previous handler are globals
 * shared by HoldOrEnd and Met().
 */
#include "app/display_required.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// A message held back, with what its context points to (the toolkit's own static texts).
struct HeldMessage {
    QtMsgType type;
    const char* file;
    int line;
    const char* function;
    const char* category;
    QString text;
};

QtMessageHandler g_previous = nullptr;
std::vector<HeldMessage> g_held;

void HoldOrEnd(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtFatalMsg) {
        std::fputs("quillmix: cannot connect to a display; Quillmix needs one (X11 or Wayland) to show its window\n",
                   stderr);
        std::fflush(stderr);
        // _Exit ends at once, without destructors or atexit handlers, so the half-made application
        // object is never torn down.
        std::_Exit(1);
    }
    g_held.push_back({type, context.file, context.line, context.function, context.category, text});
}

} // namespace

TDisplayRequired::TDisplayRequired()
{
    g_previous = qInstallMessageHandler(HoldOrEnd);
}

TDisplayRequired::~TDisplayRequired()
{
    if (waiting_)
        Met();
}

void TDisplayRequired::Met()
{
    waiting_ = false;
    // The previous handler returns before the replay, so the held messages reach it instead of
    // coming back into HoldOrEnd.
    qInstallMessageHandler(g_previous);
    for (const HeldMessage& held : g_held) {
        const QMessageLogContext context(held.file, held.line, held.function, held.category);
        qt_message_output(held.type, context, held.text);
    }
    g_held.clear();
}
