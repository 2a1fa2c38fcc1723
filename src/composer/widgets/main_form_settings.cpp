// The window's part of the settings file: the positions of its splitters and its placement, and the
// options dialog's placement. The session reads and writes the file (LoadStoredSettings at the
// start-up, SaveStoredSettings at a prepared exit).

#include "composer/composer_session.h"
#include "composer/widgets/main_form.h"
#include "composer/widgets/splitter_panel.h"
#include "options/widgets/options_form.h"
#include "settings_file/settings_prop_entries.h"
#include "settings_file/widgets/window_placement.h"
#include "settings_file/window_geometry.h"
#include "support/widgets/message_box.h"

namespace {

TrsPropEntry SplitterEntry(TSplitterPanel* splitter)
{
    return IntegerEntry(splitter->objectName().toStdString() + ".SplitterPos", [splitter] { return splitter->SplitterPos(); },
                        [splitter](std::int32_t position) { splitter->SetSplitterPos(ClampPaneSize(position)); });
}

} // namespace

TComposerSession::TWindowLayout TMainForm::WindowLayout()
{
    return {[this](TrsPropSaver& saver) {
                saver.Add(SplitterEntry(acSplitterPanelMain));
                saver.Add(SplitterEntry(acSplitterPanelTopRight));
                saver.Add(SplitterEntry(acSplitterRight));
                // Minimized to the tray counts as minimized, as the application is then.
                saver.ReadPlacement = [this] { return ReadWindowPlacement(*this, IsMinimizedToTray()); };
                saver.ApplyPlacement = [this](const TrsFormPlacement& placement) {
                    ApplyWindowPlacement(*this, placement, false);
                };
            },
            [this](TrsPropSaver& saver) {
                // The dialog centres itself on the main window whenever it is shown.
                TOptionsForm& dialog = *OptionsForm();
                saver.ReadPlacement = [&dialog] { return ReadWindowPlacement(dialog, false); };
                saver.ApplyPlacement = [&dialog](const TrsFormPlacement& placement) {
                    ApplyWindowPlacement(dialog, placement, true);
                };
            }};
}

void TMainForm::LoadStoredSettings()
{
    if (const std::optional<std::string> refusal = session_->LoadStoredSettings(WindowLayout()))
        ShowMessageBox(this, QMessageBox::Warning, *refusal);
    ShowDataFileLists();
}
