#include "options/color_palette.h"

#include <gtest/gtest.h>
#include <set>

TEST(ColorPalette, SwatchesHoldTheTableColours)
{
    EXPECT_EQ(SwatchColor(1), 0x000000);
    EXPECT_EQ(SwatchColor(8), 0x400040);
    EXPECT_EQ(SwatchColor(9), 0x202020);   // second row starts
    EXPECT_EQ(SwatchColor(50), 0xFFFFFF);  // row 7, column 2
    EXPECT_EQ(SwatchColor(56), 0xFFC0FF);
    EXPECT_EQ(SwatchColor(57), static_cast<TColor>(0xFF00000A));
    EXPECT_EQ(SwatchColor(74), clInfoBk);
    EXPECT_EQ(SwatchColor(83), clWindowText);
    EXPECT_STREQ(SwatchHint(57), "Active Border");
    EXPECT_STREQ(SwatchHint(64), "ButtonText");
    EXPECT_STREQ(SwatchHint(74), "Info Back");
    EXPECT_STREQ(SwatchHint(83), "Window Text");
    EXPECT_EQ(SwatchHint(56), nullptr);
    EXPECT_EQ(SwatchHint(0), nullptr);

    // Every fixed swatch is a different colour, so at most one is shown as picked.
    std::set<TColor> colours;
    for (int swatch = 1; swatch < kSwatchCount; ++swatch)
        colours.insert(SwatchColor(swatch));
    EXPECT_EQ(colours.size(), 83u);
}

TEST(ColorPalette, SwatchBoundsFollowTheGrid)
{
    struct Case {
        int swatch;
        TBounds bounds;
    } cases[] = {
        {0, {5, 150, 20, 20}},   {1, {5, 5, 20, 20}},     {8, {145, 5, 20, 20}},
        {9, {5, 25, 20, 20}},    {56, {145, 125, 20, 20}}, {57, {170, 5, 20, 20}},
        {60, {230, 5, 20, 20}},  {61, {170, 25, 20, 20}},  {83, {210, 125, 20, 20}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SwatchBounds(c.swatch), c.bounds) << c.swatch;
    EXPECT_EQ(OtherButtonBounds(), (TBounds{28, 150, 222, 20}));
    // Everything fits in the palette window.
    for (int swatch = 0; swatch < kSwatchCount; ++swatch) {
        const TBounds b = SwatchBounds(swatch);
        EXPECT_LE(b.Left + b.Width, kPaletteWidth);
        EXPECT_LE(b.Top + b.Height, kPaletteHeight);
    }
}

TEST(ColorPalette, PressedSwatchFindsTheColourOrFallsBackToCustom)
{
    EXPECT_EQ(PressedSwatch(0x000000), 1);
    EXPECT_EQ(PressedSwatch(0xFFC0FF), 56);
    EXPECT_EQ(PressedSwatch(clInfoBk), 74);
    EXPECT_EQ(PressedSwatch(0x123456), kCustomSwatch);
    // A system colour is not the plain colour it currently shows as.
    EXPECT_EQ(PressedSwatch(static_cast<TColor>(ColorToRGB(clInfoBk))), kCustomSwatch);
}

TEST(ColorPalette, ComboWidthFollowsItsHeight)
{
    EXPECT_EQ(ComboWidthForHeight(22), 39);
    EXPECT_EQ(ComboWidthForHeight(30), 51);
    EXPECT_EQ(ComboWidthForHeight(21), 37); // half of an odd height rounds down
}

TEST(ColorPalette, PaletteOpensBelowAndStaysOnScreen)
{
    const int comboHeight = 22;
    // Room enough: right below the combo.
    EXPECT_EQ(PalettePosition({100, 122}, comboHeight, 1024, 768), (TPoint{100, 122}));
    // Exactly reaching the edges still fits.
    EXPECT_EQ(PalettePosition({1024 - kPaletteWidth, 768 - kPaletteHeight}, comboHeight, 1024, 768),
              (TPoint{1024 - kPaletteWidth, 768 - kPaletteHeight}));
    // Right edge: moved left to end at the edge.
    EXPECT_EQ(PalettePosition({900, 122}, comboHeight, 1024, 768), (TPoint{1024 - kPaletteWidth, 122}));
    // Bottom edge: opened above the combo.
    EXPECT_EQ(PalettePosition({100, 700}, comboHeight, 1024, 768), (TPoint{100, 700 - kPaletteHeight - comboHeight}));
}

TEST(Colors, SystemColoursResolveToTheirDisplayColour)
{
    EXPECT_EQ(clInfoBk, -16777192); // as the settings file stores it
    EXPECT_EQ(ColorToRGB(clInfoBk), 0xE1FFFFu);
    EXPECT_EQ(ColorToRGB(clBtnFace), 0xF0F0F0u);
    EXPECT_EQ(ColorToRGB(clWindowText), 0x000000u);
    EXPECT_EQ(ColorToRGB(0x0000FF), 0x0000FFu);
    EXPECT_EQ(ColorToRGB(SystemColor(200)), 0u); // no such system colour
}
