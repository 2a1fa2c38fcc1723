#pragma once
// The update check's 8-bit texts as the widgets show them.

#include <QString>

#include <string>

// Windows-1252 to QString; line breaks are shown at LF, so the CRs of CR LF (and CR CR LF) pairs
// are dropped.
QString ToDisplayText(const std::string& text);
