/*
 * Maps data-file names to paths in one folder and back, lists the folder's ".dat" files, and reads
 * and writes variable-set files as rows that end in CR LF. DataFileNames gathers and sorts the
 * regular ".dat" files. DataFilePath, ChosenDataFile and ListDataFiles build on that list, so a
 * name whose extension differs only in letter case opens the same file in each of them. Loading
 * and saving go through ParseVariableSetText and FormatVariableSetText, and VariableSetFileSize
 * counts the same bytes the formatter writes. Deleting moves the file to a backup name instead of
 * removing it.
 */
#include "composer/data_files.h"

#include "platform/ascii_case.h"
#include "platform/file_system.h"
#include "platform/file_writer.h"
#include "support/file_helpers.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <filesystem>
#include <memory>

namespace
{

// The extension is compared in lower case. kDataExtensionLength is its length without the
// terminating null, and NameOf, IsDataFileName and ChosenDataFile all rely on the two matching.
constexpr char kDataExtension[] = ".dat";
constexpr std::size_t kDataExtensionLength = 4;

struct DirCloser {
    void operator()(DIR* dir) const { ::closedir(dir); }
};

// Windows file systems compare names by their upper-case form.
bool ComesBefore(const std::string& a, const std::string& b)
{
    const auto upper = [](char c) { return platform::AsciiUpper(c); };
    const auto foldedLess = [&](char x, char y) {
        return static_cast<unsigned char>(upper(x)) < static_cast<unsigned char>(upper(y));
    };
    // The case-folded comparison runs first. Only names that are equal after folding reach the
    // byte comparison, so "A.dat" sorts before "a.dat" because 'A' is 0x41 and 'a' is 0x61, and
    // the order is the same on every run.
    if (std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), foldedLess))
        return true;
    if (std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end(), foldedLess))
        return false;
    return a < b;
}

// The names of the data files in `folder`, in listing order. Only regular files (or links to
// them) count: a folder, a pipe, a device or a dangling link would be a name that cannot open.
std::vector<std::string> DataFileNames(const std::string& folder)
{
    std::vector<std::string> fileNames;
    const std::unique_ptr<DIR, DirCloser> dir(::opendir(folder.c_str()));
    if (!dir)
        return fileNames;
    while (const dirent* entry = ::readdir(dir.get())) {
        std::string fileName = entry->d_name;
        // The name is appended to folder directly, so folder must already end with a separator.
        if (IsDataFileName(fileName) && platform::IsRegularFile(folder + fileName))
            fileNames.push_back(std::move(fileName));
    }
    // After sorting, names that differ only in letter case sit next to each other, and
    // ListDataFiles relies on this to drop repeats.
    std::sort(fileNames.begin(), fileNames.end(), ComesBefore);
    return fileNames;
}

std::string NameOf(const std::string& fileName)
{
    return fileName.substr(0, fileName.size() - kDataExtensionLength);
}

} // namespace

std::string DataFilePath(const std::string& folder, const std::string& name)
{
    const std::string path = folder + name + kDataExtension;
    // The exact spelling wins when it is a plain file. The listing is scanned only when it is not,
    // to find a name whose extension differs in case.
    if (platform::GetFileKind(path) == platform::FileKind::File)
        return path;
    for (const std::string& fileName : DataFileNames(folder)) {
        if (NameOf(fileName) == name && platform::GetFileKind(folder + fileName) == platform::FileKind::File)
            return folder + fileName;
    }
    // When nothing matches, the exact spelling is returned even though it does not exist, so a new
    // name gets a ".dat" path to create.
    return path;
}

bool IsDataFileName(const std::string& fileName)
{
    if (fileName.size() < kDataExtensionLength)
        return false;
    const std::size_t start = fileName.size() - kDataExtensionLength;
    for (std::size_t i = 0; i < kDataExtensionLength; ++i) {
        if (platform::AsciiLower(fileName[start + i]) != kDataExtension[i])
            return false;
    }
    return true;
}

std::string DataFileName(const std::string& path)
{
    // With no '/', find_last_of gives npos, and npos + 1 wraps to 0, so the whole string is used
    // as the file name.
    return NameOf(path.substr(path.find_last_of('/') + 1));
}

