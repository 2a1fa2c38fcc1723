/*
 * Tests TFont's conversion between point size and pixel height at 96 pixels per inch, and the
 * range of values it accepts. It also tests the text forms of pitch names and style sets.
 */
#include "settings_file/font_value.h"

#include <gtest/gtest.h>

TEST(FontValue, SizeAndHeightConvertAtNinetySixPixelsPerInch)
{
    TFont font;
    EXPECT_EQ(font.Height, -11);
    EXPECT_EQ(font.Size(), 8);
    struct Case {
        std::int32_t points;
        std::int32_t height;
    } cases[] = {{8, -11}, {9, -12}, {10, -13}, {12, -16}, {0, 0}, {-12, 16}};
    for (const Case& c : cases) {
        font.SetSize(c.points);
        EXPECT_EQ(font.Height, c.height) << c.points;
        EXPECT_EQ(font.Size(), c.points) << c.points;
    }
    font.Height = 16; // a positive height is a cell height; its size is negative
    EXPECT_EQ(font.Size(), -12);
}

// Hand-edited settings may hold any 32-bit number; beyond the limit the font keeps its own.
TEST(FontValue, HeightsAndSizesBeyondTheLimitAreRefused)
{
    TFont font;
    // The limits are 3072 points and 4096 pixels, and 3072*96/72 is exactly 4096. A refused value
    // returns false and leaves Height at its default of -11.
    for (const std::int32_t size : {2147483647, -2147483647 - 1, 3073, -3073})
        EXPECT_FALSE(font.SetSize(size)) << size;
    for (const std::int32_t height : {-2147483647 - 1, 2147483647, 4097, -4097})
        EXPECT_FALSE(font.SetHeight(height)) << height;
    EXPECT_EQ(font.Height, -11);
    EXPECT_TRUE(font.SetSize(3072));
    EXPECT_EQ(font.Height, -4096);
    EXPECT_TRUE(font.SetHeight(4096));
    EXPECT_EQ(font.Size(), -3072);
}

TEST(FontValue, PitchNamesRoundTrip)
{
    for (TFontPitch pitch : {TFontPitch::fpDefault, TFontPitch::fpVariable, TFontPitch::fpFixed})
        EXPECT_EQ(FontPitchFromName(FontPitchName(pitch)), pitch);
    EXPECT_STREQ(FontPitchName(TFontPitch::fpFixed), "fpFixed");
    // Names match case-sensitively, so lower-case fpfixed and an empty name both give nullopt.
    EXPECT_EQ(FontPitchFromName("fpfixed"), std::nullopt);
    EXPECT_EQ(FontPitchFromName(""), std::nullopt);
}

TEST(FontValue, StyleSetsAsText)
{
    EXPECT_EQ(FontStyleText(0), "[]");
    // Members are listed in a fixed order (bold, italic, underline, strike-out) whatever order the
    // flags were combined in.
    EXPECT_EQ(FontStyleText(fsItalic | fsBold), "[fsBold,fsItalic]");
    EXPECT_EQ(FontStyleText(fsBold | fsItalic | fsUnderline | fsStrikeOut), "[fsBold,fsItalic,fsUnderline,fsStrikeOut]");

    // Reading allows spaces around brackets and items, any order and duplicates. It requires the
    // brackets, known names and no empty item.
    struct Case {
        const char* text;
        std::optional<TFontStyles> styles;
    } cases[] = {
        {"[]", 0u},
        {"[ ]", 0u},
        {"[fsBold]", fsBold},
        {"[fsStrikeOut, fsBold]", fsBold | fsStrikeOut},
        {" [fsItalic,fsItalic] ", fsItalic},
        {"fsBold", std::nullopt},
        {"[fsBold", std::nullopt},
        {"[fsHeavy]", std::nullopt},
        {"[fsBold,]", std::nullopt},
        {"[,fsBold]", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FontStyleFromText(c.text), c.styles) << c.text;
}
