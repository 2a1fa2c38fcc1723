#pragma once
// The six texts of the update-result dialog.

#include <string>

struct UpdateResultTexts {
    std::string programPage;     // opened by the program-page button; the button is hidden when ""
    std::string updaterPage;     // opened by the updater-page button; the button is hidden when ""
    std::string alternativePage; // when not "", the program-page button opens this instead
    std::string caption;
    std::string message;
    std::string whatsNew;
};
