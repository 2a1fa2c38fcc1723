// The configuration tree as an XML document for other programs ("treeform" version 0.2): the
// input fields the texts use, then every node with its type, state, caption and text. Template
// codes inside the texts are marked with braces ("{%Name%}", "{$Upper("x")}") so that a reader
// can tell them from plain text. The document declares Windows-1252, the program's own text, and
// writes the bytes XML cannot carry as character references (see XmlEscapeText).
#pragma once

#include "letter_engine/perl_regex.h"
#include "platform/file_writer.h"

#include <cstddef>
#include <string>

class TCustomCPCConfigTreeView;
class TTemplateEngine;
class TTreeNode;

// Field references; ungreedy. Group 1 is the byte before the "%", group 2 the field name.
inline constexpr const char* kXmlFieldPattern = R"re(([^\{])\%([a-zA-Z_\-]+)\%)re";
// Function calls; ungreedy. Group 1 is the byte before the "$", group 2 the names, group 3 the
// argument.
inline constexpr const char* kXmlFunctionPattern = R"re(([^\{])\$([a-zA-Z\|]+)\("(.*)"\))re";

class TTreeXmlExport {
public:
    // The engine gathers the texts of all nodes for the field list.
    TTreeXmlExport(const TCustomCPCConfigTreeView& tree, TTemplateEngine& engine);

    // The whole document with LF line ends.
    std::string BuildTreeXmlText();
    // Writes the document with CR LF line ends through ZB_SaveTextFile; false, saying why, when it
    // could not be written (an existing file is then left as it was).
    platform::FileWriteResult BuildTreeXmlDocument(const std::string& path);

    std::string ExportTopNodesXml();
    // `first` and its following siblings, each with its subtree; `depth` 1 is the top level.
    std::string ExportNodesXml(const TTreeNode* first, int depth);

    static std::string XmlIndent(int count);
    // Drops CR; escapes "&", "<" and ">"; in a caption turns '"' into "_"; marks the template codes;
    // then writes the bytes XML cannot carry as references: the control bytes below 0x20 but TAB and
    // LF as their pictures U+2400-U+241F, the bytes Windows-1252 leaves undefined (0x81, 0x8D,
    // 0x8F, 0x90, 0x9D) as the C1 controls of the same value.
    std::string XmlEscapeText(const std::string& text, bool caption);
    void AppendXmlAttribute(std::string& attributes, const std::string& name, const std::string& value,
                            bool writeEmpty);
    static void AppendXmlFlagAttribute(std::string& attributes, const std::string& name, bool flag,
                                       bool writeFalse);

    static void RemoveCarriageReturns(std::string& text);
    void MarkTemplateCodes(std::string& text);
    // Adds each marked field name to `names`, LF-separated, in text order and with repeats.
    void MarkFieldReferences(std::string& text, std::string& names);
    void MarkFunctionCalls(std::string& text);

private:
    std::string nodeXml(const TTreeNode& node, const std::string& indent);
    bool markCallsInHead(const std::string& text, std::size_t limit, std::string& head, std::size_t& done,
                         std::string& out);

    const TCustomCPCConfigTreeView& tree_;
    TTemplateEngine& engine_;
    // One for each pattern: switching one object between them would compile again at every node.
    PerlRegEx fieldRegex_;
    PerlRegEx callRegex_;
};
