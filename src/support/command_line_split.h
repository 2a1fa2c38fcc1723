#pragma once
// Taking apart a command line made of a file path (which may hold blanks) and trailing arguments.

#include <string>

// The longest leading part of `commandLine` that ends before a blank (or the whole line) and for
// which ZB_FileExists holds is the path; what follows its separating blank is `arguments`. When no
// part exists, the whole line is the path. The path splits at its last separator into `folder`
// (without the separator) and a file name, which splits at its last "." into `name` and
// `extension`; a file name starting with "." is all extension.
void ZB_SplitCommandLine(const std::string& commandLine, std::string& folder, std::string& name,
                         std::string& extension, std::string& arguments);

// The `name` of ZB_SplitCommandLine: the file name without folder and extension.
std::string ZB_BaseNameFromCommandLine(const std::string& text);
