#pragma once
// The program's save dialog.

#include <QString>

#include <string>

class QWidget;

// Asks for a file to save in `folder`, proposing `fileName`; a typed name without an extension gets
// `defaultSuffix`. No question is asked before an existing file is replaced. "" when cancelled.
std::string ChooseSaveFile(QWidget* parent, const QString& title, const std::string& folder,
                           const std::string& fileName, const QString& filter, const QString& defaultSuffix);
