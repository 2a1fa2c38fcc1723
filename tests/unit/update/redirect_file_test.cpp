#include "update/redirect_file.h"

#include "unit/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

TEST(UpdaterRedirectFolder, LiesInTheMachineWideDataFolder)
{
    EXPECT_EQ(UpdaterRedirectFolder(), "/var/lib/Corvalen/ViRedudoz/RedirectFiles/");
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
    for (const auto& c : cases) {
        EXPECT_TRUE(WriteUpdaterRedirectFileIn(folder, "Quillmix", c.programFolder)) << c.programFolder;
        EXPECT_EQ(TempFolder::Read(folder + "Quillmix.pqupdateredirect"), c.content) << c.programFolder;
    }
    EXPECT_TRUE(WriteUpdaterRedirectFileIn(folder, "My Product", "/p/"));
    EXPECT_EQ(TempFolder::Read(folder + "My Product.pqupdateredirect"), "/p");
}

TEST(WriteUpdaterRedirectFileIn, RefusesWhatItCannotWriteAndStemsThatArePaths)
{
    TempFolder common;
    const std::string blocker = common.Write("file", "x");
    EXPECT_FALSE(WriteUpdaterRedirectFileIn(blocker + "/RedirectFiles/", "Quillmix", "/p"));
    EXPECT_FALSE(WriteUpdaterRedirectFileIn(common / "R/", "../escape", "/p"));
    EXPECT_FALSE(std::filesystem::exists(common / "escape.pqupdateredirect"));
    const std::string file = common.Write("Q.pqupdateredirect", "old");
    std::filesystem::permissions(file, std::filesystem::perms::owner_read);
    EXPECT_FALSE(WriteUpdaterRedirectFileIn(common.str() + "/", "Q", "/new"));
    EXPECT_EQ(TempFolder::Read(file), "old");
}

} // namespace
