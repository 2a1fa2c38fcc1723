#pragma once
// Colour values as the settings file stores them: 0x00BBGGRR for a plain colour, 0xFF0000nn for
// the system colour with index nn (negative as a signed number).

#include <cstdint>

using TColor = std::int32_t;

constexpr TColor SystemColor(int index)
{
    return static_cast<TColor>(0xFF000000u | static_cast<std::uint32_t>(index));
}

inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clGray = 0x808080;
inline constexpr TColor clWindow = SystemColor(5);
inline constexpr TColor clWindowText = SystemColor(8);
inline constexpr TColor clBtnFace = SystemColor(15);
inline constexpr TColor clInfoBk = SystemColor(24);

// The colour to paint: a system colour resolved to its current value, as 0x00BBGGRR.
std::uint32_t ColorToRGB(TColor color);
