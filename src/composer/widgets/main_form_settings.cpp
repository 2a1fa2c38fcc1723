// The settings file and the saved window state. Reading and writing the file itself comes with the
// settings storage; until then the options keep their first values.

#include "composer/widgets/main_form.h"
#include "composer/widgets/options_form.h"
#include "composer/widgets/text_boundary.h"

#include <QLineEdit>

void TMainForm::SetSettingsFileName()
{
    // Settings storage: the file is ConfigDirectory + "Quillmix.ini".
}

void TMainForm::LoadStoredSettings()
{
    // Settings storage: read the file and apply the stored properties of both windows here.
    ApplyUserDataDirectory(QStringToAnsi(OptionsForm()->EditCustomUserDataDirectory->text()));
    RefreshDataFileLists();
}

bool TMainForm::SaveStoredSettings()
{
    if (!ConfirmSaveConfigTree())
        return false;
    // Settings storage: store the properties of both windows and write the file here.
    return true;
}
