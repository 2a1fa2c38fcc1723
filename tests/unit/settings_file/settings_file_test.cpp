/*
 * Tests the settings file layer. FormatSettingsValue and ParseSettingsValue convert one TrsValue
 * to and from its text notation, and the ValueTo functions turn a stored value into a property's
 * type. FormatSettingsFile and ParseSettingsFile convert a whole TrsStorage of sections and keys
 * to and from INI text. TrsIniData loads and saves that storage through one named file and reports
 * each load as a TrsLoadStatus. A file that failed to load is moved to a numbered backup before
 * the first save replaces it.
 */
#include "settings_file/settings_ini_data.h"

#include "unit/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <sys/stat.h>

namespace {

using namespace std::string_literals;

TEST(SettingsValue, IsWrittenInTheNotationOfItsType)
{
    // Plain text is quoted as it stands, and empty text writes as nothing. Text with a control
    // character switches to the text: form, where each control character becomes $ plus two hex
    // digits and $ becomes $$; DEL (\x7F) stays plain. Integers are written bare, doubles always
    // carry a decimal point, booleans become True or False, and notations are written verbatim.
    const struct {
        TrsValue value;
        std::string written;
    } cases[] = {
        {""s, ""},
        {"Fixedsys"s, "\"Fixedsys\""},
        {"C:\"Letters\" \"x"s, "\"C:\"Letters\" \"x\""}, // quotes inside stay unescaped
        {"a\r\nb$c\x1F"s, "text:\"a$0D$0Ab$$c$1F\""},
        {"$100 \x7F"s, "\"$100 \x7F\""}, // "$" is escaped only in the text: form
        {std::int64_t{-16777192}, "-16777192"},
        {std::int64_t{0}, "0"},
        {std::int64_t{9000000000}, "9000000000"},
        {2.0, "2.0"},
        {-0.25, "-0.25"},
        {1e20, "1.0e+20"},
        {true, "True"},
        {false, "False"},
        {TrsNotation{"hex:01,02,FF"}, "hex:01,02,FF"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatSettingsValue(c.value), c.written) << c.written;
}

TEST(SettingsValue, IsReadByItsNotation)
{
    // Reading strips only the outer quotes from quoted text. Otherwise it tries, in order: a
    // signed integer that fits 64 bits, then a finite double, then case-insensitive True or False.
    // Next comes a case-insensitive text: form that decodes $XX and $$ and leaves malformed
    // escapes as written. Other typed prefixes are kept as TrsNotation, and anything else is plain
    // text.
    const struct {
        std::string text;
        TrsValue value;
    } cases[] = {
        {"", ""s},
        {"\"\"", ""s},
        {"\"a\"b\"", "a\"b"s}, // only the first and last characters are removed
        {"\"", "\""s},
        {"\"12\"", "12"s},
        {"12", std::int64_t{12}},
        {"+7", std::int64_t{7}},
        {"-16777192", std::int64_t{-16777192}},
        {"99999999999", std::int64_t{99999999999}},
        {"1.5", 1.5},
        {"-2.", -2.0},
        {"1e3", 1000.0},
        {"99999999999999999999", 1e20},
        {"12abc", "12abc"s},
        {"+-1", "+-1"s},
        {"1e", "1e"s},
        {"1e999", "1e999"s},
        {"TRUE", true},
        {"fAlse", false},
        {"Truely", "Truely"s},
        {"Text:\"a$0D$0Ab$$\"", "a\r\nb$"s},
        {"text:plain$24", "plain$"s},
        {"text:\"$4\"", "$4"s},
        {"text:\"$zz$\"", "$zz$"s},
        {"HEX:01,02", TrsNotation{"HEX:01,02"}},
        {"date:45000.5", TrsNotation{"date:45000.5"}},
        {"int64:5", TrsNotation{"int64:5"}},
        {"$41", "$41"s},
        {"plain text", "plain text"s},
    };
    // Two cases show overflow handling: 99999999999999999999 overflows 64 bits and becomes the
    // double 1e20, while 1e999 overflows a double and stays text.
    for (const auto& c : cases)
        EXPECT_EQ(ParseSettingsValue(c.text), c.value) << c.text;
}

TEST(SettingsValue, EveryStringReadsBackAsWritten)
{
    // Each of these strings looks like another type, a notation, a quote or an escape. Formatting
    // must quote or text:-encode them so that reading them back gives text again.
    for (const std::string& text : {""s, "\""s, "\"\""s, " a "s, "x=y"s, "$0D"s, "\r"s, "tab\there"s, "\x80\xFF"s,
                                   "True"s, "12"s, "text:abc"s, "hex:01"s})
        EXPECT_EQ(ParseSettingsValue(FormatSettingsValue(text)), TrsValue(text)) << text;
}

TEST(SettingsValue, ConvertsToPropertyTypes)
{
    // Text converts only when it is a bare integer with no spaces. Doubles round half to even, so
    // 2.5 gives 2 and 3.5 gives 4. Values outside 32 bits, non-numbers and booleans give nullopt.
    EXPECT_EQ(ValueToInt32(std::int64_t{-11}), -11);
    EXPECT_EQ(ValueToInt32("259"s), 259);
    EXPECT_EQ(ValueToInt32(2.5), 2);
    EXPECT_EQ(ValueToInt32(3.5), 4);
    EXPECT_EQ(ValueToInt32(std::int64_t{3000000000}), std::nullopt);
    EXPECT_EQ(ValueToInt32("abc"s), std::nullopt);
    EXPECT_EQ(ValueToInt32(" 5"s), std::nullopt);
    EXPECT_EQ(ValueToInt32(true), std::nullopt);
    // The unsigned form takes the full range up to 4294967295 and refuses negatives.
    EXPECT_EQ(ValueToUInt32(std::int64_t{4294967295}), 4294967295u);
    EXPECT_EQ(ValueToUInt32(std::int64_t{-1}), std::nullopt);
    // Numbers and booleans convert to their written notation, but a kept hex notation does not
    // convert to text.
    EXPECT_EQ(ValueToText(std::int64_t{42}), "42");
    EXPECT_EQ(ValueToText(false), "False");
    EXPECT_EQ(ValueToText(TrsNotation{"hex:00"}), std::nullopt);

    // Kept notations that name numbers convert as those numbers; the rest fit no property.
    EXPECT_EQ(ValueToInt32(TrsNotation{"int64:50"}), 50);
    EXPECT_EQ(ValueToInt32(TrsNotation{"INT64:-7"}), -7);
    EXPECT_EQ(ValueToInt32(TrsNotation{"int64:9000000000"}), std::nullopt);
    EXPECT_EQ(ValueToUInt32(TrsNotation{"int64:4294967295"}), 4294967295u);
    // curr: values also round half to even, so 12.5 gives 12 and -13.5 gives -14.
    EXPECT_EQ(ValueToInt32(TrsNotation{"curr:12.5"}), 12);
    EXPECT_EQ(ValueToInt32(TrsNotation{"curr:-13.5"}), -14);
    EXPECT_EQ(ValueToText(TrsNotation{"int64:50"}), "50");
    EXPECT_EQ(ValueToBool(TrsNotation{"int64:1"}), true);
    // These fail to convert: an empty number, trailing characters, a space, an exponent or a
    // missing leading digit in curr:, nan, and any other prefix.
    for (const char* unfit : {"int64:", "int64:5x", "int64: 5", "curr:1e3", "curr:.5", "curr:nan", "date:45000.5",
                              "point:3,4", "hex:01"})
        EXPECT_EQ(ValueToInt32(TrsNotation{unfit}), std::nullopt) << unfit;
    // Booleans come from case-insensitive true or false text, from a stored boolean, or from the
    // integer 1. The integer 2 and the word yes are refused.
    EXPECT_EQ(ValueToBool("true"s), true);
    EXPECT_EQ(ValueToBool("FALSE"s), false);
    EXPECT_EQ(ValueToBool(true), true);
    EXPECT_EQ(ValueToBool(std::int64_t{1}), true);
    EXPECT_EQ(ValueToBool(std::int64_t{2}), std::nullopt);
    EXPECT_EQ(ValueToBool("yes"s), std::nullopt);
}

// What a first run writes at exit: every key, in case-insensitive order, sections likewise.
TEST(SettingsFile, FirstRunFileHasTheseBytes)
{
    TrsStorage storage;
    const std::string main = "MainForm.rsPropSaver";
    const std::string options = "OptionsForm.rsPropSaver";
    // Stored in list order, as the property savers do; options first to show the section order.
    storage.Set(options, "WrapPosEdit.Value", std::int64_t{78});
    storage.Set(options, "IndentWrapCheckBox.Checked", "False"s);
    storage.Set(options, "FontDialog1.Font.Charset", std::int64_t{1});
    storage.Set(options, "FontDialog1.Font.Color", std::int64_t{-16777208});
    storage.Set(options, "FontDialog1.Font.Height", std::int64_t{-11});
    storage.Set(options, "FontDialog1.Font.Name", "Fixedsys"s);
    storage.Set(options, "FontDialog1.Font.Pitch", "fpDefault"s);
    storage.Set(options, "FontDialog1.Font.Size", std::int64_t{8});
    storage.Set(options, "FontDialog1.Font.Style", "[]"s);
    storage.Set(options, "ColorPickCombo.ActiveColor", std::int64_t{-16777192});
    storage.Set(options, "EditCustomDateField.Text", "%A, %B %d, %Y (%I:%M%p)"s);
    storage.Set(options, "EditCustomUserDataDirectory.Text", "/home/ann/Quillmix/userdata"s);
    storage.Set(options, "CheckBoxCheckUpdatesAtStartup.Checked", "False"s);
    storage.Set(options, "FormPlacement", "0,1,-1,-1,-1,-1,0,0,387,375"s);
    storage.Set(main, "acSplitterPanelMain.SplitterPos", std::int64_t{259});
    storage.Set(main, "acSplitterPanelTopRight.SplitterPos", std::int64_t{78});
    storage.Set(main, "acSplitterRight.SplitterPos", std::int64_t{209});
    storage.Set(main, "LastNameTree", "new"s);
    storage.Set(main, "LastNameVars", ""s);
    storage.Set(main, "FormattingComboBox.ItemIndex", std::int64_t{0});
    storage.Set(main, "FormPlacement", "0,1,-1,-1,-1,-1,100,50,974,697"s);

    // Sections and keys are sorted case-insensitively whatever the insertion order. Every line
    // ends in CRLF and every section ends in a blank line. Values stored as text stay quoted even
    // when they look like a boolean, as "False" does here, and empty text leaves nothing after the
    // equals sign.
    EXPECT_EQ(FormatSettingsFile(storage),
              "[MainForm.rsPropSaver]\r\n"
              "acSplitterPanelMain.SplitterPos=259\r\n"
              "acSplitterPanelTopRight.SplitterPos=78\r\n"
              "acSplitterRight.SplitterPos=209\r\n"
              "FormattingComboBox.ItemIndex=0\r\n"
              "FormPlacement=\"0,1,-1,-1,-1,-1,100,50,974,697\"\r\n"
              "LastNameTree=\"new\"\r\n"
              "LastNameVars=\r\n"
              "\r\n"
              "[OptionsForm.rsPropSaver]\r\n"
              "CheckBoxCheckUpdatesAtStartup.Checked=\"False\"\r\n"
              "ColorPickCombo.ActiveColor=-16777192\r\n"
              "EditCustomDateField.Text=\"%A, %B %d, %Y (%I:%M%p)\"\r\n"
              "EditCustomUserDataDirectory.Text=\"/home/ann/Quillmix/userdata\"\r\n"
              "FontDialog1.Font.Charset=1\r\n"
              "FontDialog1.Font.Color=-16777208\r\n"
              "FontDialog1.Font.Height=-11\r\n"
              "FontDialog1.Font.Name=\"Fixedsys\"\r\n"
              "FontDialog1.Font.Pitch=\"fpDefault\"\r\n"
              "FontDialog1.Font.Size=8\r\n"
              "FontDialog1.Font.Style=\"[]\"\r\n"
              "FormPlacement=\"0,1,-1,-1,-1,-1,0,0,387,375\"\r\n"
              "IndentWrapCheckBox.Checked=\"False\"\r\n"
              "WrapPosEdit.Value=78\r\n"
              "\r\n");
}

TEST(SettingsFile, OrdersNamesWithLettersFoldedToUpperCase)
{
    TrsStorage storage;
    // Folding letters to upper case gives AA, AB, A_B, B, so Ab sorts before A_b.
    for (const char* key : {"b", "A_b", "Ab", "aa"})
        storage.Set("s", key, std::int64_t{1});
    storage.Set("Zeta", "k", ""s);
    storage.Set("_x", "k", ""s);
    storage.Set("empty", "k", ""s);
    // '_' sorts after the upper-case letters, before the lower-case ones.
    EXPECT_EQ(FormatSettingsFile(storage), "[empty]\r\nk=\r\n\r\n"
                                           "[s]\r\naa=1\r\nAb=1\r\nA_b=1\r\nb=1\r\n\r\n"
                                           "[Zeta]\r\nk=\r\n\r\n"
                                           "[_x]\r\nk=\r\n\r\n");
    // An empty storage formats to no bytes at all.
    EXPECT_EQ(FormatSettingsFile(TrsStorage()), "");
}

// A file edited by hand: what the reader keeps, and how it is written back.
TEST(SettingsFile, HandEditedFileIsReadTolerantlyAndWrittenBackNormalised)
{
    const std::string file = "; written by hand\r\n"
                             "Orphan=1\r\n"
                             "   [mainform.rspropsaver]   \r\n"
                             "LastNameVars = \"Shop\"\r\n"
                             "LastNameTree=\"Old\"\n"
                             "# comment=1\r\n"
                             "/slash=1\r"
                             ";semi=1\r\n"
                             "\\back=1\r\n"
                             "no equals sign\r\n"
                             "LASTNAMETREE=\"Letter\"\r\n"
                             "Blob=hex:01,02,\\\r\n"
                             "   03,04\r\n"
                             "Dollars=text:\"a$0D$0Ab\"\r\n"
                             "\r\n"
                             "[MainForm.rsPropSaver]\r\n"
                             "Added=by hand\r\n"
                             "[Nested/Child]\r\n"
                             "k=\"v\"\r\n"
                             "[nested\\child]\r\n"
                             "k2=True\r\n"
                             "[Empty]\r\n";
    TrsStorage storage;
    ASSERT_TRUE(ParseSettingsFile(file, storage));
    EXPECT_EQ(*storage.Find("MainForm.rsPropSaver", "LastNameTree"), TrsValue("Letter"s));
    // The key keeps its trailing space, and since the value starts with a space rather than a
    // quote, it is plain text that keeps its leading space.
    EXPECT_EQ(*storage.Find("MainForm.rsPropSaver", "LastNameVars "), TrsValue(" \"Shop\""s));
    EXPECT_EQ(storage.Find("MainForm.rsPropSaver", "LastNameVars"), nullptr);
    EXPECT_EQ(FormatSettingsFile(storage), "[mainform.rspropsaver]\r\n"
                                           "Added=\"by hand\"\r\n"
                                           "Blob=hex:01,02,03,04\r\n"
                                           "Dollars=text:\"a$0D$0Ab\"\r\n"
                                           "LASTNAMETREE=\"Letter\"\r\n"
                                           "LastNameVars =\" \"Shop\"\"\r\n"
                                           "\r\n"
                                           "[Nested/Child]\r\n"
                                           "k=\"v\"\r\n"
                                           "k2=True\r\n"
                                           "\r\n");
}

// Blank lines, comments and other skipped lines cost nothing but their bytes; keys are counted.
TEST(SettingsFile, ReadsAnyNumberOfSkippedLinesButLimitsTheKeys)
{
    // Half a million blank lines plus 150000 skipped lines parse without hitting a limit, because
    // only key lines count toward kMaxSettingsFileKeys.
    std::string padded = "[s]\r\nfirst=1\r\n" + std::string(500000, '\n');
    for (int i = 0; i < 50000; ++i)
        padded += "; a comment\r\nno equals sign\r\n   \r\n";
    padded += "last=2\r\n";
    TrsStorage storage;
    ASSERT_TRUE(ParseSettingsFile(padded, storage));
    EXPECT_EQ(*storage.Find("s", "first"), TrsValue(std::int64_t{1}));
    EXPECT_EQ(*storage.Find("s", "last"), TrsValue(std::int64_t{2}));

    std::string keys = "[s]\r\n";
    // Exactly kMaxSettingsFileKeys assignments are accepted even though all of them are the same
    // key.
    for (std::size_t i = 0; i < kMaxSettingsFileKeys; ++i)
        keys += "k=" + std::to_string(i) + "\r\n"; // the same key again still costs a line's work
    ASSERT_TRUE(ParseSettingsFile(keys, storage));
    EXPECT_EQ(*storage.Find("s", "k"), TrsValue(std::int64_t{kMaxSettingsFileKeys - 1}));
    // One line more makes the parse fail. Afterwards the storage is empty, including what the
    // previous parse had put there.
    EXPECT_FALSE(ParseSettingsFile(keys + "one=more\r\n", storage));
    EXPECT_TRUE(storage.Sections().empty());
}

TEST(SettingsIniData, MissingFileGivesAnEmptyTable)
{
    TempFolder dir;
    TrsIniData data;
    data.SetFileName(dir / "Quillmix.ini");
    TrsStorage storage;
    storage.Set("s", "k", std::int64_t{1});
    // The storage set just before is emptied, so a missing file gives a clean empty table and the
    // Missing status rather than an error.
    EXPECT_EQ(data.Load(storage), TrsLoadStatus::Missing);
    EXPECT_TRUE(storage.Sections().empty());
}

TEST(SettingsIniData, SavesAndLoadsTheWholeTable)
{
    TempFolder dir;
    TrsIniData data;
    data.SetFileName(dir / "Quillmix.ini");
    TrsStorage storage;
    storage.Set("MainForm.rsPropSaver", "LastNameTree", "Letter \"2\""s);
    storage.Set("MainForm.rsPropSaver", "FormattingComboBox.ItemIndex", std::int64_t{3});
    data.Save(storage);
    EXPECT_EQ(TempFolder::Read(dir / "Quillmix.ini"),
              "[MainForm.rsPropSaver]\r\nFormattingComboBox.ItemIndex=3\r\nLastNameTree=\"Letter \"2\"\"\r\n\r\n");
    TrsStorage loaded;
    loaded.Set("Stale", "k", std::int64_t{1});
    // Loading replaces the Stale section instead of merging into it, so the loaded table formats
    // the same as the saved one.
    EXPECT_EQ(data.Load(loaded), TrsLoadStatus::Loaded);
    EXPECT_EQ(FormatSettingsFile(loaded), FormatSettingsFile(storage));
}

TEST(SettingsIniData, OversizedOrUnreadableFileGivesAnEmptyTable)
{
    TempFolder dir;
    TrsIniData data;
    TrsStorage storage;
    // The kMaxSettingsFileBytes spaces after the header put the file past the byte limit. Load
    // refuses it as TooLarge, empties the storage and marks the file to be kept aside.
    data.SetFileName(dir.Write("big.ini", "[s]\r\nk=1\r\n" + std::string(kMaxSettingsFileBytes, ' ')));
    EXPECT_EQ(data.Load(storage), TrsLoadStatus::TooLarge);
    EXPECT_TRUE(storage.Sections().empty());
    EXPECT_TRUE(data.KeepsFileAside());
    // A folder given as the file name cannot be read, so Load reports Unreadable.
    data.SetFileName(dir.str());
    EXPECT_EQ(data.Load(storage), TrsLoadStatus::Unreadable);
    EXPECT_FALSE(data.KeepsFileAside()); // a folder cannot be set aside; saving fails on it
}

// A file that was not read is never overwritten: saving first keeps it under a backup name.
TEST(SettingsIniData, AFileThatWasNotReadIsKeptUnderABackupName)
{
    TempFolder dir;
    std::string refused = "[MainForm.rsPropSaver]\r\nMine=\"by hand\"\r\n";
    // One key beyond kMaxSettingsFileKeys is also refused as TooLarge, the same status as too many
    // bytes.
    for (std::size_t i = 0; i <= kMaxSettingsFileKeys; ++i)
        refused += "k" + std::to_string(i) + "=1\r\n";
    const std::string file = dir.Write("Quillmix.ini", refused);
    // The existing .bak1 is left alone, so the refused file goes to the next number, .bak2.
    dir.Write("Quillmix.ini.bak1", "an older backup");
    TrsIniData data;
    data.SetFileName(file);
    TrsStorage storage;
    EXPECT_EQ(data.Load(storage), TrsLoadStatus::TooLarge);
    storage.Set("s", "k", std::int64_t{1});
    data.Save(storage);
    EXPECT_EQ(TempFolder::Read(file), "[s]\r\nk=1\r\n\r\n");
    EXPECT_EQ(TempFolder::Read(file + ".bak2"), refused);
    EXPECT_EQ(TempFolder::Read(file + ".bak1"), "an older backup");
    EXPECT_FALSE(data.KeepsFileAside());
    data.Save(storage); // once kept, the program's own file is replaced as usual
    EXPECT_FALSE(std::filesystem::exists(file + ".bak3"));

    // Through a link the file it names is kept, beside itself; the link stays.
    const std::string real = dir.Write("real.ini", refused);
    // Through a symlink, the backup is made beside the file the link names, as real.ini.bak1. The
    // new content goes into that file, and the link itself stays a link.
    std::filesystem::create_symlink(real, dir / "link.ini");
    data.SetFileName(dir / "link.ini");
    EXPECT_EQ(data.Load(storage), TrsLoadStatus::TooLarge);
    storage.Set("s", "k", std::int64_t{1});
    data.Save(storage);
    EXPECT_EQ(TempFolder::Read(real + ".bak1"), refused);
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "link.ini"));
    EXPECT_EQ(TempFolder::Read(real), "[s]\r\nk=1\r\n\r\n");
}

TEST(SettingsIniData, FailedWriteThrowsAndKeepsTheOldFile)
{
    TempFolder dir;
    TrsStorage storage;
    storage.Set("s", "k", std::int64_t{2});
    TrsIniData data;

    // A missing folder makes Save throw TrsFileCreateError, and Save does not create the folder.
    data.SetFileName(dir / "missing/Quillmix.ini");
    EXPECT_THROW(data.Save(storage), TrsFileCreateError);
    EXPECT_FALSE(std::filesystem::exists(dir / "missing"));

    const std::string file = dir.Write("Quillmix.ini", "[s]\r\nk=1\r\n");
    ::chmod(file.c_str(), 0444);
    data.SetFileName(file);
    try {
        data.Save(storage);
        ADD_FAILURE() << "no error for a read-only file";
    } catch (const TrsFileCreateError& error) {
        EXPECT_EQ(std::string(error.what()), "Cannot create file \"" + file + "\". Permission denied");
    }
    EXPECT_EQ(TempFolder::Read(file), "[s]\r\nk=1\r\n");
}

} // namespace
