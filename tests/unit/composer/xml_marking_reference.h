#pragma once
// The template-code marking of the XML export in its plainest form: after every replacement the
// search starts again at the beginning of the text. Slow, but obviously right; the export's own
// marking must give the same bytes.

#include "letter_engine/perl_regex.h"
#include "composer/xml_export.h"
#include "support/string_helpers.h"

#include <string>

namespace reference {

inline void MarkFieldReferences(std::string& text, std::string& names)
{
    PerlRegEx regex;
    regex.SetRegEx(kXmlFieldPattern);
    regex.SetOptions(PerlRegEx::UnGreedy);
    if (!text.empty() && text.front() == '%')
        text.insert(0, 1, ' ');
    while (regex.Match(text)) {
        const std::string name = regex.SubExpression(2);
        text.replace(regex.MatchOffset(), regex.MatchLength(), regex.SubExpression(1) + "{%" + name + "%}");
        names += names.empty() ? name : "\n" + name;
    }
}

inline void MarkFunctionCalls(std::string& text)
{
    PerlRegEx regex;
    regex.SetRegEx(kXmlFunctionPattern);
    regex.SetOptions(PerlRegEx::UnGreedy);
    if (!text.empty() && text.front() == '$')
        text.insert(0, 1, ' ');
    while (regex.Match(text)) {
        std::string names = regex.SubExpression(2);
        std::string result;
        std::string name;
        bool innermost = true;
        while (ZB_SplitOffLast(names, name, '|', true)) {
            result = innermost ? name + "(\"" + regex.SubExpression(3) + "\")" : name + "(" + result + ")";
            innermost = false;
        }
        text.replace(regex.MatchOffset(), regex.MatchLength(), regex.SubExpression(1) + "{$" + result + "}");
    }
}

} // namespace reference
