#include "composer/command_line.h"

#include "platform/ascii_case.h"
#include "support/string_helpers.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>

namespace
{

void ChooseListEntry(DataList list, const std::string& name, CommandLineTarget& target)
{
    const int index = FindListEntry(target.ListEntries(list), name);
    if (index >= 0)
        target.SelectListEntry(list, index);
    else
        target.NameNotListed(list, name);
    target.ListChanged(list);
}

} // namespace

// List entries are file names, whose bytes beyond ASCII belong to the file system's encoding:
// only ASCII letters are folded, so no two different multi-byte characters ever compare equal.
// A file system that tells letter case apart may hold "abc" and "ABC": the exact name wins.
int FindListEntry(const std::vector<std::string>& entries, const std::string& text)
{
    const auto exact = std::find(entries.begin(), entries.end(), text);
    if (exact != entries.end())
        return static_cast<int>(exact - entries.begin());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (platform::EqualsIgnoringAsciiCase(entries[i], text))
            return static_cast<int>(i);
    }
    return -1;
}

bool ParseWholeNumber(const std::string& text, int& number)
{
    const char* first = text.data();
    const char* last = first + text.size();
    const bool negative = first != last && *first == '-';
    if (first != last && (*first == '+' || *first == '-'))
        ++first;
    int base = 10;
    if (first != last && *first == '$') {
        base = 16;
        ++first;
    } else if (last - first >= 2 && first[0] == '0' && (first[1] == 'x' || first[1] == 'X')) {
        base = 16;
        first += 2;
    }
    // from_chars would take a second sign; digits must follow at once.
    if (first == last || *first == '+' || *first == '-')
        return false;
    // Decimals must fit in 32 signed bits; hexadecimals in 32 bits, the top bit making them negative.
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(first, last, value, base);
    if (error != std::errc() || end != last)
        return false;
    if (base == 16) {
        if (value > 0xFFFFFFFF)
            return false;
        value = static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
    }
    if (negative)
        value = -value;
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
        return false;
    number = static_cast<int>(value);
    return true;
}

void ProcessCommandLineArgument(const std::string& argument, CommandLineTarget& target)
{
    if (argument.find('=') == std::string::npos)
        return;
    std::string value = argument;
    std::string name;
    ZB_SplitOffFirst(value, name, "=", true);

    if (name == "-out") {
        target.SetOutputTarget(value);
    } else if (name == "-tree") {
        ChooseListEntry(DataList::Trees, value, target);
    } else if (name == "-vars") {
        ChooseListEntry(DataList::VariableSets, value, target);
    } else if (name == "-format") {
        int index = 0;
        if (ParseWholeNumber(value, index) && index >= 0 && index < kFormattingModes)
            target.SelectFormatting(index);
    } else {
        target.SetVariable(name, value);
    }
}

void ProcessCommandLine(const std::vector<std::string>& arguments, CommandLineTarget& target)
{
    for (const std::string& argument : arguments)
        ProcessCommandLineArgument(argument, target);
}
