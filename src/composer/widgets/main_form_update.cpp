// The update check's hooks in the main window: the check from the start-up sequence and the Help
// and tray menus.

#include "composer/widgets/main_form.h"

#include "composer/composer_session.h"

#include "support/widgets/forced_close.h"
#include "update/check_deadline.h"
#include "update/update_check_services.h"
#include "update/update_entry.h"
#include "update/widgets/background_downloader.h"
#include "update/widgets/update_check_message_boxes.h"
#include "update/widgets/update_check_progress.h"

#include <QScopedValueRollback>
#include <QTimer>

#include <utility>

bool TMainForm::StartUpdateCheck(const std::string& switches)
{
    // The window stays usable while a check waits on the network; one check at a time.
    if (!downloadThreads_ || updateCheck_ || ForcedCloseRequested())
        return false;
    UpdateCheckTiming timing;
    timing.deadline = UpdateCheckDeadline();
    TUpdateCheckProgress progress(*downloadThreads_, this, QStringLiteral("Quillmix - Checking for Updates"), timing);
    const QScopedValueRollback running(updateCheck_, &progress);
    TBackgroundDownloader downloader(progress);
    TUpdateCheckMessageBoxes messages(&progress);
    UpdateCheckServices services{downloader, messages};
    UpdateCheckRequest request;
    request.ProductTitle = "Quillmix";
    request.OwnerWindow = static_cast<QWidget*>(this); // read back as a QWidget*
    request.ScanDirectory = session_->Folders().DataFolder;
    request.UpdaterHintDirectory = "";
    request.Switches = switches;
    request.DialogCaption = "a";
    request.ForceBuiltInCheck = false;
    return ZB_RunUpdateCheck(request, services);
}

void TMainForm::StartUpdateCheckAtStartup()
{
    // Runs from the application's loop once the window has been shown, so it is on screen, painted
    // and answering while the check waits; the rest of the start-up sequence follows the check.
    QTimer::singleShot(0, this, [this] {
        StartUpdateCheck("-shownew -nothingexit -dontofferpqupdaterpage -silenterror");
        if (ForcedCloseRequested())
            return;
        FinishInitializeOnShow();
        RunPendingCloseButton();
    });
}

void TMainForm::RunPendingCloseButton()
{
    if (std::exchange(closeButtonPending_, false) && !ForcedCloseRequested())
        OkButtonClick();
}

bool TMainForm::UpdateCheckIsWaiting() const
{
    return updateCheck_ && updateCheck_->WaitIsInnermost();
}

void TMainForm::EndUpdateCheck()
{
    if (updateCheck_)
        updateCheck_->Abandon();
}

void TMainForm::CheckforupdatesItemClick()
{
    StartUpdateCheck("-show");
    RunPendingCloseButton();
}
