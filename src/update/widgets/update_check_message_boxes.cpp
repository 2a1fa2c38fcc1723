/*
 * Shows the update check's messages only when MayShow allows it. MayShow first finishes the
 * progress, which removes its window. It then refuses once a forced close has begun or the check
 * was abandoned.
 */
#include "update/widgets/update_check_message_boxes.h"

#include "support/widgets/forced_close.h"
#include "update/widgets/display_text.h"
#include "update/widgets/update_check_progress.h"
#include "update/widgets/update_result_dialog.h"
#include "support/widgets/message_box.h"


bool TUpdateCheckMessageBoxes::MayShow()
{
    // Finish stops the progress timers and removes the window, so the progress window cannot
    // appear over or behind the message.
    if (progress_)
        progress_->Finish();
    return !ForcedCloseRequested() && !(progress_ && progress_->Abandoned());
}

void TUpdateCheckMessageBoxes::ShowInformation(WindowHandle owner, const std::string& caption,
                                               const std::string& text)
{
    if (MayShow())
        ShowMessageBox(static_cast<QWidget*>(owner), QMessageBox::Information, ToDisplayText(caption),
                       ToDisplayText(text));
}

void TUpdateCheckMessageBoxes::ShowUpdateResult(const UpdateResultTexts& texts)
{
    if (MayShow())
        ShowUpdateResultDialog(texts);
}
