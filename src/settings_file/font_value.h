#pragma once
// A font as the options keep it and the settings file stores it: name, character height in
// pixels (negative, as the font dialog gives it), size in points, character set, colour, pitch
// and style. Size and Height are two views of one value, converted at 96 pixels per inch.

#include "settings_file/colors.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

enum class TFontPitch { fpDefault, fpVariable, fpFixed };

// A set of TFontStyle flags.
using TFontStyles = unsigned;
enum TFontStyle : unsigned { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };

inline constexpr int kPixelsPerInch = 96;
// The largest character height, in pixels of either sign, that a font may be given; a height or
// size beyond it (a hand-edited setting) is refused and the font keeps its own.
inline constexpr std::int32_t kMaxFontHeight = 4096;
inline constexpr std::int32_t DEFAULT_CHARSET = 1;

struct TFont {
    std::int32_t Charset = DEFAULT_CHARSET;
    TColor Color = clWindowText;
    std::int32_t Height = -11;
    std::string Name;
    TFontPitch Pitch = TFontPitch::fpDefault;
    TFontStyles Style = 0;

    std::int32_t Size() const;
    // False, with nothing changed, when the height would lie beyond kMaxFontHeight.
    bool SetSize(std::int32_t points);
    bool SetHeight(std::int32_t height);

    bool operator==(const TFont&) const = default;
};

// Names as stored: "fpDefault"...; "[fsBold,fsItalic]" (members in flag order, "[]" for none).
const char* FontPitchName(TFontPitch pitch);
std::optional<TFontPitch> FontPitchFromName(std::string_view name);
std::string FontStyleText(TFontStyles styles);
// Blanks around the names are allowed; an unknown name gives nullopt.
std::optional<TFontStyles> FontStyleFromText(std::string_view text);