std::string ChosenDataFile(const std::string& folder, const std::string& chosen)
{
    const std::filesystem::path path(chosen);
    const std::string fileName = path.filename().string();
    // ".dat" alone has no name before the extension, and a file outside folder is not one the list
    // opens, so both are returned as chosen.
    if (!IsDataFileName(fileName) || fileName.size() == kDataExtensionLength ||
        !platform::SameFile(path.parent_path().string(), folder))
        return chosen;
    return DataFilePath(folder, NameOf(fileName));
}

DataFileListing ListDataFiles(const std::string& folder, const std::string& currentName)
{
    DataFileListing listing;
    for (const std::string& fileName : DataFileNames(folder)) {
        std::string name = NameOf(fileName);
        // "x.dat" and "x.DAT" are one name, which opens one file (DataFilePath); the order puts
        // them next to each other.
        if (!listing.names.empty() && listing.names.back() == name)
            continue;
        // selectedIndex is the position the name is about to take, and a skipped repeat never
        // moves it.
        if (name == currentName)
            listing.selectedIndex = static_cast<int>(listing.names.size());
        listing.names.push_back(std::move(name));
    }
    if (listing.selectedIndex < 0 && !listing.names.empty())
        listing.selectedIndex = 0;
    return listing;
}

TRowText ParseVariableSetText(const std::string& text)
{
    // No row is longer than the text and there are no more rows than line ends plus one, so
    // room reserved once keeps the rows from being copied as they grow.
    const auto lineEnds = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n') +
                                                   std::count(text.begin(), text.end(), '\r'));
    TRowText rows;
    rows.Reserve(lineEnds + 1, text.size());
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos) {
            rows.Append(std::string_view(text).substr(start));
            break;
        }
        rows.Append(std::string_view(text).substr(start, end - start));
        start = end + 1;
        // A CR followed directly by LF ends one line, not two. For example, "a\r\nb\rc" gives the
        // rows "a", "b" and "c". A trailing line end adds no empty row, because the loop stops
        // once start reaches the end.
        if (text[end] == '\r' && start < text.size() && text[start] == '\n')
            ++start;
    }
    return rows;
}

std::string FormatVariableSetText(const TRowText& rows)
{
    std::string text;
    for (std::size_t i = 0; i < rows.Count(); ++i) {
        text += rows[i];
        text += "\r\n";
    }
    return text;
}

std::size_t VariableSetFileSize(const TRowText& rows)
{
    std::size_t size = 0;
    for (std::size_t i = 0; i < rows.Count(); ++i)
        size += rows[i].size() + 2;
    return size;
}

TRowText LoadVariableSetFile(const std::string& path)
{
    std::string contents;
    // Cleared before the read so that strerror does not report a value left by earlier calls.
    errno = 0;
    switch (platform::ReadWholeFile(path, contents, kMaxVariableSetFileBytes)) {
    case platform::ReadStatus::Ok:
        return ParseVariableSetText(contents);
    case platform::ReadStatus::TooLarge:
        throw DataFileError("File \"" + path + "\" is too large to be a variable file.");
    case platform::ReadStatus::CannotOpen:
        throw DataFileError("Cannot open file \"" + path + "\". " + std::strerror(errno));
    case platform::ReadStatus::ReadError:
        // A read error, like any status not listed, reaches the throw after the switch.
        break;
    }
    throw DataFileError("Cannot read file \"" + path + "\". " + std::strerror(errno));
}

void SaveVariableSetFile(const std::string& path, const TRowText& rows)
{
    const platform::FileWriteResult written = platform::WriteFileContents(path, FormatVariableSetText(rows));
    if (!written)
        throw DataFileError("Cannot create file \"" + path + "\". " + platform::FileWriteErrorText(written));
}

std::string ListedName(const DataFileListing& listing, int index)
{
    return index >= 0 && static_cast<std::size_t>(index) < listing.names.size() ? listing.names[static_cast<std::size_t>(index)]
                                                                                : std::string();
}

std::optional<std::string> DeleteDataFile(const std::string& path)
{
    const TBackupResult backup = ZB_RenameToBackup(path);
    // A missing file counts as deleted, so nullopt means nothing is left at path. Any other
    // outcome keeps the file and returns the message.
    if (backup.outcome == TBackupResult::Outcome::Renamed || backup.outcome == TBackupResult::Outcome::NoFile)
        return std::nullopt;
    return "The file \"" + path + "\" was not deleted, because no backup copy of it could be made. " +
           BackupFailureText(path, backup);
}
