#pragma once
// The program's own folder.

#include <string>

// The folder of the program's file, plus `subfolder` when that is not "", with exactly one trailing
// separator; stored in `folder` and returned. "" when the program's path cannot be found.
std::string ZB_GetAppDirectory(std::string& folder, const std::string& subfolder = "");

// Makes ZB_GetAppDirectory(subfolder) the process's current directory; a failure leaves the
// current directory as it was.
void ZB_SetCurrentDirToApp(const std::string& subfolder = "");
