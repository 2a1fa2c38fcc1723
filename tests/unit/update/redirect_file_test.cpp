/*
 * Tests where the updater's redirect folder lies and what a redirect file written there holds. The
 * folder follows XDG_DATA_HOME and falls back to HOME's .local/share. When no home can be found
 * the folder is empty and writing a redirect file fails. Each redirect file is named after the
 * product with the .pqupdateredirect extension and holds the program folder with one trailing
 * slash removed.
 */
#include "update/redirect_file.h"

#include "unit/current_dir.h"
#include "unit/scoped_env.h"
#include "unit/temp_folder.h"
#include "unit/without_home.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

using testing_env::ScopedEnv;

namespace {

TEST(UpdaterRedirectFolder, LiesInTheUsersDataFolder)
{
    TempFolder home;
    ScopedEnv env;
    // XDG_DATA_HOME is cleared so the first expectation sees the HOME fallback, home/.local/share.
    env.set("HOME", home.str()).unset("XDG_DATA_HOME");
    EXPECT_EQ(UpdaterRedirectFolder(), home / ".local/share/Corvalen/ViRedudoz/RedirectFiles/");
    env.set("XDG_DATA_HOME", "/srv/data");
    EXPECT_EQ(UpdaterRedirectFolder(), "/srv/data/Corvalen/ViRedudoz/RedirectFiles/");

    // Without a home there is no such folder, and nothing is written below the root instead.
    env.unset("XDG_DATA_HOME");
    WithoutHome none;
    ASSERT_EQ(UpdaterRedirectFolder(), "");
    // Switching into the temporary home means a file written relative to the working directory
    // would land where is_empty can see it.
    CurrentDirectory here(home.str());
    EXPECT_FALSE(ZB_WriteUpdaterRedirectFile("Quillmix", "/opt/Quillmix/"));
    EXPECT_TRUE(std::filesystem::is_empty(home.str()));
}

TEST(WriteUpdaterRedirectFileIn, HoldsTheProgramFolderAndNothingElse)
{
    TempFolder common;
    const std::string folder = common / "Corvalen/ViRedudoz/RedirectFiles/";
    const struct {
        std::string programFolder;
        std::string content;
    } cases[] = {
        {"/opt/Quillmix/", "/opt/Quillmix"},
        {"/opt/Quillmix", "/opt/Quillmix"},
        {"/opt/Quillmix//", "/opt/Quillmix/"},
        {"/", "/"},
        {"", ""},
    };
    // Every case rewrites the same Quillmix file, so each read also shows that a later write
    // replaces the old content rather than adding to it. Only one trailing slash goes:
    // "/opt/Quillmix//" keeps one, and "/" and "" stay as they are.
    for (const auto& c : cases) {
        EXPECT_TRUE(WriteUpdaterRedirectFileIn(folder, "Quillmix", c.programFolder)) << c.programFolder;
        EXPECT_EQ(TempFolder::Read(folder + "Quillmix.pqupdateredirect"), c.content) << c.programFolder;
    }
    // A stem with a blank is used verbatim in the file name.
    EXPECT_TRUE(WriteUpdaterRedirectFileIn(folder, "My Product", "/p/"));
    EXPECT_EQ(TempFolder::Read(folder + "My Product.pqupdateredirect"), "/p");
}

TEST(WriteUpdaterRedirectFileIn, RefusesWhatItCannotWriteAndStemsThatArePaths)
{
    TempFolder common;
    const std::string blocker = common.Write("file", "x");
    // The folder cannot be created because its parent path is a regular file.
    EXPECT_FALSE(WriteUpdaterRedirectFileIn(blocker + "/RedirectFiles/", "Quillmix", "/p"));
    // A stem holding ".." is refused, and nothing appears in the folder above R.
    EXPECT_FALSE(WriteUpdaterRedirectFileIn(common / "R/", "../escape", "/p"));
    EXPECT_FALSE(std::filesystem::exists(common / "escape.pqupdateredirect"));
    const std::string file = common.Write("Q.pqupdateredirect", "old");
    // The existing file is made read-only for its owner, so the overwrite fails and the old
    // content must survive.
    std::filesystem::permissions(file, std::filesystem::perms::owner_read);
    EXPECT_FALSE(WriteUpdaterRedirectFileIn(common.str() + "/", "Q", "/new"));
    EXPECT_EQ(TempFolder::Read(file), "old");
}

} // namespace
