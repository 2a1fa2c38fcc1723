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

// How far a window manager's frame (title bar, borders) reaches beyond the window on each side.
struct TFrameMargins {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
};

// The window, with its frame, moved and if need be shrunk into the work area (a screen less its
// panels) that holds most of it, or the nearest one when it meets none: no part of it hangs under
// a panel or off an edge. A window already inside keeps its place; a list without work areas
// changes nothing.
TWindowRect FitIntoWorkArea(TWindowRect window, const TFrameMargins& frame, const std::vector<TWindowRect>& workAreas);

// A stored pane size (splitter position) within 0 to kMaxWindowCoordinate.
std::int32_t ClampPaneSize(std::int32_t size);
