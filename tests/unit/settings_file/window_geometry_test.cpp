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

TEST(WindowGeometry, AWindowOffEveryScreenMovesOntoTheNearest)
{
    const std::vector<TWindowRect> screens = {{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};
    const struct {
        TWindowRect stored;
        TWindowRect shown;
    } cases[] = {
        {{2000, 100, 600, 400}, {2000, 100, 600, 400}},      // on the second screen: stays
        {{1919, 1079, 600, 400}, {1919, 1079, 600, 400}},    // one pixel on a screen is enough
        {{-5000, -4000, 600, 500}, {0, 0, 600, 500}},        // above and left of everything
        {{4000, 500, 600, 400}, {2600, 500, 600, 400}},      // right of the second screen
        {{100, 2000, 600, 500}, {100, 580, 600, 500}},       // below the first screen
        {{1990, 1030, 600, 400}, {1990, 624, 600, 400}},     // under the shorter second screen
        {{-900, 100, 40000, 40000}, {-900, 100, 3200, 1080}}, // larger than all screens together
        {{5000, 50, 1500, 300}, {1920, 50, 1500, 300}},      // wider than its nearest screen
    };
    for (const auto& c : cases)
        EXPECT_EQ(FitOntoScreens(c.stored, screens), c.shown) << c.stored.left << "," << c.stored.top;
    const TWindowRect far{-30000, 30000, 10, 10};
    EXPECT_EQ(FitOntoScreens(far, {}), far);
    EXPECT_EQ(FitOntoScreens(far, {{0, 0, 0, 0}}), far);
}

} // namespace
