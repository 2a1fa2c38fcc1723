#pragma once
// Which addresses the update check may hand to the desktop's browser.

#include <string>

// True for an http or https address (scheme in any letter case) with a host after "://" and no
// blank or control character anywhere. Everything else (file: addresses, local program paths,
// other schemes) is not a web page and is never opened.
bool IsWebPageAddress(const std::string& address);
