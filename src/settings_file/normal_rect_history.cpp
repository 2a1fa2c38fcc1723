#include "settings_file/normal_rect_history.h"

#include <cstddef>

namespace {

// Far more than the steps of one maximize; a drag that moves the window on and on stays bounded.
constexpr std::size_t kMaxRects = 64;

} // namespace

void TNormalRectHistory::Add(const TWindowRect& rect, std::int64_t msec)
{
    if (!rects_.empty() && rects_.back().rect == rect)
        return; // a move and a resize report one change twice
    // A rectangle kept for kStepMsec is never passed over as a step, so none before it is reached.
    if (!rects_.empty() && msec - rects_.back().from >= kStepMsec)
        rects_.erase(rects_.begin(), rects_.end() - 1);
    if (rects_.size() == kMaxRects)
        rects_.erase(rects_.begin());
    rects_.push_back({rect, msec});
}

std::optional<TWindowRect> TNormalRectHistory::Before(const TWindowRect& maximized, std::int64_t msec) const
{
    std::int64_t until = msec;
    for (auto it = rects_.rbegin(); it != rects_.rend(); ++it) {
        const TWindowRect& rect = it->rect;
        const bool sharesSize = rect.width == maximized.width && rect.height == maximized.height;
        const bool sharesPlace = rect.left == maximized.left && rect.top == maximized.top;
        if (!((sharesSize || sharesPlace) && until - it->from < kStepMsec))
            return rect;
        until = it->from;
    }
    return std::nullopt;
}
