// Settings file text: reading any bytes gives a table whose file text has CR LF line ends only,
// every value of the types the program writes reads back as the same value, and every value goes
// through the conversions and limits that take it to a property (font, panes, colours, wrap
// position, window placement) without undefined behaviour.
#include "settings_file/colors.h"
#include "settings_file/font_value.h"
#include "settings_file/settings_ini_data.h"
#include "settings_file/window_geometry.h"
#include "letter_engine/wrap_engine.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

bool HasOnlyCrLfLineEnds(std::string_view text)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'))
            return false;
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r'))
            return false;
    }
    return text.empty() || text.ends_with("\r\n");
}

// Two screens side by side, the second one shorter.
const std::vector<TWindowRect> kScreens = {{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};

// The value put wherever the program could put it, whatever key it came under.
void ApplyAsTheProgramDoes(const TrsValue& value)
{
    if (const auto number = ValueToInt32(value)) {
        TFont font;
        font.SetHeight(*number);
        font.SetSize(*number);
        if (font.Size() < -kMaxFontHeight || ClampPaneSize(*number) < 0)
            std::abort();
        ColorToRGB(*number);
    }
    if (const auto column = ValueToUInt32(value))
        WrapResultText("Dear Ann,\nthank you for your order of the reading lamp.", *column, true, true);
    if (const auto text = ValueToText(value)) {
        if (const auto placement = ParsePlacement(*text)) {
            const TWindowRect shown = FitOntoScreens(NormalRectOf(*placement), kScreens);
            if (shown.width < 0 || shown.width > 3200 || shown.height < 0 || shown.height > 1080)
                std::abort();
        }
        FontStyleFromText(*text);
        FontPitchFromName(*text);
    }
    ValueToBool(value);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    TrsStorage storage;
    if (!ParseSettingsFile(text, storage))
        return 0;
    if (!HasOnlyCrLfLineEnds(FormatSettingsFile(storage)))
        std::abort();
    for (const auto& [foldedSection, section] : storage.Sections()) {
        for (const auto& [foldedKey, key] : section.keys) {
            ApplyAsTheProgramDoes(key.value);
            if (std::holds_alternative<TrsNotation>(key.value))
                continue;
            if (ParseSettingsValue(FormatSettingsValue(key.value)) != key.value)
                std::abort();
        }
    }
    return 0;
}
