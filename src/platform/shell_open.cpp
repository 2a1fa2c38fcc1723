/*
 * Opens a target with xdg-open and turns how that process ended into a message for the user.
 * StartWatchedShellOpen builds the argument vector and hands it to StartWatchedProcess.
 * ShellOpenFailure maps the reported ProcessEnd to a start error, a signal or one of xdg-open's
 * exit statuses.
 */
#include "platform/shell_open.h"

#include <cerrno>
#include <cstring>
#include <vector>

namespace platform {

namespace {

// Requires a non-empty target because front() is read. A target such as "-help" is passed as
// "./-help".
std::vector<std::string> OpenerArguments(const std::string& target)
{
    // xdg-open would read a leading "-" as one of its options.
    return {"xdg-open", target.front() == '-' ? "./" + target : target};
}

} // namespace

FileDescriptor StartWatchedShellOpen(const std::string& target)
{
    // Checked before OpenerArguments, which reads the first character.
    if (target.empty())
        return FileDescriptor(-1);
    return StartWatchedProcess(OpenerArguments(target));
}

std::string ShellOpenFailure(const std::optional<ProcessEnd>& end)
{
    if (!end)
        return "The desktop opener \"xdg-open\" could not be started.";
    switch (end->kind) {
    case ProcessEnd::Kind::NotStarted:
        // ENOENT means no xdg-open executable was found on PATH.
        if (end->value == ENOENT)
            return "The desktop opener \"xdg-open\" is not installed (it comes with the package xdg-utils).";
        return std::string("The desktop opener \"xdg-open\" could not be started: ") + std::strerror(end->value) + ".";
    case ProcessEnd::Kind::Signalled:
        // For a signalled end, value holds the signal number.
        return "The desktop opener \"xdg-open\" was ended by signal " + std::to_string(end->value) + " ("
            + strsignal(end->value) + ").";
    case ProcessEnd::Kind::Exited:
        break;
    }
    // The exit statuses xdg-open documents.
    switch (end->value) {
    // Exit status 0 means success, so the empty string reports no failure.
    case 0:
        return "";
    case 1:
        return "The desktop opener \"xdg-open\" did not accept the request (exit status 1).";
    case 2:
        return "The desktop opener \"xdg-open\" did not find it (exit status 2).";
    case 3:
        return "The desktop opener \"xdg-open\" found no program to open it with (exit status 3).";
    case 4:
        return "The desktop opener \"xdg-open\" started a program for it, but the opening failed (exit status 4).";
    default:
        return "The desktop opener \"xdg-open\" failed with exit status " + std::to_string(end->value) + ".";
    }
}

} // namespace platform
