#pragma once
// The program's command line: "Name=Value" arguments choose the output target, the tree, the
// variable set and the formatting mode, and set variables, in the order they are given.

#include <string>
#include <vector>

// The two data-file lists that "-tree" and "-vars" choose from.
enum class DataList { Trees, VariableSets };

// What the command line acts on; the main window implements it.
class CommandLineTarget
{
public:
    virtual ~CommandLineTarget() = default;

    virtual void SetOutputTarget(const std::string& target) = 0;
    virtual std::vector<std::string> ListEntries(DataList list) const = 0;
    // Selects the entry without loading it.
    virtual void SelectListEntry(DataList list, int index) = 0;
    // No entry of the list is `name`: the selection stays, and the caller must be told.
    virtual void NameNotListed(DataList list, const std::string& name) = 0;
    // The list's change handler: loads the selected entry.
    virtual void ListChanged(DataList list) = 0;
    // Selects formatting mode 0 to 3 and runs its change handler.
    virtual void SelectFormatting(int index) = 0;
    // Sets the variable row's value, appending a row when there is none.
    virtual void SetVariable(const std::string& name, const std::string& value) = 0;
};

// Number of formatting modes that "-format" can select (0 to kFormattingModes - 1).
inline constexpr int kFormattingModes = 4;

// Index of the entry equal to `text`; when none is, of the first entry equal to it without regard
// to the case of ASCII letters; -1 when none is either.
int FindListEntry(const std::vector<std::string>& entries, const std::string& text);

// A whole number as "-format" takes it: an optional sign, then decimal digits, or hexadecimal
// digits after "$" or "0x" ("$FFFFFFFF" is -1); it must fit in 32 bits. False for anything else,
// including "" and blanks.
bool ParseWholeNumber(const std::string& text, int& number);

// Applies one argument. Arguments without "=" are skipped; the name and value are trimmed of
// blanks and control characters; names compare exactly and case-sensitively: "-out" sets the
// output target, "-tree" and "-vars" select an entry (when one matches; else the target is told)
// and run the list's change handler, "-format" selects a mode 0 to 3 (anything else is ignored), any other name sets a variable.
void ProcessCommandLineArgument(const std::string& argument, CommandLineTarget& target);

// Applies the arguments in order, so a later argument wins and a "-vars" load replaces the
// variables set before it.
void ProcessCommandLine(const std::vector<std::string>& arguments, CommandLineTarget& target);
