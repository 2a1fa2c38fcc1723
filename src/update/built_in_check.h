#pragma once
// The update check the program makes by itself when no external updater is started: read the
// update information file, ask the web check, and report by nothing, an up-to-date box or the
// update-result dialog.

#include "update/update_check_messages.h"

#include <string>

struct UpdateCheckServices;

// `scanDirectory` is the folder holding the update information file; `dialogCaption` the caption
// of the box and the dialog ("" shows nothing unless a web check made a caption; "." asks for the
// automatic caption after a web check); `switches` are searched as plain substrings for
// "-nohelperweb", "-dontofferpqupdaterpage", "-silenterror", "-shownew" and "-nothingexit".
// Returns when whatever it showed has been closed.
void RunBuiltInUpdateCheck(UpdateCheckServices& services, const std::string& productTitle, WindowHandle ownerWindow,
                           const std::string& scanDirectory, std::string dialogCaption, const std::string& switches);
