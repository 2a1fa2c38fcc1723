#include "app/application.h"
#include "composer/widgets/main_form.h"
#include "options/widgets/options_form.h"
#include "app/startup_hooks.h"
#include "platform/program_arguments.h"
#include "quillmix_version.h"
#include "support/widgets/forced_close.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    // Scripts ask for the version without a display.
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("Quillmix %s\n", QUILLMIX_VERSION);
        return 0;
    }
    TApplication application(argv[0]);
    try {
        TMainForm mainForm;
        TOptionsForm optionsForm(&mainForm, mainForm.TextResult);
        mainForm.SetOptionsForm(&optionsForm);
        InstallStartupHooks(mainForm);
        const std::vector<std::string> arguments = platform::ProgramArguments();
        if (std::find(arguments.begin(), arguments.end(), "/minimized") != arguments.end())
            mainForm.StartMinimized();
        else
            mainForm.show(); // runs the start-up sequence, which may already be closed by force
        ExecApplicationLoop();
    } catch (...) {
        TApplication::ShowException(std::current_exception());
    }
    return 0;
}
