#include "settings_file/colors.h"

#include "platform/system_colors.h"

std::uint32_t ColorToRGB(TColor color)
{
    const auto value = static_cast<std::uint32_t>(color);
    if (color < 0)
        return platform::GetSysColor(static_cast<int>(value & 0xFF));
    return value & 0xFFFFFF;
}
