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

std::int64_t Overlap(const TWindowRect& a, const TWindowRect& b)
{
    const std::int64_t width = std::min<std::int64_t>(std::int64_t{a.left} + a.width, std::int64_t{b.left} + b.width) -
                               std::max(a.left, b.left);
    const std::int64_t height = std::min<std::int64_t>(std::int64_t{a.top} + a.height, std::int64_t{b.top} + b.height) -
                                std::max(a.top, b.top);
    return width > 0 && height > 0 ? width * height : 0;
}

// The start of a range of `length` within [areaStart, areaStart + areaLength), as near to `start`
// as it can be; `length` is at most `areaLength`.
std::int64_t Inside(std::int64_t start, std::int64_t length, std::int64_t areaStart, std::int64_t areaLength)
{
    return std::clamp(start, areaStart, areaStart + areaLength - length);
}

} // namespace

TWindowRect NormalRectOf(const TrsFormPlacement& placement)
{
    return {ClampCoordinate(placement.left), ClampCoordinate(placement.top),
            ClampSize(std::int64_t{placement.right} - placement.left),
            ClampSize(std::int64_t{placement.bottom} - placement.top)};
}

TWindowRect FitIntoWorkArea(TWindowRect window, const TFrameMargins& frame, const std::vector<TWindowRect>& workAreas)
{
    std::vector<TWindowRect> usable;
    std::copy_if(workAreas.begin(), workAreas.end(), std::back_inserter(usable),
                 [](const TWindowRect& area) { return area.width > 0 && area.height > 0; });
    if (usable.empty())
        return window;

    const std::int64_t frameWidth = std::int64_t{frame.left} + frame.right;
    const std::int64_t frameHeight = std::int64_t{frame.top} + frame.bottom;
    const TWindowRect framed{window.left - frame.left, window.top - frame.top,
                             static_cast<std::int32_t>(window.width + frameWidth),
                             static_cast<std::int32_t>(window.height + frameHeight)};
    const auto most = std::max_element(usable.begin(), usable.end(), [&](const TWindowRect& a, const TWindowRect& b) {
        return Overlap(framed, a) < Overlap(framed, b);
    });
    const TWindowRect& area =
        Overlap(framed, *most) > 0 ? *most
                                   : *std::min_element(usable.begin(), usable.end(), [&](const TWindowRect& a, const TWindowRect& b) {
                                         return SquaredDistance(framed, a) < SquaredDistance(framed, b);
                                     });

    const std::int64_t width = std::min<std::int64_t>(framed.width, area.width);
    const std::int64_t height = std::min<std::int64_t>(framed.height, area.height);
    const std::int64_t left = Inside(framed.left, width, area.left, area.width);
    const std::int64_t top = Inside(framed.top, height, area.top, area.height);
    return {static_cast<std::int32_t>(left + frame.left), static_cast<std::int32_t>(top + frame.top),
            static_cast<std::int32_t>(std::max<std::int64_t>(width - frameWidth, 0)),
            static_cast<std::int32_t>(std::max<std::int64_t>(height - frameHeight, 0))};
}

std::int32_t ClampPaneSize(std::int32_t size)
{
    return ClampSize(size);
}
