/*
 * Decides, before a user file is written, whether the write is refused outright and, if not, which
 * questions must be answered Yes. WriteRefusal tests the path against a TWriteRule. CheckWrite
 * then adds either the changed-on-disk question or the replace question, depending on whether the
 * path is the data's own file.
 */
#include "composer/file_rules.h"

#include "composer/data_files.h"
#include "platform/file_system.h"

#include <filesystem>

namespace {

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// Directly in the folder and named NAME.dat, as the list shows and loads its files.
bool IsDataFileIn(const std::string& path, const std::string& folder)
{
    const std::filesystem::path file(path);
    const std::string name = file.filename().string();
    // The name must be longer than four characters, so ".dat" alone, with no name, does not count.
    return IsDataFileName(name) && name.size() > 4 && platform::SameFile(file.parent_path().string(), folder);
}

} // namespace

std::optional<std::string> WriteRefusal(const std::string& path, const TWriteRule& rule)
{
    // Checked in this order, so a folder is reported before a wrong place or a size over the
    // limit.
    if (platform::IsDirectory(path))
        return Quoted(path) + " is a folder. Nothing was saved.";
    if (!rule.folder.empty() && !IsDataFileIn(path, rule.folder))
        return rule.kept + " are kept in the folder " + Quoted(rule.folder) + ", each in a file NAME.dat there; " +
               Quoted(path) + " is not one. Nothing was saved.";
    if (rule.size && *rule.size > rule.maxSize)
        return "This would be a file of " + std::to_string(*rule.size) + " bytes, and the program reads no file of " +
               "this kind larger than " + std::to_string(rule.maxSize) + " bytes. Nothing was saved; " +
               Quoted(path) + " stays as it was.";
    return std::nullopt;
}

TWriteCheck CheckWrite(const std::string& path, const TWriteRule& rule)
{
    TWriteCheck check;
    if (std::optional<std::string> refusal = WriteRefusal(path, rule)) {
        check.refusal = std::move(*refusal);
        return check;
    }
    // The data's own file is asked about only when it changed on disk, with No as the default. Any
    // other path already taken gets the replace question, with Yes as the default.
    if (rule.current && rule.current->Is(path)) {
        if (rule.current->ChangedSince(path))
            check.questions.push_back({ChangedOnDiskQuestion(path), true});
    } else if (platform::PathTaken(path)) {
        check.questions.push_back({ReplaceQuestion(path), false});
    }
    return check;
}

std::string ReplaceQuestion(const std::string& path)
{
    return "The file " + Quoted(path) + " already exists.\nDo you want to replace it?";
}
