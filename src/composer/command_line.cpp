#include "composer/command_line.h"

#include "platform/ascii_case.h"
#include "support/string_helpers.h"

#include <algorithm>
#include <charconv>

namespace
{

void ChooseListEntry(DataList list, const std::string& name, CommandLineTarget& target)
{
    const int index = FindListEntry(target.ListEntries(list), name);
    if (index >= 0)
        target.SelectListEntry(list, index);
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
    // from_chars takes a leading minus but no plus.
    const bool plus = first != last && *first == '+';
    if (plus)
        ++first;
    if (first == last || (plus && *first == '-'))
        return false;
    int value = 0;
    const auto [end, error] = std::from_chars(first, last, value);
    if (error != std::errc() || end != last)
        return false;
    number = value;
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
