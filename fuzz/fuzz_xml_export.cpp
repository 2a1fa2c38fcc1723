// The XML export over a tree built from arbitrary bytes. Records are separated by 0x1E; a record's
// first byte chooses the node class (bits 0-1), the checked and expanded states (bits 2-3) and
// whether the node goes one level deeper than the one before (bit 4) or climbs (bit 5); the rest
// is the caption, 0x1F, the content text. The marking of each text is also checked against the
// plain search-again-from-the-start form, and the document must hold no byte that XML cannot carry
// as it is.
#include "../tests/unit/composer/xml_marking_reference.h"
#include "letter_engine/template_engine.h"
#include "letter_engine/variable_rows.h"
#include "composer/xml_export.h"
#include "configtree/custom_config_tree_view.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void CheckMarking(TTreeXmlExport& xml, const std::string& text)
{
    std::string marked = text, expected = text, names, expectedNames;
    xml.MarkFieldReferences(marked, names);
    reference::MarkFieldReferences(expected, expectedNames);
    if (marked != expected || names != expectedNames)
        std::abort();
    marked = text;
    expected = text;
    xml.MarkFunctionCalls(marked);
    reference::MarkFunctionCalls(expected);
    if (marked != expected)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    TCustomCPCConfigTreeView tree;
    TVariableRows rows;
    const TLetterOptions options;
    TTemplateEngine engine(tree, rows, options, [] { return std::time_t{0}; }, "C");
    TTreeXmlExport xml(tree, engine);

    TTreeNode* last = nullptr;
    std::size_t start = 0;
    for (int count = 0; start < input.size() && count < 256; ++count) {
        const std::size_t end = std::min(input.find('\x1e', start), input.size());
        const std::string record = input.substr(start, end - start);
        start = end + 1;
        if (record.empty())
            continue;
        const auto flags = static_cast<std::uint8_t>(record[0]);
        const std::size_t split = std::min(record.find('\x1f', 1), record.size());
        const std::string caption = record.substr(1, split - 1);
        const std::string content = split < record.size() ? record.substr(split + 1) : "";

        TTreeNode* parent = last ? last->Parent() : nullptr;
        if ((flags & 0x10) && last)
            parent = last;
        else if ((flags & 0x20) && parent)
            parent = parent->Parent();
        TCPCTreeNode* node = nullptr;
        switch (parent ? flags & 3 : 0) {
        case 1: node = tree.AddCheckBoxNode(parent, caption); break;
        case 2: node = tree.AddRadioNode(parent, caption); break;
        default: node = tree.AddGroupNode(parent, caption); break;
        }
        node->ContentText = content;
        if (auto* item = dynamic_cast<TCPCConfigItemNode*>(node))
            item->SetChecked((flags & 4) != 0);
        if (parent)
            parent->SetExpanded((flags & 8) != 0);
        last = node;

        CheckMarking(xml, caption);
        CheckMarking(xml, content);
    }
    const std::string document = xml.BuildTreeXmlText();
    if (document.find("</treeform>\n") != document.size() - 12)
        std::abort();
    for (const char c : document) {
        const auto b = static_cast<unsigned char>(c);
        if ((b < 0x20 && b != '\t' && b != '\n') || b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D)
            std::abort();
    }
    return 0;
}
