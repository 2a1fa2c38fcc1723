/*
 * Tests that StartWatchedShellOpen runs the desktop opener found on PATH with the target as a
 * single argument. It returns a descriptor that becomes readable once the opener has ended.
 * ReadProcessEnd turns that report into a ProcessEnd, and ShellOpenFailure turns the ProcessEnd
 * into a message. Each fixture writes an executable xdg-open script into a temporary bin folder
 * and puts only that folder on PATH through ScopedEnv, so the test decides what runs. FakeOpener's
 * script records its arguments, and ScriptedOpener's lists its inherited descriptors and exits
 * with a chosen status. Tests wait on the descriptor with AwaitEnd before reading the result.
 */
#include "platform/shell_open.h"

#include "unit/folder_tree.h"
#include "unit/scoped_env.h"
#include "unit/temp_folder.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <poll.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using testing_env::ScopedEnv;

namespace {

// A stand-in opener on PATH that records its arguments, one per line.
class FakeOpener : public ::testing::Test
{
protected:
    FakeOpener()
    {
        // The script writes its argument count and then each argument on its own line to a .tmp
        // file, then renames it. The file named by QM_OPENED therefore only ever appears complete,
        // and recorded() never reads a half-written list.
        std::string script =
            WriteFileAt(temp / "bin/xdg-open", "#!/bin/sh\n"
                                               "printf '%s\\n' \"$#\" \"$@\" > \"$QM_OPENED.tmp\"\n"
                                               "/bin/mv \"$QM_OPENED.tmp\" \"$QM_OPENED\"\n");
        // owner_all makes the script executable; without the execute bit the opener found on PATH
        // could not be run.
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
        // PATH holds only the temporary bin folder, so xdg-open resolves to this script, and
        // QM_OPENED tells the script where to leave its record.
        env.set("PATH", temp / "bin").set("QM_OPENED", temp / "opened");
    }

    std::string recorded()
    {
        // The opener runs apart from the test, so this polls every 10 ms up to 500 times, about
        // five seconds, for the renamed file before reading it.
        for (int i = 0; i < 500 && !std::filesystem::exists(temp / "opened"); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return TempFolder::Read(temp / "opened");
    }

    TempFolder temp;
    ScopedEnv env;
};

} // namespace

TEST_F(FakeOpener, PassesTheTargetAsOneUninterpretedArgument)
{
    // The name holds a semicolon, a command substitution, backticks and a glob. If any shell
    // interpreted it, a file named pwned would appear in the working folder or in temp.
    std::string target = temp / "my letters; touch pwned $(touch pwned2) `touch pwned3` *";
    const platform::FileDescriptor report = platform::StartWatchedShellOpen(target);
    ASSERT_TRUE(report.valid());
    // A first line of "1" shows that the whole name, spaces and all, arrived as exactly one
    // argument, unchanged.
    EXPECT_EQ(recorded(), "1\n" + target + "\n");
    EXPECT_FALSE(std::filesystem::exists("pwned"));
    EXPECT_FALSE(std::filesystem::exists(temp / "pwned"));
}

TEST_F(FakeOpener, NeverLetsATargetPassAsAnOption)
{
    const platform::FileDescriptor report = platform::StartWatchedShellOpen("--help");
    ASSERT_TRUE(report.valid());
    // A target that starts with a dash reaches the opener as ./--help, so the opener sees a
    // relative path rather than an option.
    EXPECT_EQ(recorded(), "1\n./--help\n");
}

namespace {

// The watched opener's report, read once the descriptor says it is there.
std::optional<platform::ProcessEnd> AwaitEnd(const platform::FileDescriptor& report)
{
    // Waits up to 20 seconds for the report to become readable. A timeout or poll error gives
    // nullopt, so callers fail an assertion instead of blocking inside ReadProcessEnd.
    pollfd ready{report.get(), POLLIN, 0};
    if (::poll(&ready, 1, 20000) != 1)
        return std::nullopt;
    return platform::ReadProcessEnd(report.get());
}

// A stand-in opener that lists the descriptors it passes on to the programs it starts (those that
// are not close-on-exec) and ends with the status in QM_STATUS.
class ScriptedOpener : public ::testing::Test
{
protected:
    ScriptedOpener()
    {
        // ls lists /proc/self/fd of its own process, which shows every descriptor that survived
        // exec through the opener. The script then exits with QM_STATUS, which each test sets
        // before starting the opener.
        std::string script = WriteFileAt(temp / "bin/xdg-open", "#!/bin/sh\n"
                                                                 "/bin/ls /proc/self/fd > \"$QM_FDS\"\n"
                                                                 "exit \"$QM_STATUS\"\n");
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
        env.set("PATH", temp / "bin").set("QM_FDS", temp / "fds");
    }

