/*
 * Tests TNormalRectHistory, which is fed each normal window rectangle with a time in milliseconds.
 * When the window is maximized, Before is given the maximized rectangle and the time, and returns
 * the rectangle the user had set. A rectangle that shares the maximized place or size and gave way
 * within about a second counts as a window-manager step and is passed over. A rectangle the user
 * kept longer, or one sharing neither place nor size, is returned. When only steps remain, the
 * result is empty.
 */
#include "settings_file/normal_rect_history.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// One Add call: a rectangle and its time in milliseconds.
struct TAdded {
    TWindowRect rect;
    std::int64_t msec;
};

TEST(NormalRectHistory, TheRectangleBeforeAMaximizeIsTheUsersNotAStepOfTheWindowManager)
{
    const TWindowRect user{5, 24, 874, 647};
    // maximized shares neither place nor size with user. The steps in the cases take its place {0,
    // 19} or its size {1280, 979}.
    const TWindowRect maximized{0, 19, 1280, 979};
    const struct {
        std::string what;
        std::vector<TAdded> added;
        std::int64_t maximizedAt;
        std::optional<TWindowRect> before;
    } cases[] = {
        {"the size, then the place, then the state", {{{0, 0, 874, 647}, 60}, {user, 150}, {{5, 24, 1280, 979}, 800}, {maximized, 870}}, 871, user},
        {"the place, then the size", {{user, 150}, {{0, 19, 874, 647}, 800}, {maximized, 870}}, 871, user},
        {"steps slowed down by a busy machine", {{user, 150}, {{5, 24, 1280, 979}, 1000}, {maximized, 1900}}, 2800, user},
        {"the state first, the steps after it", {{user, 150}}, 900, user},
        {"a user's rectangle with the maximized place, kept", {{{300, 200, 874, 647}, 100}, {{0, 19, 874, 647}, 200}}, 5000, TWindowRect{0, 19, 874, 647}},
        {"a user's rectangle with the maximized place, left at once", {{{300, 200, 874, 647}, 100}, {{0, 19, 874, 647}, 4000}}, 4500, TWindowRect{300, 200, 874, 647}},
        {"the user's last resize, however quick", {{user, 150}, {{5, 24, 900, 700}, 4000}}, 4100, TWindowRect{5, 24, 900, 700}},
        {"only steps", {{{5, 24, 1280, 979}, 800}, {maximized, 870}}, 871, std::nullopt},
        {"nothing", {}, 871, std::nullopt},
    };
    for (const auto& c : cases) {
        // Each case starts from a fresh history, so no rectangle carries over between cases.
        TNormalRectHistory history;
        for (const TAdded& added : c.added)
            history.Add(added.rect, added.msec);
        EXPECT_EQ(history.Before(maximized, c.maximizedAt), c.before) << c.what;
    }
}

TEST(NormalRectHistory, AMoveAndAResizeOfOneChangeCountOnce)
{
    // The resize repeats the move's rectangle: it still dates from the move, so it is a step that
    // gave way within a second.
    TNormalRectHistory history;
    history.Add({5, 24, 874, 647}, 0);
    history.Add({0, 19, 1280, 979}, 5000);
    // Repeating the rectangle keeps its time at 5000. At 5950 it has stood 950 ms, so it is a
    // step, and the first rectangle is returned.
    history.Add({0, 19, 1280, 979}, 5900);
    EXPECT_EQ(history.Before({0, 19, 1280, 979}, 5950), (TWindowRect{5, 24, 874, 647}));
}

} // namespace
