/*
 * Checks how the options are written to and read back from the settings file's options section.
 * WrittenSection registers every option with a property saver over fresh storage, saves, and
 * formats the storage as file text. ReadBack parses such text and registers the entries bound to a
 * copy of the given options. Loading then leaves that copy's value for every key the text lacks.
 * Both helpers pass the same default user-data folder, which decides how that folder is stored.
 */
#include "options/options_settings.h"
#include "settings_file/settings_ini_data.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const std::string kDefaultUserData = "/opt/quillmix/userdata";

std::string WrittenSection(TOptions options)
{
    TrsStorage storage;
    TrsPropSaver saver(storage, kOptionsSection);
    AddOptionsEntries(saver, options, kDefaultUserData);
    saver.Save();
    return FormatSettingsFile(storage);
}

TOptions ReadBack(const std::string& file, TOptions options = {})
{
    TrsStorage storage;
    // An ASSERT cannot be used in a function that returns a value, so a parse failure is reported
    // here and the load still runs.
    EXPECT_TRUE(ParseSettingsFile(file, storage));
    TrsPropSaver saver(storage, kOptionsSection);
    AddOptionsEntries(saver, options, kDefaultUserData);
    saver.Load();
    return options;
}

} // namespace

// The keys and notations existing settings files hold.
TEST(OptionsSettings, FirstStartValuesAreWrittenUnderTheDialogsKeys)
{
    // Keys come in alphabetical order. Strings, booleans and enumerations are quoted, numbers are
    // not, and the empty user-data folder has nothing after '='. The colour -16777192 is the value
    // the palette test gives for clInfoBk.
    EXPECT_EQ(WrittenSection(TOptions()), "[OptionsForm.rsPropSaver]\r\n"
                                          "CheckBoxCheckUpdatesAtStartup.Checked=\"False\"\r\n"
                                          "ColorPickCombo.ActiveColor=-16777192\r\n"
                                          "EditCustomDateField.Text=\"%A, %B %d, %Y (%I:%M%p)\"\r\n"
                                          "EditCustomUserDataDirectory.Text=\r\n"
                                          "FontDialog1.Font.Charset=1\r\n"
                                          "FontDialog1.Font.Color=-16777208\r\n"
                                          "FontDialog1.Font.Height=-11\r\n"
                                          "FontDialog1.Font.Name=\"Fixedsys\"\r\n"
                                          "FontDialog1.Font.Pitch=\"fpDefault\"\r\n"
                                          "FontDialog1.Font.Size=8\r\n"
                                          "FontDialog1.Font.Style=\"[]\"\r\n"
                                          "IndentWrapCheckBox.Checked=\"False\"\r\n"
                                          "WrapPosEdit.Value=78\r\n"
                                          "\r\n");
}

TEST(OptionsSettings, EveryValueComesBackAsWritten)
{
    TOptions options;
    // The wrap position 4294967295 must be written digit for digit. The folder name with blanks
    // and quotes checks that quoting survives the round trip.
    options.WrapPos = 4294967295u;
    options.IndentWrap = true;
    options.ResultFont.Charset = 238;
    options.ResultFont.Color = 0x00123456;
    options.ResultFont.Name = "Courier New";
    options.ResultFont.SetSize(14);
    options.ResultFont.Pitch = TFontPitch::fpFixed;
    options.ResultFont.Style = fsBold | fsUnderline;
    options.ResultBackground = 0x0080FF80;
    options.CustomDateFormat = "";
    options.CustomUserDataDirectory = "/home/ann/my \"data\"";
    options.CheckUpdatesAtStartup = true;
    const std::string file = WrittenSection(options);
    EXPECT_NE(file.find("\r\nWrapPosEdit.Value=4294967295\r\n"), std::string::npos);
    EXPECT_NE(file.find("\r\nFontDialog1.Font.Style=\"[fsBold,fsUnderline]\"\r\n"), std::string::npos);
    EXPECT_EQ(ReadBack(file), options);
}

// The default user-data folder, however spelt, is stored as the default, so a copied portable folder uses its own
// data; a chosen folder, and one that an older file names, stay as they are.
TEST(OptionsSettings, TheDefaultUserDataFolderIsStoredAsTheDefault)
{
    // Returns the raw text between the key and the line's CR LF, quotes included.
    const auto stored = [](const std::string& folder) {
        TOptions options;
        options.CustomUserDataDirectory = folder;
        const std::string file = WrittenSection(options);
        const std::string key = "EditCustomUserDataDirectory.Text=";
        const std::size_t start = file.find(key) + key.size();
        return file.substr(start, file.find("\r\n", start) - start);
    };
    // Trailing slashes, doubled slashes, "." and ".." all resolve to the default folder, so each
    // is stored as empty.
    for (const std::string& spelling : std::vector<std::string>{kDefaultUserData, kDefaultUserData + "/", kDefaultUserData + "//",
                                                             "/opt/quillmix/./userdata", "/opt//quillmix/../quillmix/userdata/"})
        EXPECT_EQ(stored(spelling), "") << spelling;
    EXPECT_EQ(stored(""), "");
    EXPECT_EQ(stored("/home/ann/letters"), "\"/home/ann/letters\"");
    // Reading does not normalise: a file that names the default folder explicitly gives that path
    // back.
    EXPECT_EQ(ReadBack("[OptionsForm.rsPropSaver]\r\nEditCustomUserDataDirectory.Text=\"" + kDefaultUserData + "\"\r\n")
                  .CustomUserDataDirectory,
              kDefaultUserData);
}

// A key that is missing or does not convert leaves its option as it was.
TEST(OptionsSettings, UnfitOrMissingKeysLeaveTheOption)
{
    TOptions before;
    before.WrapPos = 61;
    before.IndentWrap = true;
    before.ResultFont.Name = "Mine";
    // A wrap position of -1, an unquoted "maybe" and an unknown pitch name are each ignored, while
    // the valid date format is applied. The font name, which the text lacks, keeps before's value.
    const TOptions after = ReadBack("[OptionsForm.rsPropSaver]\r\n"
                                    "WrapPosEdit.Value=-1\r\n"
                                    "IndentWrapCheckBox.Checked=maybe\r\n"
                                    "FontDialog1.Font.Pitch=\"fpWobbly\"\r\n"
                                    "EditCustomDateField.Text=\"%d.%m.%Y\"\r\n",
                                    before);
    TOptions expected = before;
    expected.CustomDateFormat = "%d.%m.%Y";
    EXPECT_EQ(after, expected);
}
