// The settings file and the saved window state: both windows' listed properties and placements go
// through the settings table, which is read at every start-up sequence and written at a prepared
// exit.

#include "options/options_settings.h"
#include "settings_file/settings_prop_entries.h"
#include "settings_file/window_geometry.h"
#include "composer/widgets/main_form.h"
#include "options/widgets/options_form.h"
#include "composer/widgets/splitter_panel.h"
#include "support/config_directory.h"
#include "support/widgets/message_box.h"
#include "settings_file/widgets/window_placement.h"

#include <QComboBox>
#include <QMessageBox>

namespace {

TrsPropEntry SplitterEntry(TSplitterPanel* splitter)
{
    return IntegerEntry(splitter->objectName().toStdString() + ".SplitterPos", [splitter] { return splitter->SplitterPos(); },
                        [splitter](std::int32_t position) { splitter->SetSplitterPos(ClampPaneSize(position)); });
}

// A user property: its own name is the key; the main window serves the value.
TrsPropEntry UserPropertyEntry(TMainForm& form, const std::string& name)
{
    return TextEntry(
        name,
        [&form, name] {
            std::string value;
            form.rsPropSaverGetUserProperty(name, value);
            return value;
        },
        [&form, name](const std::string& value) { form.rsPropSaverSetUserProperty(name, value); });
}

TrsPropSaver MainFormPropSaver(TMainForm& form)
{
    TrsPropSaver saver(form.rsStorage, "MainForm.rsPropSaver");
    saver.Add(SplitterEntry(form.acSplitterPanelMain));
    saver.Add(SplitterEntry(form.acSplitterPanelTopRight));
    saver.Add(SplitterEntry(form.acSplitterRight));
    saver.Add(UserPropertyEntry(form, "LastNameTree"));
    saver.Add(UserPropertyEntry(form, "LastNameVars"));
    QComboBox* formatting = form.FormattingComboBox;
    saver.Add(IntegerEntry("FormattingComboBox.ItemIndex", [formatting] { return formatting->currentIndex(); },
                           [formatting](std::int32_t index) { formatting->setCurrentIndex(index); }));
    // Minimized to the tray counts as minimized, as the application is then.
    saver.ReadPlacement = [&form] { return ReadWindowPlacement(form, form.IsMinimizedToTray()); };
    saver.ApplyPlacement = [&form](const TrsFormPlacement& placement) { ApplyWindowPlacement(form, placement, false); };
    return saver;
}

// The options, stored in the dialog's section beside the dialog's placement.
TrsPropSaver OptionsFormPropSaver(TrsStorage& storage, TOptions& values, TOptionsForm& dialog,
                                  const std::string& defaultUserDataFolder)
{
    TrsPropSaver saver(storage, kOptionsSection);
    AddOptionsEntries(saver, values, defaultUserDataFolder);
    // The dialog centres itself on the main window whenever it is shown.
    saver.ReadPlacement = [&dialog] { return ReadWindowPlacement(dialog, false); };
    saver.ApplyPlacement = [&dialog](const TrsFormPlacement& placement) { ApplyWindowPlacement(dialog, placement, true); };
    return saver;
}

} // namespace

void TMainForm::SetSettingsFileName()
{
    rsIniData.SetFileName(ConfigDirectory + "Quillmix.ini");
}

void TMainForm::LoadStoredSettings()
{
    // A missing or unreadable file leaves every property at its present value.
    const TrsLoadStatus status = rsIniData.Load(rsStorage);
    if (rsIniData.KeepsFileAside() && !SettingsFileRefusalShown) {
        SettingsFileRefusalShown = true;
        ShowMessageBox(this, QMessageBox::Warning, SettingsFileRefusalText(rsIniData.FileName(), status));
    }
    MainFormPropSaver(*this).Load();
    OptionsFormPropSaver(rsStorage, Options, *OptionsForm(), DefaultUserDataFolder(ConfigDirectory)).Load();
    ApplyUserDataDirectory(Options.CustomUserDataDirectory);
    RefreshDataFileLists();
}

bool TMainForm::SaveStoredSettings()
{
    if (!ConfirmSaveConfigTree(true))
        return false;
    MainFormPropSaver(*this).Save();
    OptionsFormPropSaver(rsStorage, Options, *OptionsForm(), DefaultUserDataFolder(ConfigDirectory)).Save();
    try {
        rsIniData.Save(rsStorage);
    } catch (const TrsFileCreateError&) {
        // Said, and the exit goes on: a full disk or a broken file must not keep the user from
        // quitting. The old file is left as it was.
        ShowException(this, std::current_exception());
    }
    return true;
}
