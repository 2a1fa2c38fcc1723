#include "support/replace_all.h"

namespace {

// Writes the replaced text into `result` and returns the number of replacements; with none,
// `result` holds nothing of use.
int replaceInto(const std::string& text, const std::string& search, const std::string& replacement,
                bool skipEscaped, std::string& result)
{
    if (search.empty())
        return 0;
    const bool mayBeEscaped = skipEscaped && search.front() == '\\';
    const std::size_t first = text.find(search);
    if (first == std::string::npos)
        return 0;

    result.clear();
    result.reserve(text.size());
    std::size_t copied = 0; // text[0, copied) is already in result, rewritten
    int count = 0;
    for (std::size_t match = first; match != std::string::npos;) {
        if (mayBeEscaped) {
            // The character before the match in the text as rewritten so far: the end of the last
            // replacement when the match follows it directly, else untouched original text.
            const bool atStart = match == copied && result.empty();
            const char before = match > copied ? text[match - 1] : (result.empty() ? '\0' : result.back());
            if (!atStart && before == '\\') {
                match = text.find(search, match + 1);
                continue;
            }
        }
        result.append(text, copied, match - copied);
        result += replacement;
        copied = match + search.size();
        ++count;
        match = text.find(search, copied);
    }
    result.append(text, copied, std::string::npos);
    return count;
}

} // namespace

int ZB_ReplaceAll(std::string& text, const std::string& search, const std::string& replacement,
                  bool skipEscaped)
{
    std::string result;
    const int count = replaceInto(text, search, replacement, skipEscaped, result);
    if (count > 0)
        text = std::move(result);
    return count;
}

int ZB_ReplaceAllCounted(std::string& text, const std::string& search, const std::string& replacement)
{
    return ZB_ReplaceAll(text, search, replacement, false);
}

int ReplaceAllReusing(std::string& text, const std::string& search, const std::string& replacement,
                      std::string& scratch)
{
    const int count = replaceInto(text, search, replacement, false, scratch);
    if (count > 0)
        text.swap(scratch);
    return count;
}
