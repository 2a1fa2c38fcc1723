#pragma once
// The rectangles a window had in the normal state, kept to tell which one a window manager's
// maximize left behind. A window manager maximizes in steps (the size, then the place, or the other
// way round) and some change the window's state only after the last step, so the newest rectangles
// of the normal state may already be steps of the maximize.

#include "settings_file/window_geometry.h"

#include <cstdint>
#include <optional>
#include <vector>

class TNormalRectHistory {
public:
    // A step lasts less than this; a rectangle the window kept longer was the user's.
    static constexpr std::int64_t kStepMsec = 1000;

    // The window has `rect` in the normal state from `msec` on (milliseconds of a steady clock).
    void Add(const TWindowRect& rect, std::int64_t msec);
    void Clear() { rects_.clear(); }

    // The rectangle the window had before it became `maximized` at `msec`: the newest one that is
    // not a step towards it. A step already has the maximized size or place and gave way within
    // kStepMsec. Empty when every rectangle was a step, or none was added.
    std::optional<TWindowRect> Before(const TWindowRect& maximized, std::int64_t msec) const;

private:
    struct TTimedRect {
        TWindowRect rect;
        std::int64_t from = 0;
    };
    std::vector<TTimedRect> rects_; // oldest first
};
