#pragma once
// The part of the what's-new text that describes the versions after the installed one.

#include <string>

// Cuts the excerpt between the markers "@<version>" (or "@v<version>") of the installed and the
// published version: before the installed version's marker in a newest-first text, from the next
// marker line after it in an oldest-first text, the whole text when a marker is missing. Returns 1
// when the excerpt is not empty, else -1.
int ExtractWhatsNewExcerpt(const std::string& whatsNewText, const std::string& localVersion,
                           const std::string& remoteVersion, std::string& excerpt);
