/*
 * Finds the existing file at the start of a command line by trimming the line from its end, then
 * splits that path into folder, name and extension.
 */
#include "support/command_line_split.h"

#include "platform/path_rules.h"
#include "support/path_helpers.h"
#include "support/string_helpers.h"

void ZB_SplitCommandLine(const std::string& commandLine, std::string& folder, std::string& name,
                         std::string& extension, std::string& arguments)
{
    arguments.clear();
    std::string candidate = commandLine;
    std::string dropped;
    // Each round trims the candidate with ZB_SplitOffLast at a blank, until ZB_FileExists holds or
    // nothing is left.
    while (!candidate.empty() && !ZB_FileExists(candidate))
        ZB_SplitOffLast(candidate, dropped, ' ', false);

    std::string path = commandLine;
    if (!candidate.empty()) {
        if (candidate.size() < commandLine.size())
            arguments = commandLine.substr(candidate.size() + 1);
        path = std::move(candidate);
    }

    const std::size_t slash = path.rfind(platform::kPathSeparator);
    if (slash == std::string::npos) {
        folder.clear();
        name = path;
    } else {
        folder = path.substr(0, slash);
        name = path.substr(slash + 1);
    }

    if (!name.empty() && name.front() == '.') {
        extension = name.substr(1);
        name.clear();
        return;
    }
    const std::size_t dot = name.rfind('.');
    if (dot == std::string::npos) {
        extension.clear();
    } else {
        extension = name.substr(dot + 1);
        name.erase(dot);
    }
}

std::string ZB_BaseNameFromCommandLine(const std::string& text)
{
    std::string folder, name, extension, arguments;
    ZB_SplitCommandLine(text, folder, name, extension, arguments);
    return name;
}
