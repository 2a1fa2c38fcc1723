#pragma once
// Trees and variable sets as files in the user-data folder: their paths, the listing of a folder,
// and the variable-set text format (one "Name=Value" row a line, CR LF after every line).

#include "letter_engine/row_text.h"

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

// A variable-set file that cannot be read or written. The message names the file, in the wording
// the user sees in the error box.
class DataFileError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Variable-set files larger than this are refused with a DataFileError rather than read.
inline constexpr std::size_t kMaxVariableSetFileBytes = 16u * 1024u * 1024u;

// The file of the data file `name` in `folder` (which ends with a separator): folder + name +
// ".dat" when that file exists, else the file whose name ends in ".dat" in another letter case (as
// a list entry shows it), else folder + name + ".dat" all the same.
std::string DataFilePath(const std::string& folder, const std::string& name);

// True when `fileName` matches "*.dat" as the Windows file search does: the last four characters
// are ".dat" in any letter case.
bool IsDataFileName(const std::string& fileName);

// The name a list shows for the data file `path`: its file name without the folder and the last
// four characters (".dat" in any letter case). A leading dot is part of the name.
std::string DataFileName(const std::string& path);

// The file a name chosen in a save dialog stands for. When `chosen` is a data file name directly
// in `folder`, it is the file the list opens for that name, however the extension was written
// ("x.DAT" chosen is "x.dat" when that is the file the list opens as "x", and a new name gets
// ".dat"); anything else is `chosen` itself.
std::string ChosenDataFile(const std::string& folder, const std::string& chosen);

// The names a data-file list shows for one folder, and the entry to select.
struct DataFileListing {
    std::vector<std::string> names; // file names without their last 4 characters, each once
    int selectedIndex = -1;         // the entry equal to the current name, else 0; -1 when empty
};

// The name of entry `index`; "" when there is no such entry.
std::string ListedName(const DataFileListing& listing, int index);

// Lists the files (not folders) of `folder` whose names match "*.dat", in the order a Windows file
// system gives them: by file name without regard to the case of ASCII letters (names equal so
// stand in byte order), the same on every run. A folder that cannot be read gives an empty listing.
DataFileListing ListDataFiles(const std::string& folder, const std::string& currentName);

// Splits the text into rows: a line ends at CR LF, at a lone LF or at a lone CR; a last line
// without an end counts, an empty text has no rows.
TRowText ParseVariableSetText(const std::string& text);

// The rows, each followed by CR LF.
std::string FormatVariableSetText(const TRowText& rows);

// The bytes the rows take as a file.
std::size_t VariableSetFileSize(const TRowText& rows);

// Reads a variable-set file; throws DataFileError, naming the file and the reason, when it cannot
// be opened or read or is too large.
TRowText LoadVariableSetFile(const std::string& path);

// Writes the rows as the file through platform::WriteFileContents; throws DataFileError when it
// cannot be written, and the old file is then untouched.
void SaveVariableSetFile(const std::string& path, const TRowText& rows);

// Deletes the file by moving it to its first free backup name (path + ".bak" + N). When no backup
// can be made the file stays where it is, and the result says why in the words the user sees. A
// file that is not there is no failure.
[[nodiscard]] std::optional<std::string> DeleteDataFile(const std::string& path);
