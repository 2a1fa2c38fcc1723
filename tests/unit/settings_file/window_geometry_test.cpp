#include "settings_file/window_geometry.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace {

constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

TEST(WindowGeometry, StoredRectanglesAreClampedToWhatAWindowCanBe)
{
    const struct {
        TrsFormPlacement placement;
        TWindowRect rect;
    } cases[] = {
        {{0, 1, -1, -1, -1, -1, 100, 50, 974, 697}, {100, 50, 874, 647}},
        {{0, 1, -1, -1, -1, -1, kMin, kMin, kMax, kMax}, {-32767, -32767, 32767, 32767}},
        {{0, 1, -1, -1, -1, -1, kMax, kMax, kMin, kMin}, {32767, 32767, 0, 0}},
        {{0, 1, -1, -1, -1, -1, 500, 400, 100, 100}, {500, 400, 0, 0}}, // right of its right edge
    };
    for (const auto& c : cases)
        EXPECT_EQ(NormalRectOf(c.placement), c.rect) << c.placement.left;
    EXPECT_EQ(ClampPaneSize(kMin), 0);
    EXPECT_EQ(ClampPaneSize(kMax), 32767);
    EXPECT_EQ(ClampPaneSize(78), 78);
}

TEST(WindowGeometry, AWindowIsFittedIntoTheWorkAreaOfItsScreen)
{
    // Two screens side by side; the first has a 30-pixel panel at the bottom, the second a
    // 24-pixel panel at the top.
    const std::vector<TWindowRect> areas = {{0, 0, 1920, 1050}, {1920, 24, 1280, 1000}};
    const TFrameMargins none;
    const struct {
        TWindowRect stored;
        TWindowRect shown;
    } cases[] = {
        {{100, 100, 874, 647}, {100, 100, 874, 647}},        // inside: stays
        {{100, 600, 874, 647}, {100, 403, 874, 647}},        // under the panel: up to its edge
        {{1400, 100, 874, 647}, {1046, 100, 874, 647}},      // off the right edge of the first screen
        {{2800, 0, 600, 400}, {2600, 24, 600, 400}},         // under the second screen's panel and off its edge
        {{1919, 1049, 600, 400}, {1320, 650, 600, 400}},     // one pixel on a screen: wholly onto it
        {{1700, 100, 600, 400}, {1920, 100, 600, 400}},      // mostly on the second screen: onto that one
        {{-5000, -4000, 600, 500}, {0, 0, 600, 500}},        // above and left of everything: nearest screen
        {{100, 2000, 600, 500}, {100, 550, 600, 500}},       // below the first screen
        {{-900, 100, 40000, 40000}, {0, 0, 1920, 1050}},     // larger than any screen: shrunk to its own
        {{5000, 50, 1500, 300}, {1920, 50, 1280, 300}},      // wider than its nearest screen
    };
    for (const auto& c : cases)
        EXPECT_EQ(FitIntoWorkArea(c.stored, none, areas), c.shown) << c.stored.left << "," << c.stored.top;
    const TWindowRect far{-30000, 30000, 10, 10};
    EXPECT_EQ(FitIntoWorkArea(far, none, {}), far);
    EXPECT_EQ(FitIntoWorkArea(far, none, {{0, 0, 0, 0}}), far);
}

TEST(WindowGeometry, TheFrameIsFittedWithTheWindow)
{
    // A title bar of 25 pixels and 4-pixel borders; the window's rectangle is inside the frame.
    const TFrameMargins frame{4, 25, 4, 4};
    const std::vector<TWindowRect> areas = {{0, 0, 1280, 994}};
    EXPECT_EQ(FitIntoWorkArea({0, 0, 874, 647}, frame, areas), (TWindowRect{4, 25, 874, 647})); // title bar on screen
    EXPECT_EQ(FitIntoWorkArea({700, 500, 874, 647}, frame, areas), (TWindowRect{402, 343, 874, 647}));
    EXPECT_EQ(FitIntoWorkArea({10, 30, 2000, 2000}, frame, areas), (TWindowRect{4, 25, 1272, 965}));
}

} // namespace
