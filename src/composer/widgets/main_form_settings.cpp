// The settings file and the saved window state: both windows' listed properties and placements go
// through the settings table, which is read at every start-up sequence and written at a prepared
// exit.

#include "settings_file/font_value.h"
#include "settings_file/window_geometry.h"
#include "app/application.h"
#include "options/widgets/color_pick_combo.h"
#include "composer/widgets/file_name_boundary.h"
#include "options/widgets/font_dialog.h"
#include "composer/widgets/main_form.h"
#include "options/widgets/number_edit.h"
#include "options/widgets/options_form.h"
#include "composer/widgets/splitter_panel.h"
#include "support/widgets/text_boundary.h"
#include "settings_file/widgets/window_placement.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>

#include <functional>

namespace {

TrsPropEntry IntegerEntry(std::string key, std::function<std::int32_t()> read, std::function<void(std::int32_t)> apply)
{
    return {std::move(key), [read] { return TrsValue(std::int64_t{read()}); },
            [apply](const TrsValue& value) {
                if (const auto number = ValueToInt32(value))
                    apply(*number);
            }};
}

TrsPropEntry TextEntry(std::string key, std::function<std::string()> read, std::function<void(const std::string&)> apply)
{
    return {std::move(key), [read] { return TrsValue(read()); },
            [apply](const TrsValue& value) {
                if (const auto text = ValueToText(value))
                    apply(*text);
            }};
}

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

// Booleans are stored by the name of their value, "True" or "False".
TrsPropEntry CheckedEntry(QCheckBox* box)
{
    return {box->objectName().toStdString() + ".Checked",
            [box] { return TrsValue(std::string(box->isChecked() ? "True" : "False")); },
            [box](const TrsValue& value) {
                if (const auto checked = ValueToBool(value))
                    box->setChecked(*checked);
            }};
}

TrsPropEntry LineEditTextEntry(QLineEdit* edit)
{
    return TextEntry(edit->objectName().toStdString() + ".Text", [edit] { return QStringToAnsi(edit->text()); },
                     [edit](const std::string& text) { edit->setText(AnsiToQString(text)); });
}

void AddFontEntries(TrsPropSaver& saver, TFontDialog* dialog)
{
    TFont& font = dialog->Font;
    const std::string prefix = dialog->objectName().toStdString() + ".Font.";
    saver.Add(IntegerEntry(prefix + "Charset", [&font] { return font.Charset; }, [&font](std::int32_t v) { font.Charset = v; }));
    saver.Add(IntegerEntry(prefix + "Color", [&font] { return font.Color; }, [&font](std::int32_t v) { font.Color = v; }));
    saver.Add(IntegerEntry(prefix + "Height", [&font] { return font.Height; }, [&font](std::int32_t v) { font.SetHeight(v); }));
    saver.Add(TextEntry(prefix + "Name", [&font] { return font.Name; }, [&font](const std::string& v) { font.Name = v; }));
    saver.Add(TextEntry(
        prefix + "Pitch", [&font] { return std::string(FontPitchName(font.Pitch)); },
        [&font](const std::string& name) {
            if (const auto pitch = FontPitchFromName(name))
                font.Pitch = *pitch;
        }));
    saver.Add(IntegerEntry(prefix + "Size", [&font] { return font.Size(); }, [&font](std::int32_t v) { font.SetSize(v); }));
    saver.Add(TextEntry(
        prefix + "Style", [&font] { return FontStyleText(font.Style); },
        [&font](const std::string& text) {
            if (const auto style = FontStyleFromText(text))
                font.Style = *style;
        }));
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

TrsPropSaver OptionsFormPropSaver(TrsStorage& storage, TOptionsForm& options)
{
    TrsPropSaver saver(storage, "OptionsForm.rsPropSaver");
    TNumberEdit* wrap = options.WrapPosEdit;
    saver.Add({"WrapPosEdit.Value", [wrap] { return TrsValue(std::int64_t{wrap->Value()}); },
               [wrap](const TrsValue& value) {
                   if (const auto column = ValueToUInt32(value))
                       wrap->SetValue(*column);
               }});
    saver.Add(CheckedEntry(options.IndentWrapCheckBox));
    AddFontEntries(saver, options.FontDialog1);
    TColorPickCombo* color = options.ColorPickCombo;
    saver.Add(IntegerEntry("ColorPickCombo.ActiveColor", [color] { return color->ActiveColor(); },
                           [color](std::int32_t value) { color->SetActiveColor(value); }));
    saver.Add(LineEditTextEntry(options.EditCustomDateField));
    saver.Add(LineEditTextEntry(options.EditCustomUserDataDirectory));
    saver.Add(CheckedEntry(options.CheckBoxCheckUpdatesAtStartup));
    // The dialog centres itself on the main window whenever it is shown.
    saver.ReadPlacement = [&options] { return ReadWindowPlacement(options, false); };
    saver.ApplyPlacement = [&options](const TrsFormPlacement& placement) { ApplyWindowPlacement(options, placement, true); };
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
        QMessageBox::warning(this, QStringLiteral("Quillmix"),
                             FileNameToQString(SettingsFileRefusalText(rsIniData.FileName(), status)));
    }
    MainFormPropSaver(*this).Load();
    OptionsFormPropSaver(rsStorage, *OptionsForm()).Load();
    ApplyUserDataDirectory(QStringToAnsi(OptionsForm()->EditCustomUserDataDirectory->text()));
    RefreshDataFileLists();
}

bool TMainForm::SaveStoredSettings()
{
    if (!ConfirmSaveConfigTree(true))
        return false;
    MainFormPropSaver(*this).Save();
    OptionsFormPropSaver(rsStorage, *OptionsForm()).Save();
    try {
        rsIniData.Save(rsStorage);
    } catch (const TrsFileCreateError&) {
        // Said, and the exit goes on: a full disk or a broken file must not keep the user from
        // quitting. The old file is left as it was.
        TApplication::ShowException(std::current_exception());
    }
    return true;
}
