#include "composer/result_output.h"

#include "platform/encoding.h"
#include "platform/file_system.h"
#include "platform/file_writer.h"
#include "platform/path_rules.h"
#include "support/line_ends.h"
#include "support/path_helpers.h"

std::string ResultFilePath(const std::string& target, const std::string& programFolder)
{
    if (target.empty() || target == kStandardOutputTarget)
        return "";
    if (target.find(platform::kPathSeparator) != std::string::npos)
        return target;
    std::string folder = programFolder;
    ZB_IncludeTrailingBackslash(folder);
    return folder + target;
}

void WriteResultText(std::string text, const std::string& target, const std::string& programFolder,
                     std::FILE* standardOutput)
{
    if (target == kStandardOutputTarget) {
        ZB_CrlfToLf(text);
        text = platform::Windows1252ToUtf8(text);
        text += '\n';
        std::fwrite(text.data(), 1, text.size(), standardOutput);
        std::fflush(standardOutput);
        return;
    }
    const std::string path = ResultFilePath(target, programFolder);
    if (path.empty())
        return;
    // A pipe or device named by the caller receives the text as a stream; a file that cannot be
    // written is silently left as it is.
    ZB_LfToCrlf(text);
    platform::WriteFileContents(path, platform::Windows1252ToUtf8(text));
}

void RemoveUnusedResultFile(const std::string& target, const std::string& programFolder)
{
    const std::string path = ResultFilePath(target, programFolder);
    if (!path.empty())
        platform::DeleteRegularFile(path);
}
