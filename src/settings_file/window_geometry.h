#pragma once
// Window rectangles from stored settings, kept within what the window system can place and on a
// screen the user can reach.

#include "settings_file/settings_prop_saver.h"

#include <cstdint>
#include <vector>

// Window system coordinates and sizes are 16-bit quantities.
inline constexpr std::int32_t kMaxWindowCoordinate = 32767;

struct TWindowRect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;

    bool operator==(const TWindowRect&) const = default;
};

// The placement's normal rectangle: its corners clamped to +-kMaxWindowCoordinate, its size 0 to
// kMaxWindowCoordinate (a right edge left of the left one gives no width).
TWindowRect NormalRectOf(const TrsFormPlacement& placement);

// The window as the screens (their available areas) can show it: no larger than the rectangle
// that holds them all, and when it meets none of them, moved onto the nearest one, where it lies
// inside as far as its size allows and else starts at the screen's top-left corner. A window that
// meets a screen keeps its position; a list without screens changes nothing.
TWindowRect FitOntoScreens(TWindowRect window, const std::vector<TWindowRect>& screens);

// A stored pane size (splitter position) within 0 to kMaxWindowCoordinate.
std::int32_t ClampPaneSize(std::int32_t size);
