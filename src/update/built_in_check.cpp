/*
 * Runs the program's own update check. It reads the update information file and, when allowed,
 * lets CheckWebVersion compare the local version with the remote file. It then returns silently,
 * shows a short up-to-date box, or fills UpdateResultTexts for the result dialog. All output goes
 * through the services' messages object. ClosingSentence picks the last sentence of the result
 * message from the page and the check result.
 */
#include "update/built_in_check.h"

#include "update/line_breaks.h"
#include "update/update_check_services.h"
#include "update/update_info_file.h"
#include "update/web_check_result.h"
#include "update/web_version_check.h"

namespace {

bool HasSwitch(const std::string& switches, const char* name)
{
    // A plain substring test, so a switch also matches inside any longer word that contains it.
    return switches.find(name) != std::string::npos;
}

std::string ClosingSentence(bool offerUpdaterPage, const std::string& webPage, int result)
{
    if (offerUpdaterPage && !webPage.empty())
        return "You may want to install the full ViRedudoz application to support more powerful update checking "
               "(see link below).";
    if (webPage.empty())
        return "Could not determine web page to check.";
    if (result == kWebCheckNewerPublished)
        return "You can now visit the web page and download the latest update.";
    return "You can visit the web page and check for updates manually.";
}

} // namespace

void RunBuiltInUpdateCheck(UpdateCheckServices& services, const std::string& productTitle, WindowHandle ownerWindow,
                           const std::string& scanDirectory, std::string dialogCaption, const std::string& switches)
{
    std::string webPage;
    std::string version;
    std::string versionFileRemote;
    ReadUpdateInfo(scanDirectory, webPage, version, versionFileRemote);

    const bool allowWebCheck = !HasSwitch(switches, "-nohelperweb");
    const bool offerUpdaterPage =
        services.settings.offerUpdaterPage && !HasSwitch(switches, "-dontofferpqupdaterpage");
    const bool silentError = HasSwitch(switches, "-silenterror");

    // Starts as up to date, so that without a web check ClosingSentence gives the manual-visit
    // sentence or the no-page sentence.
    int result = kWebCheckUpToDate;
    std::string checkMessage;
    std::string excerpt;
    if (allowWebCheck && !versionFileRemote.empty()) {
        std::string remoteVersion;
        std::string whatsNewText;
        result = CheckWebVersion(services.downloader, productTitle, versionFileRemote, version, webPage, checkMessage,
                                 remoteVersion, whatsNewText, excerpt);
        const bool noCaption = dialogCaption.empty() || dialogCaption == ".";
        if (result == kWebCheckUpToDate) {
            if (HasSwitch(switches, "-shownew") || HasSwitch(switches, "-nothingexit") || noCaption)
                return;
            const std::string name = productTitle.empty() ? "The program" : productTitle;
            services.messages.ShowInformation(ownerWindow, dialogCaption,
                                              name + " is up to date (v" + version + ").\r\n\r\n Update check complete.");
            return;
        }
        // Under -silenterror, any result other than a newer version ends quietly.
        if (result != kWebCheckNewerPublished && silentError)
            return;
        // After a web check with no caption or ".", a caption is made so that the result dialog
        // still appears; for the product "Foo" it reads "Update Check for: Foo".
        if (noCaption) {
            dialogCaption = "Update Check";
            if (!productTitle.empty())
                dialogCaption += " for: " + productTitle;
        }
    }
    // The caption can only be empty here when no web check ran, and then nothing is shown.
    if (dialogCaption.empty())
        return;

    UpdateResultTexts texts;
    texts.programPage = webPage;
    texts.updaterPage = offerUpdaterPage ? services.settings.updaterWebPage : "";
    texts.caption = dialogCaption;
    texts.message = (checkMessage.empty() ? "" : checkMessage + "\r\n\r\n") +
                    ClosingSentence(offerUpdaterPage, webPage, result);
    // The remote excerpt is shown with CR LF breaks; without one, a general pointer to the
    // product's web page takes its place.
    texts.whatsNew = !excerpt.empty() ? ConvertLineBreaksToCrLf(excerpt)
                                      : "Please visit the " + productTitle +
                                            " program web page for more information and to learn about the latest "
                                            "features.";
    services.messages.ShowUpdateResult(texts);
}
