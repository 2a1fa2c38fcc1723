/*
 * Tests SpecialFolderPath, which maps CSIDL folder numbers to Linux paths, and UserCacheFolder.
 * The fixture points HOME at a fresh TempFolder and unsets XDG_CONFIG_HOME and XDG_DATA_HOME, so
 * every expected path below derives from that home unless a test sets them again. The tests cover
 * the default layout, XDG variables that count only when absolute, and user-dirs.dirs under the
 * config folder. They also cover a missing, relative or root home.
 */
#include "platform/special_folders.h"

#include "unit/folder_tree.h"
#include "unit/scoped_env.h"
#include "unit/temp_folder.h"
#include "unit/without_home.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace platform;
using testing_env::ScopedEnv;

namespace {

class SpecialFolders : public ::testing::Test
{
protected:
    SpecialFolders() { env.set("HOME", home.str()).unset("XDG_CONFIG_HOME").unset("XDG_DATA_HOME"); }
    TempFolder home;
    ScopedEnv env;
};

} // namespace

// Folders with no Linux counterpart, such as favourites and drives, and numbers outside the known
// set, such as 999 and -1, all give an empty string. Program files and its x86 variant share one
// path.
TEST_F(SpecialFolders, MapsEachFolderBelowHomeOrToASystemFolder)
{
    struct Case {
        int csidl;
        std::string expected;
    } cases[] = {
        {CSIDL_PERSONAL, home / "Documents"},
        {CSIDL_MYPICTURES, home / "Pictures"},
        {CSIDL_APPDATA, home / ".config"},
        {CSIDL_PROFILE, home.str()},
        {CSIDL_STARTMENU, home / ".local/share/applications"},
        {CSIDL_COMMON_APPDATA, home / ".local/share"},
        {CSIDL_PROGRAM_FILES, "/usr/local/bin"},
        {CSIDL_PROGRAM_FILESX86, "/usr/local/bin"},
        {CSIDL_SYSTEM, "/usr/bin"},
        {CSIDL_FAVORITES, ""},
        {CSIDL_DRIVES, ""},
        {999, ""},
        {-1, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SpecialFolderPath(c.csidl), c.expected) << c.csidl;
}

TEST_F(SpecialFolders, HonoursXdgBaseDirectoriesOnlyWhenAbsolute)
{
    TempFolder config;
    // The trailing slash on XDG_CONFIG_HOME is dropped. XDG_DATA_HOME serves both common app data
    // and the start menu, which gets /applications appended.
    env.set("XDG_CONFIG_HOME", config.str() + "/").set("XDG_DATA_HOME", "/srv/data");
    EXPECT_EQ(SpecialFolderPath(CSIDL_APPDATA), config.str());
    EXPECT_EQ(SpecialFolderPath(CSIDL_STARTMENU), "/srv/data/applications");
    EXPECT_EQ(SpecialFolderPath(CSIDL_COMMON_APPDATA), "/srv/data");

    // A relative value is ignored, and the default below home comes back.
    env.set("XDG_CONFIG_HOME", "relative/config");
    EXPECT_EQ(SpecialFolderPath(CSIDL_APPDATA), home / ".config");
}

TEST_F(SpecialFolders, ReadsUserDirectoriesFromTheConfigFolder)
{
    // $HOME inside the quotes expands to the home, backslash-escaped quotes become plain quotes,
    // and the trailing slash of the pictures path is dropped.
    WriteFileAt(home / ".config/user-dirs.dirs", "# written by xdg-user-dirs-update\n"
                                                 "XDG_DOCUMENTS_DIR=\"$HOME/Papers\"\n"
                                                 "XDG_PICTURES_DIR=\"/srv/My \\\"Pics\\\"/\"\n");
    EXPECT_EQ(SpecialFolderPath(CSIDL_PERSONAL), home / "Papers");
    EXPECT_EQ(SpecialFolderPath(CSIDL_MYPICTURES), "/srv/My \"Pics\"");
}

TEST_F(SpecialFolders, IgnoresUserDirectoryLinesItCannotUse)
{
    // Each line is unusable, and each leaves the default Documents. The lines are a relative path,
    // $HOMEWORK (which is not $HOME followed by a slash), an unclosed quote, an unquoted value and
    // a commented line.
    const char* lines[] = {
        "XDG_DOCUMENTS_DIR=\"relative/Docs\"\n", "XDG_DOCUMENTS_DIR=\"$HOMEWORK/Docs\"\n",
        "XDG_DOCUMENTS_DIR=\"/unclosed\n",       "XDG_DOCUMENTS_DIR=/unquoted\n",
        "#XDG_DOCUMENTS_DIR=\"/commented\"\n",
    };
    for (const char* line : lines) {
        WriteFileAt(home / ".config/user-dirs.dirs", line);
        EXPECT_EQ(SpecialFolderPath(CSIDL_PERSONAL), home / "Documents") << line;
    }

    // A 10000-character line ahead of the entries does not stop the reader, and when the key
    // repeats the last value wins, giving /b.
    WriteFileAt(home / ".config/user-dirs.dirs",
                std::string(10000, 'x') + "\nXDG_DOCUMENTS_DIR=\"/a\"\n" + "XDG_DOCUMENTS_DIR=\"/b\"\n");
    EXPECT_EQ(SpecialFolderPath(CSIDL_PERSONAL), "/b");

    std::filesystem::remove(home / ".config/user-dirs.dirs");
    // A FIFO in place of the file would block an ordinary open until a writer appears. The default
    // path is returned without waiting.
    ASSERT_EQ(::mkfifo((home / ".config/user-dirs.dirs").c_str(), 0600), 0);
    EXPECT_EQ(SpecialFolderPath(CSIDL_PERSONAL), home / "Documents") << "a pipe is not waited for";
}

TEST_F(SpecialFolders, ResolvesNothingBelowHomeWhenNoHomeIsFound)
{
    // With no home found, every folder below home and the cache folder come out empty rather than
    // as relative paths.
    WithoutHome none;
    EXPECT_EQ(SpecialFolderPath(CSIDL_PERSONAL), "");
    EXPECT_EQ(SpecialFolderPath(CSIDL_APPDATA), "");
    EXPECT_EQ(SpecialFolderPath(CSIDL_PROFILE), "");
    EXPECT_EQ(SpecialFolderPath(CSIDL_COMMON_APPDATA), "");
    EXPECT_EQ(UserCacheFolder(), "");
}

// An unset, empty or relative HOME all leave the home to the password database: a relative one
// would be taken against the program folder.
TEST_F(SpecialFolders, WithoutAnAbsoluteHomeTheUsersHomeComesFromThePasswordDatabase)
{
    // The expected home comes from the effective user's password entry and must be absolute for
    // the comparisons to be meaningful.
    const passwd* user = ::getpwuid(::geteuid());
    ASSERT_NE(user, nullptr);
    const std::string userHome = user->pw_dir;
    ASSERT_EQ(userHome.front(), '/');
    env.unset("HOME");
    EXPECT_EQ(SpecialFolderPath(CSIDL_PROFILE), userHome);
    EXPECT_EQ(SpecialFolderPath(CSIDL_COMMON_APPDATA), userHome + "/.local/share");
    for (const char* value : {"", "relative/home"}) {
        env.set("HOME", value);
        EXPECT_EQ(SpecialFolderPath(CSIDL_PROFILE), userHome) << value;
        EXPECT_EQ(SpecialFolderPath(CSIDL_PERSONAL), userHome + "/Documents") << value;
        EXPECT_EQ(SpecialFolderPath(CSIDL_APPDATA), userHome + "/.config") << value;
        EXPECT_EQ(SpecialFolderPath(CSIDL_COMMON_APPDATA), userHome + "/.local/share") << value;
    }
}

TEST_F(SpecialFolders, AHomeAtTheRootGivesNoNetworkPaths)
{
    // With HOME at /, subfolders join with a single slash, giving /Documents rather than
    // //Documents.
    env.set("HOME", "/");
    EXPECT_EQ(SpecialFolderPath(CSIDL_PROFILE), "/");
    EXPECT_EQ(SpecialFolderPath(CSIDL_PERSONAL), "/Documents");
    EXPECT_EQ(SpecialFolderPath(CSIDL_APPDATA), "/.config");
    EXPECT_EQ(SpecialFolderPath(CSIDL_STARTMENU), "/.local/share/applications");
}
