/*
 * Tests TTemplateEngine, which joins the text of a config tree, fills in variable rows, date
 * fields and text functions, and puts out the result text. The fixture fixes the clock to
 * kFixedTime, the zone to UTC and the locale to "C", so date and time fields give fixed strings.
 * It connects the rows' OnChange to UpdateResultText and records every text the engine puts out,
 * so a test can see when and how often the result is refreshed. Tests in turn cover gathering the
 * tree, lone dots, substitution order, the custom date cut, the limits of the field-name search,
 * collecting and setting variables, wrapping and the comments pane.
 */
#include "letter_engine/template_engine.h"

#include "configtree/custom_config_tree_view.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

namespace {

// 2024-03-05 14:07:09 UTC, a Tuesday.
constexpr std::time_t kFixedTime = 1709647629;

class TemplateEngineTest : public testing::Test {
protected:
    TemplateEngineTest()
    {
        // tzset makes the changed TZ take effect in this process, so the fixed time is shown in
        // UTC.
        setenv("TZ", "UTC", 1);
        tzset();
        // Any change to the rows rebuilds the result, and each result text is appended to
        // `results`.
        rows.OnChange = [this] { engine.UpdateResultText(); };
        engine.OnResultText = [this](const std::string& text) { results.push_back(text); };
    }

    // Adds a group at the top level of the tree.
    TCPCGroupNode* group(const std::string& text)
    {
        TCPCGroupNode* node = tree.AddGroupNode(nullptr, "group");
        node->ContentText = text;
        return node;
    }
    // Adds a check-box item under `parent` with the given text and checked state.
    TCPCCheckBoxNode* item(TTreeNode* parent, const std::string& text, bool checked)
    {
        TCPCCheckBoxNode* node = tree.AddCheckBoxNode(parent, "item");
        node->ContentText = text;
        node->SetChecked(checked);
        return node;
    }
    std::string substituted(std::string text)
    {
        engine.SubstituteVariables(text);
        return text;
    }

    TCustomCPCConfigTreeView tree;
    TVariableRows rows;
    TLetterOptions options;
    // Declared after tree, rows and options, so those are built before the engine; the clock
    // always returns kFixedTime.
    TTemplateEngine engine{tree, rows, options, [] { return kFixedTime; }, "C"};
    std::vector<std::string> results;
};

// A is checked, so its subtree is visited; B is not, which hides B and C, and D is hidden too,
// while the group H under A is still taken. With the first argument true every item is taken in
// tree order, and H, added to A after B, follows C.
TEST_F(TemplateEngineTest, UncheckedItemHidesItsSubtreeAndGroupsAreAlwaysTaken)
{
    TCPCGroupNode* top = group("G;");
    TCPCCheckBoxNode* a = item(top, "A;", true);
    TCPCCheckBoxNode* b = item(a, "B;", false);
    item(b, "C;", true);
    item(top, "D;", false);
    TCPCGroupNode* inner = tree.AddGroupNode(a, "inner");
    inner->ContentText = "H;";
    EXPECT_EQ(engine.AssembleTreeText(false, false), "G;A;H;");
    EXPECT_EQ(engine.AssembleTreeText(true, false), "G;A;B;C;H;D;");
}

TEST_F(TemplateEngineTest, LoneDotAtEndOfGatheredTextGetsALineBreak)
{
    TCPCGroupNode* top = group("x\r\n.");
    item(top, "y\n", true);
    // The check looks at the text gathered on the level, subtrees included...
    group(".");
    // ...but not at the text of the levels above.
    TCPCGroupNode* last = group("\n");
    item(last, ".", true);
    // Each lone "." that ends the text gathered on its level gets "\r\n" before the following
    // text; the last dot has nothing after it and gets none.
    EXPECT_EQ(engine.AssembleTreeText(false, false), "x\r\n.\r\ny\n.\r\n\n.");
    // With the second argument true those dots are dropped and only their line breaks stay; the
    // final dot still stays.
    EXPECT_EQ(engine.AssembleTreeText(false, true), "x\r\n\r\ny\n\r\n\n.");
}

TEST_F(TemplateEngineTest, SubstitutionRulesInOrder)
{
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        std::string text;
        std::string expected;
    };
    // Rows are applied before the built-in date fields, so a row named DATE wins; text functions
    // run after all fields, so $UpperCase sees "bob". Two lone dots turn into one empty line, and
    // a dot on the first line is left alone.
    const std::vector<Case> cases = {
        {"earlier rows feed later ones", {"A=%B%", "B=x"}, "%A%", "x"},
        {"later rows do not feed earlier ones", {"B=x", "A=%B%"}, "%A%", "%B%"},
        {"row without = removes the field", {"Foo"}, "a%Foo%b", "ab"},
        {"empty row removes %%", {""}, "a%%b%%", "ab"},
        {"value keeps later =", {"K=a=b"}, "%K%", "a=b"},
        {"names are case-sensitive", {"name=v"}, "%Name%", "%Name%"},
        {"row DATE beats the date field", {"DATE=today"}, "%DATE%", "today"},
        {"two lone dots become one empty line", {}, "a\n.\r\n.\r\nb", "a\n\r\nb"},
        {"three lone dots: empty line then dot", {}, "a\n.\r\n.\r\n.\r\nb", "a\n\r\n.\r\nb"},
        {"dot on the first line stays", {}, ".\r\nb", ".\r\nb"},
        {"date and time", {}, "%DATE%|%TIME%", "03/05/24|14:07:09"},
        {"date-time has blanks around the comma", {}, "%DATETIME%", "03/05/24 , 14:07:09"},
        {"custom date", {}, "%CUSTOMDATE%", "Tuesday, March 05, 2024 (02:07PM)"},
        {"functions run last", {"N=bob"}, "$UpperCase(\"%N%\")", "BOB"},
    };
    for (const Case& c : cases) {
        // SetRows replaces all rows, so no case sees rows from an earlier one.
        rows.SetRows(c.rows);
        EXPECT_EQ(substituted(c.text), c.expected) << c.what;
    }
}

