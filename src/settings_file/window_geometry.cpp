/*
 * Turns stored placement corners into window rectangles within the window system's 16-bit limits,
 * and moves windows that lie off every screen onto the nearest one. Gap measures each axis, and
 * SquaredDistance combines the two; FitOntoScreens uses that both to tell whether the window meets
 * a screen and to pick the screen to move it onto.
 */
#include "settings_file/window_geometry.h"

#include <algorithm>
#include <iterator>

namespace {

std::int32_t ClampCoordinate(std::int64_t value)
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, -kMaxWindowCoordinate, kMaxWindowCoordinate));
}

std::int32_t ClampSize(std::int64_t value)
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, 0, kMaxWindowCoordinate));
}

// How far apart two ranges are along one axis; 0 when they overlap. An empty window counts as
// one pixel, so that it can meet a screen.
std::int64_t Gap(std::int64_t start, std::int64_t length, std::int64_t otherStart, std::int64_t otherLength)
{
    const std::int64_t end = start + std::max<std::int64_t>(length, 1);
    const std::int64_t otherEnd = otherStart + otherLength;
    // Touching ranges count as apart: a window at 0 with length 100 beside a screen starting at
    // 100 gives 1, and a window at 150 right of a screen spanning 0 to 100 gives 51.
    if (end <= otherStart)
        return otherStart - end + 1;
    if (otherEnd <= start)
        return start - otherEnd + 1;
    return 0;
}

std::int64_t SquaredDistance(const TWindowRect& window, const TWindowRect& screen)
{
    const std::int64_t dx = Gap(window.left, window.width, screen.left, screen.width);
    const std::int64_t dy = Gap(window.top, window.height, screen.top, screen.height);
    return dx * dx + dy * dy;
}

std::int32_t Inside(std::int32_t start, std::int32_t length, std::int32_t screenStart, std::int32_t screenLength)
{
    // On a screen at 0 that is 1920 wide, an 800-wide window starting at 2000 moves to 1120. A
    // window wider than the screen gets a last start before screenStart, so the max puts it at
    // screenStart.
    const std::int64_t last = std::int64_t{screenStart} + screenLength - length;
    return static_cast<std::int32_t>(std::max<std::int64_t>(screenStart, std::min<std::int64_t>(start, last)));
}

} // namespace

TWindowRect NormalRectOf(const TrsFormPlacement& placement)
{
    // The sizes are subtracted in 64 bits, so corners far apart cannot overflow before clamping.
    return {ClampCoordinate(placement.left), ClampCoordinate(placement.top),
            ClampSize(std::int64_t{placement.right} - placement.left),
            ClampSize(std::int64_t{placement.bottom} - placement.top)};
}

TWindowRect FitOntoScreens(TWindowRect window, const std::vector<TWindowRect>& screens)
{
    std::vector<TWindowRect> usable;
    std::copy_if(screens.begin(), screens.end(), std::back_inserter(usable),
                 [](const TWindowRect& screen) { return screen.width > 0 && screen.height > 0; });
    if (usable.empty())
        return window;

    std::int64_t left = usable.front().left;
    std::int64_t top = usable.front().top;
    std::int64_t right = left;
    std::int64_t bottom = top;
    for (const TWindowRect& screen : usable) {
        left = std::min<std::int64_t>(left, screen.left);
        top = std::min<std::int64_t>(top, screen.top);
        right = std::max(right, std::int64_t{screen.left} + screen.width);
        bottom = std::max(bottom, std::int64_t{screen.top} + screen.height);
    }
    // The window shrinks on each axis to the extent of all usable screens together.
    window.width = static_cast<std::int32_t>(std::min<std::int64_t>(window.width, right - left));
    window.height = static_cast<std::int32_t>(std::min<std::int64_t>(window.height, bottom - top));

    // On a tie, min_element keeps the first screen in the list.
    const auto nearest = std::min_element(usable.begin(), usable.end(), [&](const TWindowRect& a, const TWindowRect& b) {
        return SquaredDistance(window, a) < SquaredDistance(window, b);
    });
    // Only a window that meets no screen moves, and it moves on both axes: with the screen
    // 0,0,1920,1080, the window 3000,100,800,600 has a distance of 1081 squared and ends at
    // 1120,100.
    if (SquaredDistance(window, *nearest) != 0) {
        window.left = Inside(window.left, window.width, nearest->left, nearest->width);
        window.top = Inside(window.top, window.height, nearest->top, nearest->height);
    }
    return window;
}

std::int32_t ClampPaneSize(std::int32_t size)
{
    return ClampSize(size);
}
