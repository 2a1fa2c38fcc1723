#pragma once
// Names of downloaded copies in the download cache.

#include <string>

// A file name for the copy of `address`: a hash of the whole address (so different addresses never
// share a copy) and the address's last path segment reduced to letters, digits, ".", "-" and "_"
// (at most 64 of them). Never empty, never a path, never starting with ".".
std::string CacheFileNameFor(const std::string& address);
