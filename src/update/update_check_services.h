#pragma once
// What the update check needs from outside: downloads, messages to the user and its settings.

#include "update/downloader.h"
#include "update/update_check_messages.h"

#include <string>

struct UpdateCheckSettings {
    // Whether the result dialog offers the updater's web page (unless "-dontofferpqupdaterpage"
    // is among the switches), and that page's address. Not offered by default.
    bool offerUpdaterPage = false;
    std::string updaterWebPage;
};

struct UpdateCheckServices {
    Downloader& downloader;
    UpdateCheckMessages& messages;
    UpdateCheckSettings settings = {};
};