TEST_F(TemplateEngineTest, CustomDateIsCutAfter253Characters)
{
    std::string years;
    std::string expandedYears;
    for (int i = 0; i < 100; ++i) {
        years += "%Y";
        expandedYears += "2024";
    }
    // One hundred "%Y" expand to 400 characters, of which the first 253 are kept; "%%" gives one
    // "%" and an empty format gives an empty text.
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {std::string(300, 'x'), std::string(253, 'x')},
        {years, expandedYears.substr(0, 253)},
        {"%H:%M", "14:07"},
        {"100%%", "100%"},
    };
    for (const auto& [format, expected] : cases) {
        options.CustomDateFormat = format;
        EXPECT_EQ(engine.CustomDateText(), expected) << format;
    }
    // The format's own 8-bit letters stay, also where the locale's texts are UTF-8.
    TTemplateEngine utf8Engine{tree, rows, options, [] { return kFixedTime; }, "C.UTF-8"};
    // The byte 0xE4 in the format comes out unchanged even with a UTF-8 locale.
    options.CustomDateFormat = "%d. M\xE4rz %Y";
    EXPECT_EQ(utf8Engine.CustomDateText(), "05. M\xE4rz 2024");
}

// FindNextFieldName returns the offset just past the closing "%" and the name between, or -1 with
// an empty name. A span of 50 or more characters, or one holding a blank or a tab, is no name, and
// an empty "%%" gives none either; the search then goes on from that span's closing "%". In "50%
// off and %Name%" the span " off and " is skipped, "%Name%" ends at 18, and "=" is allowed inside
// a name.
TEST_F(TemplateEngineTest, FindNextFieldNameLimits)
{
    struct Case {
        std::string text;
        std::int64_t start;
        std::int64_t offset;
        std::string name;
    };
    const std::string n49(49, 'n');
    const std::string n50(50, 'n');
    const Case cases[] = {
        {"50% off and %Name%", 0, 18, "Name"},
        {"%" + n49 + "%", 0, 51, n49},
        {"%" + n50 + "%", 0, -1, ""},
        {"%" + n50 + "%x%", 0, 54, "x"}, // the closing "%" opens the next try
        {"%%a%", 0, 4, "a"},
        {"%a\tb%c%", 0, 7, "c"},
        {"%a%", 1, -1, ""},
        {"%a=b%", 0, 5, "a=b"},
        {"no fields", 0, -1, ""},
        {"%a%", 99, -1, ""},
    };
    for (const Case& c : cases) {
        std::string name;
        EXPECT_EQ(TTemplateEngine::FindNextFieldName(c.text, c.start, name), c.offset) << c.text;
        EXPECT_EQ(name, c.name) << c.text;
    }
}

