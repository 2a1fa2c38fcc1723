#pragma once
// How the built-in update check talks to the user. The widget layer answers with a message box and
// the update-result dialog; tests answer with a recorder.

#include "update/update_result_texts.h"

#include <string>

// An owner window as the caller knows it (the widget layer passes its QWidget*); nullptr for none.
using WindowHandle = void*;

class UpdateCheckMessages {
public:
    virtual ~UpdateCheckMessages() = default;

    // An information box with an OK button, owned by `owner`; returns when it is closed.
    virtual void ShowInformation(WindowHandle owner, const std::string& caption, const std::string& text) = 0;

    // The update-result dialog; returns when the user has closed it.
    virtual void ShowUpdateResult(const UpdateResultTexts& texts) = 0;
};
