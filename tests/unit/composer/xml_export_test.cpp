/*
 * Tests TTreeXmlExport, which turns the configuration tree into a treeform XML document. Each node
 * becomes a node element carrying its type and only the attributes that are set. Item text goes
 * into output blocks, with %field% references and $-function calls wrapped in braces, and every
 * field use is listed as an input. The fixture wires a tree, an empty variable set and a template
 * engine with a fixed clock into the exporter. The incremental marking is compared with the
 * restart-from-the-start versions in the reference namespace over random texts. File output is
 * checked for CRLF line ends and for writing nothing into a missing folder.
 */
#include "letter_engine/template_engine.h"
#include "letter_engine/variable_rows.h"
#include "composer/xml_export.h"
#include "configtree/custom_config_tree_view.h"
#include "unit/composer/xml_marking_reference.h"
#include "unit/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <random>
#include <sstream>
#include <string>

namespace {

std::string ReadBytes(const std::string& path)
{
    // Binary mode, so CRLF pairs come back exactly as written.
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

class XmlExportTest : public testing::Test {
protected:
    TCPCCheckBoxNode* AddItem(TTreeNode* parent, const std::string& caption, const std::string& content)
    {
        TCPCCheckBoxNode* item = tree.AddCheckBoxNode(parent, caption);
        item->ContentText = content;
        return item;
    }

    TCustomCPCConfigTreeView tree;
    TVariableRows rows;
    const TLetterOptions options;
    // The clock always returns 0, so no output depends on the current time.
    TTemplateEngine engine{tree, rows, options, [] { return std::time_t{0}; }, "C"};
    // Declared after tree and engine, so both exist when the exporter is built.
    TTreeXmlExport xml{tree, engine};
};

TEST_F(XmlExportTest, DocumentWithoutFieldsHasNoInputsContainer)
{
    TCPCGroupNode* group = tree.AddGroupNode(nullptr, "Letter");
    // The content ends in CRLF. CRs are dropped, and the block adds its own line end, which is why
    // two LFs follow the second line below.
    TCPCCheckBoxNode* greeting = AddItem(group, "Greeting", "Dear Sir,\r\nThanks.\r\n");
    greeting->SetChecked(true);
    TCPCRadioNode* close = tree.AddRadioNode(group, "Close");
    // An unchecked radio item gets no init_checked attribute; only the expanded group gets
    // init_expanded.
    close->SetChecked(false);
    close->ContentText = "Bye";
    group->SetExpanded(true);

    // Without any field reference there is no inputs container, only the main one.
    EXPECT_EQ(xml.BuildTreeXmlText(),
              "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\n"
              "<treeform version=\"0.2\">\n"
              "\n"
              "<container id=\"main\"/>\n"
              "\n"
              "  <node type=\"folder\" caption=\"Letter\" init_expanded=\"true\">\n"
              "    <node type=\"checkbox\" init_checked=\"true\" caption=\"Greeting\">\n"
              "      <output container=\"main\">\n"
              "        Dear Sir,\nThanks.\n\n"
              "      </output>\n"
              "    </node>\n"
              "    <node type=\"radiobox\" caption=\"Close\">\n"
              "      <output container=\"main\">\n"
              "        Bye\n"
              "      </output>\n"
              "    </node>\n"
              "  </node>\n"
              "</treeform>\n");
}

TEST_F(XmlExportTest, InputsListEveryFieldUseInTextOrder)
{
    TCPCGroupNode* group = tree.AddGroupNode(nullptr, "G");
    AddItem(group, "A", "Dear %Name%,\r\n");
    // %City2% holds a digit, so it is neither marked nor listed. Name is listed twice, once for
    // each use.
    AddItem(group, "B", "%Name% of %City2% in %Town%");

    const std::string document = xml.BuildTreeXmlText();
    EXPECT_EQ(document.substr(0, document.find("  <node")),
              "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\n"
              "<treeform version=\"0.2\">\n"
              "\n"
              "<container id=\"inputs\" print=\"false\"/>\n"
              "\n"
              "<input id=\"Name\" caption=\"Name\" type=\"string\">Name</input>\n"
              "<input id=\"Name\" caption=\"Name\" type=\"string\">Name</input>\n"
              "<input id=\"Town\" caption=\"Town\" type=\"string\">Town</input>\n"
              "\n"
              "\n"
              "<container id=\"main\"/>\n"
              "\n");
    EXPECT_NE(document.find("\n        Dear {%Name%},\n\n"), std::string::npos);
    // Content that starts with a field gets one leading space before the marking, hence nine
    // spaces: eight of indent plus that one.
    EXPECT_NE(document.find("\n         {%Name%} of %City2% in {%Town%}\n"), std::string::npos);
}

TEST_F(XmlExportTest, NodeAttributesInTheirOrderAndOnlyWhenSet)
{
    // In a caption the quotes become underscores and the ampersand becomes an entity.
    TCPCGroupNode* group = tree.AddGroupNode(nullptr, "Say \"hi\" & go");
    tree.AddRadioNode(group, "Off");
    TCPCRadioNode* on = tree.AddRadioNode(group, "On");
    // Attributes come in the order type, init_checked, caption, init_expanded. Box gets
    // init_expanded because it has a child.
    on->Check();
    TCPCCheckBoxNode* box = AddItem(group, "Box", "");
    box->SetChecked(true);
    AddItem(box, "Inner", "");
    box->SetExpanded(true);

    EXPECT_EQ(xml.ExportTopNodesXml(),
              "  <node type=\"folder\" caption=\"Say _hi_ &amp; go\">\n"
              "    <node type=\"radiobox\" caption=\"Off\">\n"
              "    </node>\n"
              "    <node type=\"radiobox\" init_checked=\"true\" caption=\"On\">\n"
              "    </node>\n"
              "    <node type=\"checkbox\" init_checked=\"true\" caption=\"Box\" init_expanded=\"true\">\n"
              "      <node type=\"checkbox\" caption=\"Inner\">\n"
              "      </node>\n"
              "    </node>\n"
              "  </node>\n");
}

TEST_F(XmlExportTest, TopLevelNodesOnceEachFollowedByTheirOwnSubtree)
{
    for (const char* name : {"One", "Two", "Three"}) {
        TCPCGroupNode* group = tree.AddGroupNode(nullptr, name);
        AddItem(group, std::string(name) + "-a", "");
    }
    // A node of no configuration class gets no type; a plain configuration node neither.
    tree.NodeClass = TNodeClass::None;
    tree.Items().Add(nullptr, "plain");
    tree.NodeClass = TNodeClass::TCPCTreeNode;
    tree.Items().Add(nullptr, "base");

    std::string expected;
    for (const char* name : {"One", "Two", "Three"})
        expected += std::string("  <node type=\"folder\" caption=\"") + name + "\">\n" +
                    "    <node type=\"checkbox\" caption=\"" + name + "-a\">\n    </node>\n  </node>\n";
    // These two follow the groups in insertion order and carry no type attribute.
    expected += "  <node caption=\"plain\">\n  </node>\n  <node caption=\"base\">\n  </node>\n";
    EXPECT_EQ(xml.ExportTopNodesXml(), expected);
}

TEST_F(XmlExportTest, DeepTreeIsWrittenWithoutRecursion)
{
    TTreeNode* parent = nullptr;
    constexpr int kDepth = 2000;
    for (int i = 0; i < kDepth; ++i)
        parent = tree.AddGroupNode(parent, "g");
    const std::string nodes = xml.ExportTopNodesXml();
    // The innermost group is indented by two spaces per level. Because the first line with that
    // indent is also the last folder line with it, exactly one node sits that deep: the full
    // nesting was written.
    EXPECT_EQ(nodes.rfind(std::string(2 * kDepth, ' ') + "<node type=\"folder\" caption=\"g\">\n"),
              nodes.find(std::string(2 * kDepth, ' ') + "<node"));
    // The closing tags unwind all the way to the top level.
    EXPECT_TRUE(nodes.ends_with("    </node>\n  </node>\n"));
}

// name labels the case in test output; caption selects caption escaping over content escaping;
// expected is the exact result.
struct EscapeCase {
    const char* name;
    std::string text;
    bool caption;
    std::string expected;
};

// Lets gtest print the case's name instead of its raw bytes.
void PrintTo(const EscapeCase& c, std::ostream* os) { *os << c.name; }

class XmlEscape : public XmlExportTest, public testing::WithParamInterface<EscapeCase> {};

TEST_P(XmlEscape, Text)
{
    EXPECT_EQ(xml.XmlEscapeText(GetParam().text, GetParam().caption), GetParam().expected);
}

// Traced from the expectations: a caption turns double quotes into underscores and never marks
// calls. CRs vanish, even a text of CRs only. Existing entities are escaped again. A field or call
// at the very start gains a leading space. Calls joined by | nest from the last name inward, and a
// call split by a line break stays unmarked. Control bytes other than tab and LF become picture
// references, and only some high bytes become numeric references while the rest pass through raw.
INSTANTIATE_TEST_SUITE_P(
    Cases, XmlEscape,
    testing::Values(
        EscapeCase{"caption_quotes_and_ampersand", R"(Say "hi" & go)", true, "Say _hi_ &amp; go"},
        EscapeCase{"content_keeps_quotes", R"(Say "hi")", false, R"(Say "hi")"},
        EscapeCase{"less_than", "a < b", false, "a &lt; b"},
        EscapeCase{"greater_than_and_cr", "a >\r\nb\r", false, "a &gt;\nb"},
        EscapeCase{"only_cr", "\r\r", false, ""},
        EscapeCase{"escapes_are_not_escaped_again", "&lt;", false, "&amp;lt;"},
        EscapeCase{"leading_field", "%Name% here", false, " {%Name%} here"},
        EscapeCase{"adjacent_fields", "x%a%%b%", false, "x{%a%}{%b%}"},
        EscapeCase{"text_between_percents", "%a%b%c%", false, " {%a%}b{%c%}"},
        EscapeCase{"digit_in_name_stays", "x %City2% y", false, "x %City2% y"},
        EscapeCase{"marked_field_stays", "x{%a%}", false, "x{%a%}"},
        EscapeCase{"field_after_line_break", "a\r\n%b_c-d%", false, "a\n{%b_c-d%}"},
        EscapeCase{"call_list", R"($UpperCase|LowerCase("x"))", false, R"( {$UpperCase(LowerCase("x"))})"},
        EscapeCase{"call_in_caption_stays", R"($UpperCase|LowerCase("x"))", true, " $UpperCase|LowerCase(_x_)"},
        EscapeCase{"two_calls", R"(a$A("1")$B("2"))", false, R"(a{$A("1")}{$B("2")})"},
        // The inner call takes the outer call's `")`.
        EscapeCase{"call_start_in_argument", R"(a$A("$B("x"))", false, R"(a{$A("{$B("x")}})"},
        // The inner opening shares the quote of the outer call's `")`.
        EscapeCase{"call_start_closed_after_call", R"x(a$A("$B(")"))x", false, R"x(a{$A("{$B(")}")})x"},
        EscapeCase{"empty_last_name", R"(a$A|("x"))", false, R"(a{$A(("x"))})"},
        EscapeCase{"call_across_line_break_stays", "a $A(\"x\r\n\")", false, "a $A(\"x\n\")"},
        EscapeCase{"call_after_line_break", "a\n$A(\"x\")", false, "a\n{$A(\"x\")}"},
        EscapeCase{"field_inside_call", R"($Up("%Name%"))", false, R"( {$Up("{%Name%}")})"},
        EscapeCase{"markup_inside_call", R"(x$A("<b>"))", false, R"(x{$A("&lt;b&gt;")})"},
        EscapeCase{"marked_call_stays", R"(x{$A("1")})", false, R"(x{$A("1")})"},
        EscapeCase{"control_bytes_become_their_pictures", std::string("\0\x01\t\x0B\x1F\n", 6), false,
                   "&#x2400;&#x2401;\t&#x240B;&#x241F;\n"},
        EscapeCase{"undefined_bytes_become_c1_references", "\x80\x81\x8D\x8F\x90\x9D\x9E\xA0\xFF", true,
                   "\x80&#x81;&#x8D;&#x8F;&#x90;&#x9D;\x9E\xA0\xFF"},
        EscapeCase{"references_after_marking", "\x01%Name%\x02", false, "&#x2401;{%Name%}&#x2402;"}));

TEST_F(XmlExportTest, FlagAndValueAttributes)
{
    std::string attributes;
    // An empty value is skipped unless the last argument forces it.
    xml.AppendXmlAttribute(attributes, "empty", "", false);
    EXPECT_EQ(attributes, "");
    xml.AppendXmlAttribute(attributes, "caption", "", true);
    // A false flag is written only when forced. Attributes are joined by single spaces with none
    // in front.
    TTreeXmlExport::AppendXmlFlagAttribute(attributes, "off", false, false);
    TTreeXmlExport::AppendXmlFlagAttribute(attributes, "shown", false, true);
    TTreeXmlExport::AppendXmlFlagAttribute(attributes, "on", true, false);
    EXPECT_EQ(attributes, R"(caption="" shown="false" on="true")");
}

// The marking goes on after each replacement instead of searching again from the start; over
// many texts built from the bytes that matter it must give what searching from the start gives.
TEST_F(XmlExportTest, MarkingMatchesSearchingAgainFromTheStart)
{
    // Every byte that matters, and a dense set for calls.
    const std::string alphabets[] = {"$%\"(){}|aZ_-1 \n", "$A(\")|{\n"};
    // A fixed seed makes any failing text reproducible. The rounds alternate between the two
    // alphabets.
    std::mt19937 random(20240305);
    for (int round = 0; round < 60000; ++round) {
        const std::string& alphabet = alphabets[round % 2];
        std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
        std::string text;
        // The length runs from 0 to 40, so the empty text is covered too.
        for (int i = std::uniform_int_distribution<int>(0, 40)(random); i > 0; --i)
            text += alphabet[pick(random)];

        std::string fields = text, expectedFields = text, names, expectedNames;
        // Both the marked text and the collected names must match the reference, byte for byte.
        xml.MarkFieldReferences(fields, names);
        reference::MarkFieldReferences(expectedFields, expectedNames);
        ASSERT_EQ(fields, expectedFields) << "text: " << text;
        ASSERT_EQ(names, expectedNames) << "text: " << text;

        std::string calls = text, expectedCalls = text;
        xml.MarkFunctionCalls(calls);
        reference::MarkFunctionCalls(expectedCalls);
        ASSERT_EQ(calls, expectedCalls) << "text: " << text;
    }
}

TEST_F(XmlExportTest, ManyCallsOnOneLineAreMarkedInLinearTime)
{
    std::string text;
    // Each complete $A("x") gains two braces, and the text starts with $, so one leading space is
    // added: 1 + 2 × 100000 extra bytes.
    for (int i = 0; i < 100000; ++i)
        text += "$A(\"x\")$B(";
    std::string marked = text;
    xml.MarkFunctionCalls(marked);
    EXPECT_EQ(marked.size(), text.size() + 1 + 2 * 100000);
    EXPECT_TRUE(marked.starts_with(R"( {$A("x")}$B({$A("x")}$B()"));
}

TEST_F(XmlExportTest, DocumentFileHasCrLfLinesAndReplacesTheOldFile)
{
    AddItem(tree.AddGroupNode(nullptr, "G"), "I", "one\r\ntwo %X%");
    TempFolder folder;
    // The old content is longer than nothing, so exact equality below shows the file was
    // truncated.
    const std::string path = folder.Write("tree.xml", "old contents that are longer than nothing");

    ASSERT_TRUE(xml.BuildTreeXmlDocument(path));
    std::string expected = xml.BuildTreeXmlText();
    std::string crlf;
    // The text form uses LF; the file must hold the same text with every LF widened to CRLF.
    for (char c : expected)
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    EXPECT_EQ(ReadBytes(path), crlf);
    // One entry only, so no temporary or backup file is left beside the document.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.str()), {}), 1);
}

TEST_F(XmlExportTest, UnwritableFileIsReportedAndLeftAlone)
{
    tree.AddGroupNode(nullptr, "G");
    TempFolder folder;
    EXPECT_FALSE(xml.BuildTreeXmlDocument(folder / "missing/tree.xml"));
    // The exporter reports failure without creating the missing folder.
    EXPECT_FALSE(std::filesystem::exists(folder / "missing"));
}

} // namespace