    TempFolder temp;
    ScopedEnv env;
};

} // namespace

TEST_F(ScriptedOpener, ReportsHowTheOpenerEndedAndWhatThatMeans)
{
    // Status 0 gives an empty reason, 3 and 4 each have their own message, and any other exit
    // status, such as 9, falls to the generic message that names the number.
    const struct {
        const char* status;
        const char* reason;
    } cases[] = {
        {"0", ""},
        {"3", "The desktop opener \"xdg-open\" found no program to open it with (exit status 3)."},
        {"4", "The desktop opener \"xdg-open\" started a program for it, but the opening failed (exit status 4)."},
        {"9", "The desktop opener \"xdg-open\" failed with exit status 9."},
    };
    for (const auto& c : cases) {
        env.set("QM_STATUS", c.status);
        const platform::FileDescriptor report = platform::StartWatchedShellOpen(temp / "letter.txt");
        ASSERT_TRUE(report.valid());
        const std::optional<platform::ProcessEnd> end = AwaitEnd(report);
        ASSERT_TRUE(end) << c.status;
        EXPECT_EQ(end->kind, platform::ProcessEnd::Kind::Exited);
        // stoi turns "3" into 3, the exit status the report must carry for that case.
        EXPECT_EQ(end->value, std::stoi(c.status));
        EXPECT_EQ(platform::ShellOpenFailure(end), c.reason);
    }
}

TEST_F(ScriptedOpener, WatchesWithoutAChildThreadOrDescriptorOfOurs)
{
    env.set("QM_STATUS", "0");
    // Not close-on-exec, so a program started with it would inherit it.
    const int ours = ::fcntl(::open("/dev/null", O_RDONLY), F_DUPFD, 50);
    ASSERT_GE(ours, 50);
    const platform::FileDescriptor report = platform::StartWatchedShellOpen(temp / "letter.txt");
    ASSERT_TRUE(report.valid());
    // waitpid(-1) failing with ECHILD shows that this process has no child of its own to reap
    // after the start.
    EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1) << "nothing of ours to reap";
    EXPECT_EQ(errno, ECHILD);
    auto tasks = std::filesystem::directory_iterator("/proc/self/task");
    // Each entry in /proc/self/task is one thread, so a count of one means no watcher thread was
    // started here.
    EXPECT_EQ(std::distance(tasks, {}), 1) << "still single-threaded";
    ASSERT_TRUE(AwaitEnd(report));
    ::close(ours);
    // The standard streams, and the listing's own descriptor 3: nothing of this process.
    EXPECT_EQ(TempFolder::Read(temp / "fds"), "0\n1\n2\n3\n");
}

TEST_F(ScriptedOpener, KeepsWhatTheOpenerPrintsOffStandardOutput)
{
    // Standard output may be carrying a letter; here it goes to a file for the test's length.
    std::string script = WriteFileAt(temp / "bin/xdg-open", "#!/bin/sh\necho chatter\n");
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    const std::string captured = temp / "stdout";
    // Flushing first sends already-buffered test output to the real standard output rather than
    // into the capture file.
    std::fflush(stdout);
    // saved holds the original standard output so it can be put back right after the start. Only
    // the start call sees the capture file on descriptor 1, so an echo reaching it would show up
    // in the file.
    const int saved = ::dup(STDOUT_FILENO);
    const int file = ::open(captured.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::dup2(file, STDOUT_FILENO);
    ::close(file);
    const platform::FileDescriptor report = platform::StartWatchedShellOpen(temp / "letter.txt");
    ::dup2(saved, STDOUT_FILENO);
    ::close(saved);
    ASSERT_TRUE(report.valid());
    const std::optional<platform::ProcessEnd> end = AwaitEnd(report);
    ASSERT_TRUE(end);
    EXPECT_EQ(platform::ShellOpenFailure(end), "");
    // The capture file stays empty, so the opener's "chatter" did not reach this process's
    // standard output.
    EXPECT_EQ(TempFolder::Read(captured), "");
}

TEST_F(ScriptedOpener, SaysWhenTheOpenerIsMissing)
{
    // With an empty folder on PATH no xdg-open exists. The start still returns a valid descriptor,
    // and the failure arrives through the report as NotStarted.
    env.set("PATH", temp / "empty");
    const platform::FileDescriptor report = platform::StartWatchedShellOpen("/tmp");
    ASSERT_TRUE(report.valid());
    const std::optional<platform::ProcessEnd> end = AwaitEnd(report);
    ASSERT_TRUE(end);
    EXPECT_EQ(end->kind, platform::ProcessEnd::Kind::NotStarted);
    EXPECT_EQ(platform::ShellOpenFailure(end),
              "The desktop opener \"xdg-open\" is not installed (it comes with the package xdg-utils).");
    // An empty target yields an invalid descriptor straight away.
    EXPECT_FALSE(platform::StartWatchedShellOpen("").valid());
}

TEST(ShellOpenFailure, NamesTheSignalAndAWatcherThatSaidNothing)
{
    // A Signalled end names the signal number with its description, as in "signal 9 (Killed)". A
    // nullopt end, which AwaitEnd returns on timeout, gets the could-not-be-started message.
    EXPECT_EQ(platform::ShellOpenFailure(platform::ProcessEnd{platform::ProcessEnd::Kind::Signalled, SIGKILL}),
              "The desktop opener \"xdg-open\" was ended by signal 9 (Killed).");
    EXPECT_EQ(platform::ShellOpenFailure(std::nullopt), "The desktop opener \"xdg-open\" could not be started.");
}
