/*
 * Tests two options helpers: the help text listing the fields for the custom date variable, and
 * AcceptUserDataFolder. AcceptUserDataFolder decides whether a picked folder is taken and may ask
 * before creating its subfolders. The fixture runs each choice inside a fresh temporary folder and
 * records whether the question callback ran.
 */
#include "options/custom_date_help.h"
#include "options/user_data_folder_choice.h"

#include "unit/temp_folder.h"

#include <filesystem>
#include <gtest/gtest.h>

TEST(CustomDateHelp, ListsEveryFieldOnItsOwnLine)
{
    const std::string text = CustomDateFieldsExplanation();
    // rfind with position 0 can only match at the start, so this checks that the text opens with
    // the header and the first two field lines.
    EXPECT_EQ(text.rfind("Fields for use when expanding the %CUSTOMDATE% variable (from strftime function in c library):\r\n"
                         "  %a\tAbbreviated weekday name\r\n"
                         "  %A\tFull weekday name\r\n",
                         0),
              0u);
    EXPECT_NE(text.find("\r\n  %d\tDay of month as decimal number (01 \x96 31)\r\n"), std::string::npos);
    EXPECT_NE(text.find("\r\n  %w\tWeekday as decimal number (0 \x96 6; Sunday is 0)\r\n"), std::string::npos);
    const std::string last = "  %Z\tTime-zone abbreviation\r\n";
    ASSERT_GE(text.size(), last.size());
    EXPECT_EQ(text.substr(text.size() - last.size()), last);
    std::size_t lines = 0;
    for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2))
        ++lines;
    EXPECT_EQ(lines, 23u);
    EXPECT_EQ(text.find('\n'), text.find("\r\n") + 1); // no lone LF
}

class UserDataFolderChoice : public ::testing::Test {
protected:
    // Clears asked before each call, so a test can see whether this choice asked for confirmation.
    // The callback's return value stands for the user's answer.
    std::optional<std::string> Choose(const std::string& chosen, bool answer)
    {
        asked = false;
        return AcceptUserDataFolder(chosen, [&] {
            asked = true;
            return answer;
        });
    }
    bool Exists(const std::string& name) const { return std::filesystem::is_directory(temp / name); }

    TempFolder temp;
    bool asked = false;
};

TEST_F(UserDataFolderChoice, AFolderWithBothSubfoldersIsTakenWithoutAQuestion)
{
    std::filesystem::create_directories(temp / "data/trees");
    std::filesystem::create_directories(temp / "data/vars");
    EXPECT_EQ(Choose(temp / "data", false), temp / "data");
    EXPECT_FALSE(asked);
}

TEST_F(UserDataFolderChoice, MissingSubfoldersAreMadeOnlyWhenConfirmed)
{
    std::filesystem::create_directories(temp / "data/trees");
    // Declining returns nullopt and creates nothing. Accepting creates the missing "vars" and
    // keeps "trees".
    EXPECT_EQ(Choose(temp / "data", false), std::nullopt);
    EXPECT_TRUE(asked);
    EXPECT_FALSE(Exists("data/vars"));

    EXPECT_EQ(Choose(temp / "data", true), temp / "data");
    EXPECT_TRUE(asked);
    EXPECT_TRUE(Exists("data/trees"));
    EXPECT_TRUE(Exists("data/vars"));
}

TEST_F(UserDataFolderChoice, AFolderThatCannotTakeSubfoldersIsStillChosen)
{
    std::filesystem::create_directories(temp / "locked");
    // The owner gets read and execute only, so creating subfolders inside fails for a non-root
    // user.
    std::filesystem::permissions(temp / "locked", std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    // The creation failure is left to the check that applies the folder.
    EXPECT_EQ(Choose(temp / "locked", true), temp / "locked");
    if (::geteuid() != 0) { // root may create folders anyway
        EXPECT_FALSE(Exists("locked/trees"));
    }
}

TEST_F(UserDataFolderChoice, NoExistingFolderKeepsTheField)
{
    const std::string file = temp.Write("file.txt", "x");
    // An empty path, a missing path and a regular file all return nullopt without asking.
    for (const std::string& chosen : {std::string(), temp / "missing", file}) {
        EXPECT_EQ(Choose(chosen, true), std::nullopt) << chosen;
        EXPECT_FALSE(asked) << chosen;
    }
}