TEST_F(TemplateEngineTest, CollectingAddsRowsAndRefreshesOncePerScan)
{
    // Without Ready the engine puts out no result text.
    engine.Ready = true;
    rows.SetRows({"Known=1"});
    results.clear();
    std::vector<int> rowCountsSeen;
    // Replaces the fixture's handler so that each refresh records how many rows there were.
    engine.OnResultText = [&](const std::string&) { rowCountsSeen.push_back(rows.Count()); };
    // Only New and Other become rows, each once, with their own field as the value; Known is
    // already a row, and "a=b" and "\x01x" add nothing.
    engine.CollectTextVariables("%Known% %New% %New% %Other% %a=b% %\x01x%", false);
    EXPECT_EQ(rows.Rows().ToStrings(), (std::vector<std::string>{"Known=1", "New=%New%", "Other=%Other%"}));
    EXPECT_EQ(rowCountsSeen, std::vector<int>{3}); // the rows a scan adds are one change

    engine.CollectTextVariables("%Known% %New%", false);
    EXPECT_EQ(rowCountsSeen, std::vector<int>{3}); // nothing added: no refresh

    // With the second argument true the old rows give way to the fields of this scan.
    engine.CollectTextVariables("%Fresh%", true);
    EXPECT_EQ(rows.Rows().ToStrings(), (std::vector<std::string>{"Fresh=%Fresh%"}));
    EXPECT_EQ(rowCountsSeen, (std::vector<int>{3, 1}));
}

// FindVariableRow matches the trimmed key exactly, so "name" finds row 1, " name ". When that
// lookup finds a row, SetVariable with true overwrites the first row whose name matches without
// regard to case, here "NAME", and keeps that row's name.
TEST_F(TemplateEngineTest, SetVariableFindsExactNameButOverwritesFirstCaseInsensitiveRow)
{
    rows.SetRows({"NAME=1", " name =2"});
    EXPECT_EQ(engine.FindVariableRow("name"), 1); // trimmed key, exact case
    engine.SetVariable("name", "v", true);
    EXPECT_EQ(rows.Rows().ToStrings(), (std::vector<std::string>{"NAME=v", " name =2"}));
    engine.SetVariable("other", "w", false);
    // With false an existing value is not overwritten, so "other" stays "w".
    engine.SetVariable("other", "z", false);
    EXPECT_EQ(rows.Strings(2), "other=w");
    // No row has the exact key "Other", so a row is appended although "other" matches it without
    // regard to case.
    engine.SetVariable("Other", "q", true); // not found exactly: appended
    EXPECT_EQ(rows.Count(), 4);
}

TEST_F(TemplateEngineTest, ResultWaitsForReadyThenWrapsAndUsesCrLf)
{
    group("The quick brown fox jumps over the lazy dog.\nEnd");
    options.WrapPos = 20;
    // Ready is still false, so nothing is put out.
    engine.UpdateResultText();
    EXPECT_TRUE(results.empty());

    engine.Ready = true;
    // The flow modes keep the lines as written; the wrap modes break lines at word gaps around
    // WrapPos 20, and the justified one widens gaps in a broken line, its first gaps first. Every
    // line break comes out as "\r\n".
    const std::pair<int, std::string> cases[] = {
        {fiFlowWrap, "The quick brown fox jumps over the lazy dog.\r\nEnd"},
        {fiFlowScroll, "The quick brown fox jumps over the lazy dog.\r\nEnd"},
        {fiWrapLeft, "The quick brown fox\r\njumps over the lazy\r\ndog.\r\nEnd"},
        {fiWrapJustified, "The  quick  brown fox\r\njumps  over  the lazy\r\ndog.\r\nEnd"},
    };
    for (const auto& [index, expected] : cases) {
        engine.FormattingIndex = index;
        engine.UpdateResultText();
        ASSERT_FALSE(results.empty());
        EXPECT_EQ(results.back(), expected) << index;
    }
}

TEST_F(TemplateEngineTest, CommentsPaneShownOnlyForNonBlankComments)
{
    std::vector<std::pair<std::string, bool>> shown;
    engine.OnCommentsPanel = [&](const std::string& text, bool visible) { shown.emplace_back(text, visible); };
    // A comment made only of blanks and control bytes counts as blank: the pane is still given the
    // text, but with visible false.
    tree.Comments = " \r\n\t\x01";
    engine.CollectTreeVariables(false);
    tree.Comments = "Read me";
    engine.CollectTreeVariables(false);
    EXPECT_EQ(shown, (std::vector<std::pair<std::string, bool>>{{" \r\n\t\x01", false}, {"Read me", true}}));
}

} // namespace
