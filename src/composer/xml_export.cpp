#include "composer/xml_export.h"

#include "letter_engine/template_engine.h"
#include "configtree/cpc_nodes.h"
#include "configtree/custom_config_tree_view.h"
#include "platform/encoding.h"
#include "support/file_helpers.h"
#include "support/replace_all.h"
#include "support/string_helpers.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace {

// A call list as nested calls, the first name outermost: "A|B" with "t" gives A(B("t")).
std::string NestedCallText(std::string names, const std::string& argument)
{
    std::string result;
    std::string name;
    bool innermost = true;
    while (ZB_SplitOffLast(names, name, '|', true)) {
        result = innermost ? name + "(\"" + argument + "\")" : name + "(" + result + ")";
        innermost = false;
    }
    return result;
}

// The bytes XML cannot carry as they are become character references, so every document parses:
// the bytes Windows-1252 leaves undefined stand for the C1 controls of the same value (as
// everywhere in the program), and the control bytes XML 1.0 forbids even as references (all below
// 0x20 but TAB, LF and CR) become their pictures U+2400-U+241F, which no Windows-1252 text holds.
void ReferenceBytesXmlCannotCarry(std::string& text)
{
    constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : text) {
        const char32_t cp = platform::Windows1252CodePoint(static_cast<unsigned char>(c));
        if (cp < 0x20 && cp != '\t' && cp != '\n' && cp != '\r')
            out += std::string("&#x24") + kHex[cp >> 4] + kHex[cp & 0xF] + ';';
        else if (cp >= 0x80 && cp < 0xA0)
            out += std::string("&#x") + kHex[cp >> 4] + kHex[cp & 0xF] + ';';
        else
            out += c;
    }
    text = std::move(out);
}

const char* TypeOf(const TCPCTreeNode* node)
{
    switch (node ? node->NodeClass() : TNodeClass::None) {
    case TNodeClass::TCPCCheckBoxNode: return "checkbox";
    case TNodeClass::TCPCRadioNode: return "radiobox";
    case TNodeClass::TCPCGroupNode: return "folder";
    default: return nullptr;
    }
}

} // namespace

TTreeXmlExport::TTreeXmlExport(const TCustomCPCConfigTreeView& tree, TTemplateEngine& engine)
    : tree_(tree), engine_(engine)
{
    fieldRegex_.SetRegEx(kXmlFieldPattern);
    fieldRegex_.SetOptions(fieldRegex_.Options() | PerlRegEx::UnGreedy);
    callRegex_.SetRegEx(kXmlFunctionPattern);
    callRegex_.SetOptions(callRegex_.Options() | PerlRegEx::UnGreedy);
}

std::string TTreeXmlExport::BuildTreeXmlText()
{
    std::string document = "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\n<treeform version=\"0.2\">\n";
    std::string text = engine_.AssembleTreeText(true, false);
    std::string names;
    MarkFieldReferences(text, names);
    if (!names.empty()) {
        document += "\n<container id=\"inputs\" print=\"false\"/>\n\n";
        // Walked, not cut off piece by piece: a long letter lists a great many references.
        for (std::size_t start = 0; start < names.size();) {
            const std::size_t end = std::min(names.find('\n', start), names.size());
            const std::string_view name(names.data() + start, end - start);
            document.append("<input id=\"").append(name).append("\" caption=\"").append(name);
            document.append("\" type=\"string\">").append(name).append("</input>\n");
            start = end + 1;
        }
        document += "\n";
    }
    document += "\n<container id=\"main\"/>\n\n";
    document += ExportTopNodesXml();
    document += "</treeform>\n";
    return document;
}

platform::FileWriteResult TTreeXmlExport::BuildTreeXmlDocument(const std::string& path)
{
    return ZB_SaveTextFile(BuildTreeXmlText(), path);
}

std::string TTreeXmlExport::ExportTopNodesXml()
{
    return ExportNodesXml(tree_.Items().GetFirstNode(), 1);
}

