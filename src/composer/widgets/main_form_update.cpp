// The update check's hooks in the main window. The check itself comes with the update subsystem.

#include "composer/widgets/main_form.h"

void TMainForm::WriteUpdaterRedirectFile()
{
    if (PortableMode)
        return;
    // Update check: write the updater redirect file for ("Quillmix", ProgramFolder) here.
}

bool TMainForm::StartUpdateCheck(const std::string&)
{
    // Update check: run it with the switches here; true when the external updater was launched.
    return false;
}

void TMainForm::CheckforupdatesItemClick()
{
    StartUpdateCheck("-show");
}
