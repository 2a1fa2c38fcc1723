#include "composer/result_output.h"

#include "platform/file_system.h"
#include "platform/path_rules.h"
#include "support/line_ends.h"
#include "support/path_helpers.h"

#include <memory>

namespace
{

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

} // namespace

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
        text += '\n';
        std::fwrite(text.data(), 1, text.size(), standardOutput);
        std::fflush(standardOutput);
        return;
    }
    const std::string path = ResultFilePath(target, programFolder);
    if (path.empty())
        return;
    // Opened as a stream rather than replaced by a rename, so that a pipe or device named by the
    // caller receives the text too.
    const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
    if (!file)
        return;
    ZB_LfToCrlf(text);
    std::fwrite(text.data(), 1, text.size(), file.get());
}

void RemoveUnusedResultFile(const std::string& target, const std::string& programFolder)
{
    const std::string path = ResultFilePath(target, programFolder);
    if (!path.empty())
        platform::DeleteRegularFile(path);
}
