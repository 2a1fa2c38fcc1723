#include "platform/shell_open.h"

#include "unit/folder_tree.h"
#include "unit/scoped_env.h"
#include "unit/temp_folder.h"

#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <thread>

using platform::ShellOpen;
using testing_env::ScopedEnv;

namespace {

// A stand-in opener on PATH that records its arguments, one per line.
class FakeOpener : public ::testing::Test
{
protected:
    FakeOpener()
    {
        std::string script =
            WriteFileAt(temp / "bin/xdg-open", "#!/bin/sh\n"
                                               "printf '%s\\n' \"$#\" \"$@\" > \"$QM_OPENED.tmp\"\n"
                                               "/bin/mv \"$QM_OPENED.tmp\" \"$QM_OPENED\"\n");
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
        env.set("PATH", temp / "bin").set("QM_OPENED", temp / "opened");
    }

    std::string recorded()
    {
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
    std::string target = temp / "my letters; touch pwned $(touch pwned2) `touch pwned3` *";
    ASSERT_TRUE(ShellOpen(target));
    EXPECT_EQ(recorded(), "1\n" + target + "\n");
    EXPECT_FALSE(std::filesystem::exists("pwned"));
    EXPECT_FALSE(std::filesystem::exists(temp / "pwned"));
}

TEST_F(FakeOpener, LeavesNoChildProcessOrThreadBehind)
{
    ASSERT_TRUE(ShellOpen(temp / "letter.txt"));
    EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1) << "nothing of ours to reap";
    EXPECT_EQ(errno, ECHILD);
    auto tasks = std::filesystem::directory_iterator("/proc/self/task");
    EXPECT_EQ(std::distance(tasks, {}), 1) << "still single-threaded";
    EXPECT_EQ(recorded(), "1\n" + (temp / "letter.txt") + "\n");
}

TEST_F(FakeOpener, NeverLetsATargetPassAsAnOption)
{
    ASSERT_TRUE(ShellOpen("--help"));
    EXPECT_EQ(recorded(), "1\n./--help\n");
}

TEST_F(FakeOpener, ReportsWhatCannotBeOpened)
{
    EXPECT_FALSE(ShellOpen(""));
    env.set("PATH", temp / "empty");
    EXPECT_FALSE(ShellOpen("/tmp"));
}