std::string TTreeXmlExport::ExportNodesXml(const TTreeNode* first, int depth)
{
    // Iterative, so that a deep tree cannot exhaust the stack; `open` holds the nodes whose
    // closing line is still to come.
    std::string xml;
    std::vector<const TTreeNode*> open;
    const TTreeNode* node = first;
    while (node || !open.empty()) {
        if (!node) {
            node = open.back();
            open.pop_back();
            xml += XmlIndent(2 * (depth + static_cast<int>(open.size()))) + "</node>\n";
            node = node->GetNextSibling();
            continue;
        }
        const std::string indent = XmlIndent(2 * (depth + static_cast<int>(open.size())));
        xml += nodeXml(*node, indent);
        if (node->GetFirstChild()) {
            open.push_back(node);
            node = node->GetFirstChild();
        } else {
            xml += indent + "</node>\n";
            node = node->GetNextSibling();
        }
    }
    return xml;
}

std::string TTreeXmlExport::nodeXml(const TTreeNode& node, const std::string& indent)
{
    const auto* cpcNode = dynamic_cast<const TCPCTreeNode*>(&node);
    std::string attributes;
    if (const char* type = TypeOf(cpcNode)) {
        AppendXmlAttribute(attributes, "type", type, true);
        if (cpcNode->NodeClass() != TNodeClass::TCPCGroupNode)
            AppendXmlFlagAttribute(attributes, "init_checked", cpcNode->IsChecked(), false);
    }
    AppendXmlAttribute(attributes, "caption", node.Text(), true);
    AppendXmlFlagAttribute(attributes, "init_expanded", node.Expanded(), false);

    std::string xml = indent + "<node " + attributes + ">\n";
    const std::string content = cpcNode ? XmlEscapeText(cpcNode->ContentText, false) : "";
    if (!content.empty()) {
        xml += indent + "  <output container=\"main\">\n";
        xml += indent + "    " + content + "\n";
        xml += indent + "  </output>\n";
    }
    return xml;
}

std::string TTreeXmlExport::XmlIndent(int count)
{
    return std::string(static_cast<std::size_t>(std::max(count, 0)), ' ');
}

std::string TTreeXmlExport::XmlEscapeText(const std::string& text, bool caption)
{
    std::string escaped = text;
    RemoveCarriageReturns(escaped);
    ZB_ReplaceAllCounted(escaped, "&", "&amp;");
    ZB_ReplaceAllCounted(escaped, "<", "&lt;");
    ZB_ReplaceAllCounted(escaped, ">", "&gt;");
    if (caption)
        ZB_ReplaceAllCounted(escaped, "\"", "_");
    MarkTemplateCodes(escaped);
    ReferenceBytesXmlCannotCarry(escaped);
    return escaped;
}

void TTreeXmlExport::AppendXmlAttribute(std::string& attributes, const std::string& name,
                                        const std::string& value, bool writeEmpty)
{
    if (value.empty() && !writeEmpty)
        return;
    if (!attributes.empty())
        attributes += ' ';
    attributes += name + "=\"" + XmlEscapeText(value, true) + "\"";
}

void TTreeXmlExport::AppendXmlFlagAttribute(std::string& attributes, const std::string& name, bool flag,
                                            bool writeFalse)
{
    if (!flag && !writeFalse)
        return;
    if (!attributes.empty())
        attributes += ' ';
    attributes += name + (flag ? "=\"true\"" : "=\"false\"");
}

void TTreeXmlExport::RemoveCarriageReturns(std::string& text)
{
    std::erase(text, '\r');
}

void TTreeXmlExport::MarkTemplateCodes(std::string& text)
{
    std::string names;
    MarkFieldReferences(text, names);
    MarkFunctionCalls(text);
}

