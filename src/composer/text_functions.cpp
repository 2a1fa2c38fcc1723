#include "composer/text_functions.h"

#include "support/case_change.h"
#include "support/string_helpers.h"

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

enum class LineResult { Done, MatchError };

// Evaluates the calls of one line (calls never span a line break, and no function makes one).
// A call can start only at or after the start of the call replaced last: text before it held no
// call and is unchanged. So the search goes on from there instead of from the line's start.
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
        if (result.find('$') == std::string::npos) {
            out += result; // holds no call start, so it is never searched again
            offset = end;
        } else if (result.size() <= end - start) {
            // Searched again: put it in place of the call's tail, without moving the rest.
            const std::size_t from = end - result.size();
            work.replace(from, result.size(), result);
            offset = from;
            if (limit == end)
                limit = endOfLastClose(work, from, end);
        } else {
            work = result + work.substr(end);
            offset = 0;
            limit = endOfLastClose(work, 0, work.size());
        }
    }
    if (offset < work.size())
        out.append(work, offset);
    return outcome;
}

} // namespace

void ApplyTextFunctions(std::string& text, PerlRegEx& regex)
{
    regex.SetRegEx(kTextFunctionPattern);
    regex.SetOptions(regex.Options() | PerlRegEx::UnGreedy);
    if (text.find('$') == std::string::npos)
        return;
    std::string out;
    out.reserve(text.size());
    std::size_t lineStart = 0;
    for (;;) {
        const std::size_t lineEnd = std::min(text.find('\n', lineStart), text.size());
        const std::string_view line(text.data() + lineStart, lineEnd - lineStart);
        if (evaluateLine(line, regex, out) == LineResult::MatchError) {
            out.append(text, lineEnd);
            break;
        }
        if (lineEnd == text.size())
            break;
        out += '\n';
        lineStart = lineEnd + 1;
    }
    text = std::move(out);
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
