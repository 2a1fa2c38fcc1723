#include "composer/result_output.h"

#include "composer/error_notice.h"
#include "platform/encoding.h"
#include "platform/file_system.h"
#include "platform/file_writer.h"
#include "platform/path_rules.h"
#include "support/line_ends.h"
#include "support/path_helpers.h"

std::string ResultFilePath(const std::string& target, const std::string& callerFolder)
{
    if (target.empty() || target == kStandardOutputTarget)
        return "";
    if (platform::IsAbsoluteLocalPath(target) || callerFolder.empty())
        return target;
    std::string folder = callerFolder;
    ZB_IncludeTrailingBackslash(folder);
    return folder + target;
}

void WriteResultText(std::string text, const std::string& target, const std::string& callerFolder,
                     std::FILE* standardOutput, std::FILE* standardError)
{
    if (target == kStandardOutputTarget) {
        ZB_CrlfToLf(text);
        text = platform::Windows1252ToUtf8(text);
        text += '\n';
        std::fwrite(text.data(), 1, text.size(), standardOutput);
        std::fflush(standardOutput);
        return;
    }
    const std::string path = ResultFilePath(target, callerFolder);
    if (path.empty())
        return;
    // A pipe or device named by the caller receives the text as a stream. A file that cannot be
    // written is left as it is; the one line says why to the script that finds no file.
    ZB_LfToCrlf(text);
    const platform::FileWriteResult written = platform::WriteFileContents(path, platform::Windows1252ToUtf8(text));
    if (!written)
        WriteErrorNotice("Cannot create file \"" + path + "\". " + platform::FileWriteErrorText(written), standardError);
}

void RemoveUnusedResultFile(const std::string& target, const std::string& callerFolder)
{
    const std::string path = ResultFilePath(target, callerFolder);
    if (!path.empty())
        platform::DeleteRegularFile(path);
}
