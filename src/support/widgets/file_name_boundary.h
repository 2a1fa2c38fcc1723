#pragma once
// File names and paths as the file system holds them (bytes in the system's encoding) and as
// widgets show them. Unlike the program's Windows-1252 text, a name read from a folder must come
// back to the same bytes, or the file it names is not found again.

#include <QString>

#include <string>

QString FileNameToQString(const std::string& name);
std::string QStringToFileName(const QString& name);
