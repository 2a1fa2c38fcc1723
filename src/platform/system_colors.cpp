#include "platform/system_colors.h"

#include <array>

namespace platform {

namespace {

constexpr std::uint32_t Rgb(std::uint32_t r, std::uint32_t g, std::uint32_t b)
{
    return r | (g << 8) | (b << 16);
}

// Indexes 0 to 30: scroll bar, background, captions, menu, window, frame, texts, borders,
// workspace, highlight, button colours, grey text, 3D colours, tool tips, hot light, gradients,
// flat-menu highlight and bar.
constexpr std::array<std::uint32_t, 31> kDefaultColors = {
    Rgb(200, 200, 200), Rgb(0, 0, 0),       Rgb(153, 180, 209), Rgb(191, 205, 219),
    Rgb(240, 240, 240), Rgb(255, 255, 255), Rgb(100, 100, 100), Rgb(0, 0, 0),
    Rgb(0, 0, 0),       Rgb(0, 0, 0),       Rgb(180, 180, 180), Rgb(244, 247, 252),
    Rgb(171, 171, 171), Rgb(0, 120, 215),   Rgb(255, 255, 255), Rgb(240, 240, 240),
    Rgb(160, 160, 160), Rgb(109, 109, 109), Rgb(0, 0, 0),       Rgb(0, 0, 0),
    Rgb(255, 255, 255), Rgb(105, 105, 105), Rgb(227, 227, 227), Rgb(0, 0, 0),
    Rgb(255, 255, 225), Rgb(0, 0, 0),       Rgb(0, 102, 204),   Rgb(185, 209, 234),
    Rgb(215, 228, 242), Rgb(0, 120, 215),   Rgb(240, 240, 240),
};

} // namespace

std::uint32_t GetSysColor(int index)
{
    if (index < 0 || index >= static_cast<int>(kDefaultColors.size()))
        return 0;
    return kDefaultColors[static_cast<std::size_t>(index)];
}

} // namespace platform
