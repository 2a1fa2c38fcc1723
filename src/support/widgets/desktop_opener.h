#pragma once
// Opening a folder, file or web address with the desktop's opener from a menu command, telling the
// user when it cannot be opened and why.

#include <string>

class QWidget;

// Starts the opener for `target` and returns at once. When the opener is missing, cannot start, or
// ends with a failure, a warning over `parent` says "<what> could not be opened", names the target
// and gives the reason. Nothing is said once `parent` is gone.
void OpenOnDesktop(QWidget* parent, const std::string& target, const std::string& what);
