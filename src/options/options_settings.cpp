/*
 * Registers each option with a property saver as a key plus a getter and a setter, all capturing
 * references into the TOptions value. Plain text, integer and true/false entries come from shared
 * helpers. A font takes one entry per attribute. The user-data folder is converted between UTF-8
 * and Windows-1252 and is stored as "" when it is the default folder. Setters that parse their
 * text keep the current value when parsing fails.
 */
#include "options/options_settings.h"

#include "options/user_data_folder_choice.h"
#include "platform/encoding.h"
#include "platform/file_system.h"
#include "settings_file/settings_prop_entries.h"

namespace {

void AddFontEntries(TrsPropSaver& saver, const std::string& prefix, TFont& font)
{
    // The font is captured by reference, so it must outlive the saver, like the options it belongs
    // to.
    saver.Add(IntegerEntry(prefix + "Charset", [&font] { return font.Charset; }, [&font](std::int32_t v) { font.Charset = v; }));
    saver.Add(IntegerEntry(prefix + "Color", [&font] { return font.Color; }, [&font](std::int32_t v) { font.Color = v; }));
    // Height and Size are both kept. Size is added after Height, so when both are read, its
    // SetSize runs last in add order.
    saver.Add(IntegerEntry(prefix + "Height", [&font] { return font.Height; }, [&font](std::int32_t v) { font.SetHeight(v); }));
    saver.Add(TextEntry(prefix + "Name", [&font] { return font.Name; }, [&font](const std::string& v) { font.Name = v; }));
    saver.Add(TextEntry(
        prefix + "Pitch", [&font] { return std::string(FontPitchName(font.Pitch)); },
        [&font](const std::string& name) {
            // An unknown pitch name leaves the pitch as it was; the style below behaves the same
            // way.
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

TrsPropEntry StringEntry(std::string key, std::string& value)
{
    return TextEntry(std::move(key), [&value] { return value; }, [&value](const std::string& text) { value = text; });
}

// The folder keeps its file-system bytes; the file holds its name as Windows-1252 text. The
// default folder is stored as "", and so is one that the file cannot hold, never with "?" in it: a
// chosen folder of that kind is refused, so only the default folder can be one.
TrsPropEntry FolderEntry(std::string key, std::string& folder, const std::string& defaultFolder)
{
    // defaultFolder is copied into the getter, but reading back does no check: "" becomes an empty
    // folder, which TOptions treats as the one in the configuration folder.
    return TextEntry(
        std::move(key),
        [&folder, defaultFolder] {
            // However spelt ("~/x/userdata/", a linked folder), the default folder is the default.
            return !platform::SameFile(folder, defaultFolder) && SettingsFileCanHoldFolder(folder)
                       ? platform::Utf8ToWindows1252(folder)
                       : std::string();
        },
        [&folder](const std::string& text) { folder = platform::Windows1252ToUtf8(text); });
}

} // namespace

void AddOptionsEntries(TrsPropSaver& saver, TOptions& options, const std::string& defaultUserDataFolder)
{
    // The column is written as a 64-bit integer so that every 32-bit unsigned value fits; a stored
    // value that ValueToUInt32 rejects keeps the current column.
    saver.Add({"WrapPosEdit.Value", [&options] { return TrsValue(std::int64_t{options.WrapPos}); },
               [&options](const TrsValue& value) {
                   if (const auto column = ValueToUInt32(value))
                       options.WrapPos = *column;
               }});
    saver.Add(TrueFalseEntry("IndentWrapCheckBox.Checked", options.IndentWrap));
    AddFontEntries(saver, "FontDialog1.Font.", options.ResultFont);
    saver.Add(IntegerEntry("ColorPickCombo.ActiveColor", [&options] { return options.ResultBackground; },
                           [&options](std::int32_t value) { options.ResultBackground = value; }));
    saver.Add(StringEntry("EditCustomDateField.Text", options.CustomDateFormat));
    saver.Add(FolderEntry("EditCustomUserDataDirectory.Text", options.CustomUserDataDirectory, defaultUserDataFolder));
    saver.Add(TrueFalseEntry("CheckBoxCheckUpdatesAtStartup.Checked", options.CheckUpdatesAtStartup));
}
