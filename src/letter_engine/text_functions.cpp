#include "letter_engine/text_functions.h"

#include "support/case_change.h"
#include "support/string_helpers.h"

#include <algorithm>
#include <string_view>

namespace {

// One past the last `")` in text[from, to), or `from` when there is none. A call needs a `")`
// after its opening, so searching beyond this point can only fail, and failing calls would each
// scan to the end of the line: cutting the subject here keeps long lines linear.
std::size_t endOfLastClose(std::string_view text, std::size_t from, std::size_t to)
{
    const std::size_t close = text.substr(from, to - from).rfind("\")");
    return close == std::string_view::npos ? from : from + close + 2;
}

bool isNameChar(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '|'; }

// Length of the end of `text` that begins a call if the right text follows it: a "$", name
// characters and at most one "(" ("$Up", "$Up("); 0 when there is none.
std::size_t openerTailLength(std::string_view text)
{
    std::size_t i = text.size();
    if (i > 0 && text[i - 1] == '(')
        --i;
    while (i > 0 && isNameChar(text[i - 1]))
        --i;
    return i > 0 && text[i - 1] == '$' ? text.size() - i + 1 : 0;
}

enum class LineResult { Done, MatchError };

// Evaluates the calls of one line (calls never span a line break, and no function makes one).
// Text before the call replaced last held no call, and a call there was complete with its `")`
// still ahead, so it would have matched first. A new call can only begin in the result, or in a
// call start cut short by the replaced call's "$" ("$Up" + "$RemoveAfterAt("@")" + "per(...").
// So the search goes on from that cut-short start, else from the result, not from the line's
// start. `out` takes the finished text; `work` holds the rest of the line from `offset` on.
LineResult evaluateLine(std::string_view line, PerlRegEx& regex, std::string& out)
{
    std::size_t limit = endOfLastClose(line, 0, line.size());
    if (limit == 0 || line.find('$') == std::string_view::npos) {
        out += line;
        return LineResult::Done;
    }
    std::string work(line);
    std::size_t offset = 0;
    LineResult outcome = LineResult::Done;
    while (offset < limit) {
        if (!regex.Match(std::string_view(work.data(), limit), offset)) {
            if (regex.MatchError())
                outcome = LineResult::MatchError;
            break;
        }
        const std::size_t start = regex.MatchOffset();
        const std::size_t end = start + regex.MatchLength();
        std::string names = regex.SubExpression(1);
        std::string result = regex.SubExpression(2);
        std::string name;
        while (!names.empty()) {
            ZB_SplitOffFirst(names, name, "|", true);
            result = ApplyTextFunction(name, result);
        }

        out.append(work, offset, start - offset);
        // The cut-short call start goes back to be searched again together with the result.
        const std::size_t tail = openerTailLength(out);
        if (tail + result.size() <= end) {
            // Everything before the call's end is in `out` now, so the two fit in front of the
            // rest of the line without moving it.
            offset = end - result.size() - tail;
            work.replace(offset, tail, out, out.size() - tail, tail);
            work.replace(offset + tail, result.size(), result);
            // When the call held the line's last `")`, the next one lies in the result, or is
            // its closing quote joined with the `)` that follows the call.
            if (limit == end)
                limit = endOfLastClose(work, offset, std::min(end + 1, work.size()));
        } else {
            work = out.substr(out.size() - tail) + result + work.substr(end);
            offset = 0;
            limit = endOfLastClose(work, 0, work.size());
        }
        out.resize(out.size() - tail);
    }
    if (offset < work.size())
        out.append(work, offset);
    return outcome;
}

} // namespace

void ApplyTextFunctions(std::string& text, PerlRegEx& regex)
{
    std::string scratch;
    ApplyTextFunctions(text, regex, scratch);
}

void ApplyTextFunctions(std::string& text, PerlRegEx& regex, std::string& scratch)
{
    regex.SetRegEx(kTextFunctionPattern);
    regex.SetOptions(regex.Options() | PerlRegEx::UnGreedy);
    if (text.find('$') == std::string::npos)
        return;
    std::string& out = scratch;
    out.clear();
    out.reserve(text.size());
    // Only lines holding a "$" can hold a call; the lines between them are copied as they are.
    std::size_t copied = 0;
    for (std::size_t dollar = text.find('$'); dollar != std::string::npos; dollar = text.find('$', copied)) {
        const std::size_t lineStart = text.rfind('\n', dollar) + 1; // npos + 1 is 0
        const std::size_t lineEnd = std::min(text.find('\n', dollar), text.size());
        out.append(text, copied, lineStart - copied);
        copied = lineEnd;
        if (evaluateLine(std::string_view(text).substr(lineStart, lineEnd - lineStart), regex, out) ==
            LineResult::MatchError)
            break;
    }
    out.append(text, copied);
    text.swap(out);
}

std::string ApplyTextFunction(const std::string& name, const std::string& text)
{
    std::string result = text;
    if (name == "SentenceCase")
        ZB_ChangeCase(result, 0, true);
    else if (name == "TitleCase")
        ZB_ChangeCase(result, 3, true);
    else if (name == "LowerCase")
        ZB_ChangeCase(result, 1, false);
    else if (name == "UpperCase")
        ZB_ChangeCase(result, 2, false);
    else if (name == "RemoveAfterAt")
        result = text.substr(0, text.find('@'));
    else
        result = "ERROR:TextReplacementFunctionNotKnown:" + name + ".";
    return result;
}
