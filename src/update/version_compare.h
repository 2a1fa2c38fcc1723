#pragma once
// Comparing the installed version with the published one, part by part.

#include <string>

// Compares dot-separated versions part by part as signed numbers (a missing part reads 0, so
// trailing zero parts do not count) and returns a WebCheckResult. `message` is set to the sentence
// for the user, except for kWebCheckUpToDate, which leaves it untouched. An empty local version, or
// a part reading -1 where the comparison reaches it, is a failure.
int CompareVersions(const std::string& productName, const std::string& localVersion,
                    const std::string& remoteVersion, std::string& message);