void TTreeXmlExport::MarkFieldReferences(std::string& text, std::string& names)
{
    if (!text.empty() && text.front() == '%')
        text.insert(0, 1, ' ');
    // A marked reference ends in "%}", so no match can begin before its last byte: the search
    // goes on from there, where the "%" it replaced stands in for the "}" as the byte before a
    // following reference. This gives what searching again from the start would give.
    std::string out;
    std::size_t done = 0;
    std::size_t from = 0;
    while (from < text.size() && fieldRegex_.Match(text, from)) {
        const std::size_t start = fieldRegex_.MatchOffset();
        const std::size_t end = start + fieldRegex_.MatchLength();
        const std::string& name = fieldRegex_.SubExpression(2);
        if (start >= done)
            out.append(text, done, start + 1 - done);
        out += "{%" + name + "%}";
        if (!names.empty())
            names += '\n';
        names += name;
        done = end;
        from = end - 1;
    }
    if (done == 0)
        return;
    out.append(text, done);
    text = std::move(out);
}

void TTreeXmlExport::MarkFunctionCalls(std::string& text)
{
    if (!text.empty() && text.front() == '$')
        text.insert(0, 1, ' ');
    if (text.find('$') == std::string::npos)
        return;
    // A call never spans a line break, though the byte before its "$" may be one. Each line is
    // searched only up to its last `")`, so a call start that cannot be completed costs no scan to
    // the line's end. No match can begin before the marked call's "{$", and the marked call may
    // hold new calls (markCallsInHead); after it, the search goes on from its last byte, where the
    // ")" it replaced stands in for the "}" as the byte before a following call. This gives what
    // searching again from the start would give.
    std::string out;
    std::string head;
    std::size_t done = 0;
    std::size_t lineStart = 0;
    bool failed = false;
    while (!failed) {
        const std::size_t lineEnd = std::min(text.find('\n', lineStart), text.size());
        const std::size_t close = std::string_view(text).substr(lineStart, lineEnd - lineStart).rfind("\")");
        if (close != std::string_view::npos) {
            const std::size_t base = lineStart > 0 ? lineStart - 1 : 0;
            const std::size_t limit = lineStart + close + 2;
            const std::string_view subject(text.data() + base, limit - base);
            std::size_t from = 0;
            while (callRegex_.Match(subject, from)) {
                const std::size_t start = base + callRegex_.MatchOffset();
                if (start >= done)
                    out.append(text, done, start + 1 - done);
                out += "{$";
                head = NestedCallText(callRegex_.SubExpression(2), callRegex_.SubExpression(3)) + "}";
                done = start + callRegex_.MatchLength();
                failed = !markCallsInHead(text, limit, head, done, out);
                if (failed)
                    break;
                from = done - 1 - base;
            }
            failed = failed || callRegex_.MatchError();
        }
        if (lineEnd == text.size())
            break;
        lineStart = lineEnd + 1;
    }
    if (done == 0)
        return;
    out.append(text, done);
    text = std::move(out);
}

bool TTreeXmlExport::markCallsInHead(const std::string& text, std::size_t limit, std::string& head,
                                     std::size_t& done, std::string& out)
{
    // `head` is marked text that stands before text[done, limit) and ends in "}". A call whose "$"
    // lies in it ends at the first `")` after its opening, which may lie in the text that follows
    // (its opening can share the quote of the `")` that closed the enclosing call), so the search
    // sees the head and the text up to the first `")` there.
    bool ok = true;
    for (;;) {
        const std::string_view rest(text.data() + done, limit - done);
        const std::size_t close = rest.find("\")");
        std::string subject = head;
        subject += rest.substr(0, close == std::string_view::npos ? rest.size() : close + 2);
        if (!callRegex_.Match(subject) || callRegex_.MatchOffset() + 1 >= head.size()) {
            ok = !callRegex_.MatchError();
            break;
        }
        const std::size_t start = callRegex_.MatchOffset();
        const std::size_t end = start + callRegex_.MatchLength();
        out.append(head, 0, start + 1);
        out += "{$";
        std::string next = NestedCallText(callRegex_.SubExpression(2), callRegex_.SubExpression(3)) + "}";
        if (end <= head.size())
            next.append(head, end);
        else
            done += end - head.size();
        head = std::move(next);
    }
    out += head;
    head.clear();
    return ok;
}
