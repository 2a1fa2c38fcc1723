#pragma once
// The built-in update check's messages as Qt windows: QMessageBox for the information box and the
// update-result dialog for the result.

#include "update/update_check_messages.h"

class TUpdateCheckProgress;

class TUpdateCheckMessageBoxes : public UpdateCheckMessages {
public:
    // With the check's progress, its window goes before a message shows. Nothing shows once a
    // forced close has begun, or once the check was abandoned because the program is quitting.
    explicit TUpdateCheckMessageBoxes(TUpdateCheckProgress* progress = nullptr) : progress_(progress) {}

    // `owner` is the QWidget* that the caller passed as the request's owner window.
    void ShowInformation(WindowHandle owner, const std::string& caption, const std::string& text) override;
    void ShowUpdateResult(const UpdateResultTexts& texts) override;

private:
    bool MayShow();

    TUpdateCheckProgress* progress_;
};
