#pragma once
// The explanation of the %CUSTOMDATE% format fields, shown from the options dialog.

#include <string>

// Windows-1252 text, one CR LF ended line per field ("  %a", a tab, its description).
std::string CustomDateFieldsExplanation();
