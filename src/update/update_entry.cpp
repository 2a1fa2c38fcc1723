/*
 * Decides between the external updater and the built-in check. ZB_RunUpdateCheck looks for the
 * updater under both file names, normalizes the scan folder, builds the parameter text and the
 * caption, then either hands them to RunBuiltInUpdateCheck or launches the updater with an
 * argument vector built from the same switches. The quoted parameter text goes only to the
 * built-in check, and the vector only to the launch.
 */
#include "update/update_entry.h"

#include "platform/path_rules.h"
#include "support/app_directory.h"
#include "support/path_helpers.h"
#include "support/registry_helpers.h"
#include "update/built_in_check.h"
#include "update/update_check_services.h"
#include "update/updater_launch.h"

#include <vector>

namespace {

const char* const kUpdaterFileNames[] = {"DuDuzododi.exe", "viredudoz.exe"};
const char* const kUninstallKey = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\ViRedudoz_is1";

// The caller's switches split at blanks, then the updater's own arguments. The scan folder stays
// one argument whatever it holds.
std::vector<std::string> UpdaterArguments(const std::string& switches, const std::string& scanDirectory)
{
    std::vector<std::string> arguments;
    std::size_t pos = 0;
    // Each pass skips blanks and takes everything up to the next blank. When none follows, end is
    // npos, substr takes the rest, and the next search from npos finds nothing, so the loop ends.
    // "-a  -b" gives "-a" and "-b".
    while ((pos = switches.find_first_not_of(" \t", pos)) != std::string::npos) {
        const std::size_t end = switches.find_first_of(" \t", pos);
        arguments.push_back(switches.substr(pos, end - pos));
        pos = end;
    }
    // Here the scan folder is its own vector element, so it needs no quotes, unlike the single
    // text built by UpdaterParameterText.
    arguments.insert(arguments.end(), {"-check", "-closexits", "-scandir=" + scanDirectory});
    return arguments;
}

std::string AutomaticCaption(const std::string& caption, const std::string& productTitle)
{
    // Only the exact text "a" asks for the automatic caption; any other caption, "" included,
    // passes through unchanged.
    if (caption != "a")
        return caption;
    return productTitle.empty() ? "Update Check" : "Update Check for: " + productTitle;
}

} // namespace

std::string NormalizeScanDirectory(std::string scanDirectory)
{
    ZB_ExcludeTrailingSlash(scanDirectory);
    // The trailing separator is removed first, so "./" and "../" match here as well.
    if (scanDirectory.empty() || scanDirectory == ".")
        ZB_GetAppDirectory(scanDirectory);
    else if (scanDirectory == "..") {
        std::string programFolder;
        scanDirectory = ZB_ParentDirectory(ZB_GetAppDirectory(programFolder));
    }
    return scanDirectory;
}

std::string UpdaterParameterText(const std::string& switches, const std::string& scanDirectory)
{
    // The quotes keep a scan folder with blanks as one argument. A blank is inserted only when
    // there are switches, so "" and "/x" give -check -closexits "-scandir=/x".
    return switches + (switches.empty() ? "" : " ") + "-check -closexits \"-scandir=" + scanDirectory + "\"";
}

std::string LocateUpdaterFile(const std::string& scanDirectory, const std::string& hintDirectory,
                              const std::string& fileName)
{
    // The hint is tried as a file first and then as the folder that holds the name.
    if (!hintDirectory.empty()) {
        if (ZB_FileExists(hintDirectory))
            return hintDirectory;
        const std::string inHint = hintDirectory + platform::kPathSeparator + fileName;
        if (ZB_FileExists(inHint))
            return inHint;
    }
    std::string installLocation;
    ZB_ReadMachineRegistryString(installLocation, kUninstallKey, "InstallLocation");
    // The registered folder ends with its separator already.
    if (!installLocation.empty() && ZB_FileExists(installLocation + fileName))
        return installLocation + fileName;
    if (!scanDirectory.empty()) {
        const std::string inScan = scanDirectory + platform::kPathSeparator + fileName;
        if (ZB_FileExists(inScan))
            return inScan;
    }
    return "";
}

std::string FindUpdaterExecutable(const std::string& scanDirectory, const std::string& hintDirectory)
{
    // Each name runs through every candidate before the next name is tried, so the first name in
    // the scan folder wins over the second name in the hint.
    for (const char* name : kUpdaterFileNames) {
        std::string path = LocateUpdaterFile(scanDirectory, hintDirectory, name);
        if (!path.empty())
            return path;
    }
    return "";
}

bool ZB_RunUpdateCheck(UpdateCheckRequest request, UpdateCheckServices& services)
{
    // The search uses the scan folder as the request gives it, before "", "." or ".." are
    // normalized; with "", the scan-folder candidate is skipped.
    std::string updater = FindUpdaterExecutable(request.ScanDirectory, request.UpdaterHintDirectory);
    const std::string scanDirectory = NormalizeScanDirectory(request.ScanDirectory);
    const std::string parameters = UpdaterParameterText(request.Switches, scanDirectory);
    const std::string caption = AutomaticCaption(request.DialogCaption, request.ProductTitle);
    // The updater is still looked up when forced off; clearing the path sends control to the
    // built-in branch.
    if (request.ForceBuiltInCheck)
        updater.clear();
    if (updater.empty()) {
        RunBuiltInUpdateCheck(services, request.ProductTitle, request.OwnerWindow, scanDirectory, caption, parameters);
        // False tells the caller that the built-in check ran and has ended.
        return false;
    }
    // Whether the start succeeded is not reported: the updater was found, so no built-in check.
    LaunchUpdater(updater, UpdaterArguments(request.Switches, scanDirectory), scanDirectory);
    return true;
}
