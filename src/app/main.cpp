#include "app/application.h"
#include "app/display_required.h"
#include "composer/session_folders.h"
#include "support/widgets/message_box.h"
#include "composer/widgets/main_form.h"
#include "app/startup_hooks.h"
#include "app/termination_signal.h"
#include "options/widgets/options_form.h"
#include "platform/program_arguments.h"
#include "quillmix_version.h"
#include "support/widgets/forced_close.h"
#include "update/download_threads.h"
#include "update/redirect_file.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <exception>

namespace {

int RunProgram(const char* programName, TTerminationSignal& termination)
{
    TDisplayRequired display;
    TApplication application(programName);
    display.Met();
    try {
        // Made before the windows and gone after them: a download whose check has ended may still
        // be running when the main window closes.
        DownloadThreads downloads;
        // The process set-up, once, before any window: folders, seeding, leftovers of interrupted
        // saves, and the updater's redirect file.
        const TSessionFolders folders = SetUpSessionFolders();
        if (!folders.PortableMode)
            ZB_WriteUpdaterRedirectFile("Quillmix", folders.ProgramFolder);
        TMainForm mainForm(folders);
        TOptionsForm optionsForm(&mainForm, &mainForm.ResultView());
        mainForm.SetOptionsForm(&optionsForm);
        mainForm.SetDownloadThreads(downloads);
        termination.Connect(mainForm, [&mainForm] { mainForm.CloseForced(); });
        InstallStartupHooks(mainForm);
        // The start-up sequence runs once a process; it may already be closed by force.
        const std::vector<std::string> arguments = platform::ProgramArguments();
        mainForm.InitializeOnShow(arguments);
        if (std::find(arguments.begin(), arguments.end(), "/minimized") != arguments.end())
            mainForm.StartMinimized();
        else if (!ForcedCloseRequested())
            mainForm.show();
        ExecApplicationLoop();
    } catch (...) {
        ShowException(nullptr, std::current_exception());
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    // Scripts ask for the version without a display.
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("Quillmix %s\n", QUILLMIX_VERSION);
        return 0;
    }
    try {
        // First made and last gone, so that its watchdog guards the whole way out after a SIGTERM.
        TTerminationSignal termination;
        return RunProgram(argv[0], termination);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "quillmix: %s\n", error.what());
        return 1;
    }
}
