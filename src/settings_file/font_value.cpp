#include "settings_file/font_value.h"

#include <array>
#include <cstdlib>

namespace {

// a * b / c rounded half away from zero, as the Windows helper that font sizes go through.
std::int32_t MulDiv(std::int64_t a, std::int64_t b, std::int64_t c)
{
    const std::int64_t product = a * b;
    const std::int64_t rounded = (std::llabs(product) + c / 2) / c;
    return static_cast<std::int32_t>(product < 0 ? -rounded : rounded);
}

constexpr std::array<const char*, 3> kPitchNames = {"fpDefault", "fpVariable", "fpFixed"};

struct StyleName {
    TFontStyle style;
    std::string_view name;
};
constexpr std::array<StyleName, 4> kStyleNames = {{
    {fsBold, "fsBold"},
    {fsItalic, "fsItalic"},
    {fsUnderline, "fsUnderline"},
    {fsStrikeOut, "fsStrikeOut"},
}};

std::string_view TrimBlanks(std::string_view text)
{
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return text;
}

} // namespace

std::int32_t TFont::Size() const
{
    return -MulDiv(Height, 72, kPixelsPerInch);
}

bool TFont::SetSize(std::int32_t points)
{
    // Within the limit in points first, so the conversion itself cannot overflow.
    if (points < -kMaxFontHeight || points > kMaxFontHeight)
        return false;
    return SetHeight(-MulDiv(points, kPixelsPerInch, 72));
}

bool TFont::SetHeight(std::int32_t height)
{
    if (height < -kMaxFontHeight || height > kMaxFontHeight)
        return false;
    Height = height;
    return true;
}

const char* FontPitchName(TFontPitch pitch)
{
    return kPitchNames[static_cast<std::size_t>(pitch)];
}

std::optional<TFontPitch> FontPitchFromName(std::string_view name)
{
    for (std::size_t i = 0; i < kPitchNames.size(); ++i)
        if (name == kPitchNames[i])
            return static_cast<TFontPitch>(i);
    return std::nullopt;
}

std::string FontStyleText(TFontStyles styles)
{
    std::string text = "[";
    for (const StyleName& entry : kStyleNames) {
        if ((styles & entry.style) == 0)
            continue;
        if (text.size() > 1)
            text += ',';
        text += entry.name;
    }
    return text + "]";
}

std::optional<TFontStyles> FontStyleFromText(std::string_view text)
{
    text = TrimBlanks(text);
    if (text.size() < 2 || text.front() != '[' || text.back() != ']')
        return std::nullopt;
    text = TrimBlanks(text.substr(1, text.size() - 2));
    TFontStyles styles = 0;
    while (!text.empty()) {
        const std::size_t comma = text.find(',');
        const std::string_view name = TrimBlanks(text.substr(0, comma));
        bool known = false;
        for (const StyleName& entry : kStyleNames)
            if (name == entry.name) {
                styles |= entry.style;
                known = true;
            }
        if (!known)
            return std::nullopt;
        if (comma == std::string_view::npos)
            break;
        text.remove_prefix(comma + 1);
        if (TrimBlanks(text).empty())
            return std::nullopt; // a trailing comma names nothing
    }
    return styles;
}
