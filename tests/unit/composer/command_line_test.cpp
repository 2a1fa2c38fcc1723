/*
 * Tests ProcessCommandLine against a fake window that records what it is told: the output target,
 * the selected list entries, the formatting index and the variable rows. Each test feeds a list of
 * arguments and checks the state and log that result, and ParseWholeNumber is tested on its own
 * with accepted and rejected numbers. When varsFolder is set, the fake's ListChanged reloads the
 * rows from a variable set file, so a later -vars wipes the variables set before it.
 */
#include "composer/command_line.h"

#include "composer/data_files.h"
#include "unit/temp_folder.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace
{

// A window stand-in: two lists whose change handler loads the selected entry, a formatting index
// and the variable rows ("Name=Value"), with a log of what the command line did.
class FakeWindow : public CommandLineTarget
{
public:
    std::string output = "stdout";
    std::vector<std::string> trees{"Letter", "Invoice"};
    std::vector<std::string> varSets{"Home", "Office"};
    int treeIndex = 0;
    int varIndex = 0;
    int formatting = 1;
    std::string varsFolder; // where a variable set is loaded from when the list changes
    std::vector<std::string> rows;
    std::vector<std::string> log;

    void SetOutputTarget(const std::string& target) override { output = target; }
    std::vector<std::string> ListEntries(DataList list) const override
    {
        return list == DataList::Trees ? trees : varSets;
    }
    // The conditional yields an lvalue, so Trees writes treeIndex and any other list writes
    // varIndex.
    void SelectListEntry(DataList list, int index) override
    {
        (list == DataList::Trees ? treeIndex : varIndex) = index;
    }
    void NameNotListed(DataList list, const std::string& name) override
    {
        log.push_back(std::string(list == DataList::Trees ? "no tree " : "no vars ") + name);
    }
    // A variable set change replaces every row with the file's rows, dropping whatever SetVariable
    // added before it.
    void ListChanged(DataList list) override
    {
        if (list == DataList::Trees) {
            log.push_back("load tree " + trees[treeIndex]);
        } else {
            log.push_back("load vars " + varSets[varIndex]);
            if (!varsFolder.empty())
                rows = LoadVariableSetFile(DataFilePath(varsFolder, varSets[varIndex])).ToStrings();
        }
    }
    void SelectFormatting(int index) override { formatting = index; }
    void SetVariable(const std::string& name, const std::string& value) override
    {
        // A row whose text before '=' equals the name is replaced in place, keeping the order. A
        // row with no '=' compares as a whole, because find returns npos and substr then takes
        // everything.
        for (std::string& row : rows) {
            if (row.substr(0, row.find('=')) == name) {
                row = name + "=" + value;
                return;
            }
        }
        rows.push_back(name + "=" + value);
    }
};

TEST(CommandLine, NamesAreExactAndEverythingElseSetsAVariable)
{
    FakeWindow window;
    // Only the exact lower-case "-out" acts as an option. "-OUT=caps", "-x=1", "=empty name" and
    // "-Format=2" become variables, while "-tree" and "plain" have no '=' and leave no trace.
    ProcessCommandLine({"-out=letter.txt", "-OUT=caps", "Name=Ann", "-x=1", "=empty name", "-tree", "plain",
                        "-Format=2", "Tree=Invoice"},
                       window);
    EXPECT_EQ(window.output, "letter.txt");
    EXPECT_EQ(window.rows, (std::vector<std::string>{"-OUT=caps", "Name=Ann", "-x=1", "=empty name",
                                                     "-Format=2", "Tree=Invoice"}));
    // Stays at the default 1 because "-Format" is not matched as an option name.
    EXPECT_EQ(window.formatting, 1);
    EXPECT_TRUE(window.log.empty());
}

TEST(CommandLine, BlanksAndControlsAroundTheEqualsSignAreTrimmed)
{
    FakeWindow window;
    // Only the ends of the name and value are trimmed: "out file.txt" keeps its inner space, and
    // "Eq=a=b" splits at the first '='.
    ProcessCommandLine({"  Name  =  Ann Lee \t", "Empty=", "\t-out = out file.txt ", "Eq=a=b"}, window);
    EXPECT_EQ(window.rows, (std::vector<std::string>{"Name=Ann Lee", "Empty=", "Eq=a=b"}));
    EXPECT_EQ(window.output, "out file.txt");
}

TEST(CommandLine, ListLookupIgnoresLetterCaseAndAlwaysReloads)
{
    FakeWindow window;
    window.trees = {"Letter", "Invoice", "M\xC3\xBCller", "\xC3\x8A"};
    ProcessCommandLine({"-tree=INVOICE"}, window);
    EXPECT_EQ(window.treeIndex, 1);
    ProcessCommandLine({"-tree=m\xC3\xBCLLER"}, window);
    EXPECT_EQ(window.treeIndex, 2);
    ProcessCommandLine({"-tree=\xC3\x9A"}, window); // another letter: no match, reload
    EXPECT_EQ(window.treeIndex, 2);
    ProcessCommandLine({"-tree=Unknown", "-vars=office", "-vars=Invoice"}, window);
    EXPECT_EQ(window.treeIndex, 2);
    EXPECT_EQ(window.varIndex, 1);
    // A miss reports the name and then still reloads the current entry, so each lookup logs
    // exactly one load.
    EXPECT_EQ(window.log, (std::vector<std::string>{"load tree Invoice", "load tree M\xC3\xBCller",
                                                    "no tree \xC3\x9A", "load tree M\xC3\xBCller", "no tree Unknown",
                                                    "load tree M\xC3\xBCller", "load vars Office", "no vars Invoice",
                                                    "load vars Office"}));
}

TEST(CommandLine, ListLookupPrefersTheEntryOfTheSameCase)
{
    FakeWindow window;
    window.trees = {"ABC", "abc", "Abc"};
    // An entry of the same case wins. "aBC" matches none exactly, so the first match that ignores
    // case, index 0, is taken.
    for (const auto& [argument, index] : std::vector<std::pair<std::string, int>>{
             {"-tree=abc", 1}, {"-tree=Abc", 2}, {"-tree=ABC", 0}, {"-tree=aBC", 0}}) {
        ProcessCommandLine({argument}, window);
        EXPECT_EQ(window.treeIndex, index) << argument;
    }
}

TEST(CommandLine, FormatTakesZeroToThreeOnly)
{
    struct Case {
        std::string argument;
        int formatting;
    };
    // Anything outside 0 to 3 or not a whole number leaves the default 1. The hex forms "$2" and
    // "0x3" are accepted, but "$10" is 16 and so is refused.
    const std::vector<Case> cases = {
        {"-format=3", 3},  {"-format=0", 0},   {"-format=+2", 2},          {"-format= 2 ", 2},
        {"-format=7", 1},  {"-format=-1", 1},  {"-format=x", 1},           {"-format=", 1},
        {"-format=2x", 1}, {"-format=+-2", 1}, {"-format=99999999999", 1}, {"-format=$2", 2},
        {"-format=0x3", 3}, {"-format=$10", 1},
    };
    for (const Case& c : cases) {
        FakeWindow window;
        ProcessCommandLine({c.argument}, window);
        EXPECT_EQ(window.formatting, c.formatting) << c.argument;
    }
}

TEST(CommandLine, LaterArgumentsWin)
{
    FakeWindow window;
    ProcessCommandLine({"-format=2", "-out=a.txt", "A=1", "-format=0", "-out=stdout", "A=2"}, window);
    EXPECT_EQ(window.formatting, 0);
    EXPECT_EQ(window.output, "stdout");
    EXPECT_EQ(window.rows, (std::vector<std::string>{"A=2"}));
}

TEST(CommandLine, VariablesBeforeAVariableSetAreReplacedByIt)
{
    TempFolder dir;
    dir.Write("Office.dat", "Name=%Name%\r\nCity=Bonn\r\n");
    FakeWindow window;
    window.varsFolder = dir.str() + "/";
    // "Name=Before" and "Extra=1" are lost when Office loads. "City=After" then overwrites the
    // file's "City=Bonn".
    ProcessCommandLine({"Name=Before", "Extra=1", "-vars=Office", "City=After"}, window);
    EXPECT_EQ(window.rows, (std::vector<std::string>{"Name=%Name%", "City=After"}));
}

TEST(WholeNumber, ParsesSignedDecimalsAndHexadecimals)
{
    // "$FFFFFFFF" gives -1, so hex wraps through 32 bits, while decimal beyond the int range is
    // refused. A sign goes before "$", as in "-$10".
    const struct {
        const char* text;
        int number;
    } numbers[] = {
        {"-17", -17},     {"+2", 2},          {"2147483647", 2147483647}, {"-2147483648", -2147483647 - 1},
        {"$2", 2},        {"0x2", 2},         {"0X1f", 31},               {"$a", 10},
        {"-$10", -16},    {"+0x3", 3},        {"$FFFFFFFF", -1},          {"0x7FFFFFFF", 2147483647},
        {"007", 7},
    };
    for (const auto& c : numbers) {
        int n = 42;
        EXPECT_TRUE(ParseWholeNumber(c.text, n)) << c.text;
        EXPECT_EQ(n, c.number) << c.text;
    }
    int n = 42;
    for (const char* text : {"", "+", "-", "$", "0x", "2147483648", "-2147483649", "$100000000", "1 2", " 1",
                             "1.0", "$-2", "0x+2", "+-2", "$2g", "0b1", "x2", "2h"})
        EXPECT_FALSE(ParseWholeNumber(text, n)) << text;
    // No failed parse writes to its output, so the value set before the loop survives every
    // rejected text.
    EXPECT_EQ(n, 42);
}

} // namespace
