#include "composer/widgets/application.h"
#include "composer/widgets/main_form.h"
#include "composer/widgets/options_form.h"
#include "composer/widgets/startup_hooks.h"
#include "quillmix_version.h"
#include "support/widgets/forced_close.h"

#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    // Scripts ask for the version without a display.
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("Quillmix %s\n", QUILLMIX_VERSION);
        return 0;
    }
    TApplication application(argc, argv);
    try {
        TMainForm mainForm;
        TOptionsForm optionsForm(&mainForm);
        mainForm.SetOptionsForm(&optionsForm);
        InstallStartupHooks(mainForm);
        if (application.arguments().contains(QStringLiteral("/minimized")))
            mainForm.StartMinimized();
        else
            mainForm.show(); // runs the start-up sequence, which may already be closed by force
        ExecApplicationLoop();
    } catch (...) {
        TApplication::ShowException(std::current_exception());
    }
    return 0;
}
