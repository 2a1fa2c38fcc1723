// The update check's hooks in the main window: the redirect file at construction, and the check
// itself from the start-up sequence and the Help and tray menus.

#include "composer/widgets/main_form.h"

#include "update/curl_downloader.h"
#include "update/redirect_file.h"
#include "update/update_check_services.h"
#include "update/update_entry.h"
#include "update/widgets/update_check_message_boxes.h"

void TMainForm::WriteUpdaterRedirectFile()
{
    if (PortableMode)
        return;
    ZB_WriteUpdaterRedirectFile("Quillmix", ProgramFolder);
}

bool TMainForm::StartUpdateCheck(const std::string& switches)
{
    CurlDownloader downloader;
    TUpdateCheckMessageBoxes messages;
    UpdateCheckServices services{downloader, messages};
    UpdateCheckRequest request;
    request.ProductTitle = "Quillmix";
    request.OwnerWindow = static_cast<QWidget*>(this); // read back as a QWidget*
    request.ScanDirectory = DataFolder;
    request.UpdaterHintDirectory = "";
    request.Switches = switches;
    request.DialogCaption = "a";
    request.ForceBuiltInCheck = false;
    return ZB_RunUpdateCheck(request, services);
}

void TMainForm::CheckforupdatesItemClick()
{
    StartUpdateCheck("-show");
}
