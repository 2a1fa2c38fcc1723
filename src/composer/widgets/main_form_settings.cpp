// The settings file and the saved window state: both windows' listed properties and placements go
// through the settings table, which is read at every start-up sequence and written at a prepared
// exit.

#include "options/options_settings.h"
#include "settings_file/settings_prop_entries.h"
#include "settings_file/window_geometry.h"
#include "composer/composer_session.h"
#include "composer/widgets/main_form.h"
#include "options/widgets/options_form.h"
#include "composer/widgets/splitter_panel.h"
#include "support/config_directory.h"
#include "support/widgets/message_box.h"
#include "settings_file/widgets/window_placement.h"

#include <QMessageBox>

namespace {

TrsPropEntry SplitterEntry(TSplitterPanel* splitter)
{
    return IntegerEntry(splitter->objectName().toStdString() + ".SplitterPos", [splitter] { return splitter->SplitterPos(); },
                        [splitter](std::int32_t position) { splitter->SetSplitterPos(ClampPaneSize(position)); });
}

} // namespace

// The window's section: the splitters and the placement, beside the session's own entries.
TrsPropSaver TMainForm::MainFormPropSaver()
{
    TrsPropSaver saver(session_->Storage, "MainForm.rsPropSaver");
    saver.Add(SplitterEntry(acSplitterPanelMain));
    saver.Add(SplitterEntry(acSplitterPanelTopRight));
    saver.Add(SplitterEntry(acSplitterRight));
    session_->AddSettingsEntries(saver);
    // Minimized to the tray counts as minimized, as the application is then.
    saver.ReadPlacement = [this] { return ReadWindowPlacement(*this, IsMinimizedToTray()); };
    saver.ApplyPlacement = [this](const TrsFormPlacement& placement) { ApplyWindowPlacement(*this, placement, false); };
    return saver;
}

namespace {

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

void TMainForm::LoadStoredSettings()
{
    // A missing or unreadable file leaves every property at its present value.
    TComposerSession& session = *session_;
    const TrsLoadStatus status = session.IniData.Load(session.Storage);
    if (session.IniData.KeepsFileAside() && !session.SettingsFileRefusalShown) {
        session.SettingsFileRefusalShown = true;
        ShowMessageBox(this, QMessageBox::Warning, SettingsFileRefusalText(session.IniData.FileName(), status));
    }
    MainFormPropSaver().Load();
    OptionsFormPropSaver(session.Storage, session.Options, *OptionsForm(), DefaultUserDataFolder(session.Folders().ConfigDirectory))
        .Load();
    session.ApplyUserDataDirectory(session.Options.CustomUserDataDirectory);
    RefreshDataFileLists();
}

bool TMainForm::SaveStoredSettings()
{
    if (!ConfirmSaveConfigTree(true))
        return false;
    TComposerSession& session = *session_;
    MainFormPropSaver().Save();
    OptionsFormPropSaver(session.Storage, session.Options, *OptionsForm(), DefaultUserDataFolder(session.Folders().ConfigDirectory))
        .Save();
    try {
        session.IniData.Save(session.Storage);
    } catch (const TrsFileCreateError&) {
        // Said, and the exit goes on: a full disk or a broken file must not keep the user from
        // quitting. The old file is left as it was.
        ShowException(this, std::current_exception());
    }
    return true;
}
