#pragma once
// Result codes of the web version check and the version comparison.

enum WebCheckResult : int {
    kWebCheckFailed = -1,        // the message tells why
    kWebCheckUpToDate = 0,       // the published version is the installed one
    kWebCheckNewerPublished = 1, // a newer version is published
    kWebCheckNewerInstalled = 2, // the installed version is newer than the published one
};
