// Trees and variable sets as files: the two lists and their loading. The file commands fill these
// in; until then the lists stay empty and the window starts with an empty tree.

#include "composer/widgets/main_form.h"

void TMainForm::RefreshDataFileLists()
{
    // Data files: list TreesFolder and VarsFolder into MainConfigComboBox and VarSettingsComboBox.
}

void TMainForm::MainConfigComboBoxChange()
{
    if (IsMinimizedToTray())
        return;
    // Data files: load the selected tree.
}

void TMainForm::VarSettingsComboBoxChange()
{
    if (IsMinimizedToTray())
        return;
    // Data files: load the selected variable set.
}

bool TMainForm::ConfirmSaveConfigTree()
{
    // Data files: ask whether to save a changed tree; false when the user cancels.
    return true;
}
