/*
 * Maps each palette swatch number to its colour, its tool tip and its place in the drop-down
 * window, and maps a colour back to the swatch shown as picked. Plain swatches read the fixed
 * table. System swatches call SystemColor with their index on every call, so PressedSwatch
 * compares against what SystemColor returns at that moment. Swatch 0, the custom one, has no fixed
 * colour and sits in the bottom row beside the other-colours button.
 */
#include "options/color_palette.h"

const std::array<TColor, 56> kPlainPalette = {
    0x000000, 0x808080, 0x000040, 0x004040, 0x004000, 0x404000, 0x400000, 0x400040,
    0x202020, 0x909090, 0x000080, 0x008080, 0x008000, 0x808000, 0x800000, 0x800080,
    0x303030, 0xA0A0A0, 0x0000C0, 0x00C0C0, 0x00C000, 0xC0C000, 0xC00000, 0xC000C0,
    0x404040, 0xB0B0B0, 0x0000FF, 0x00FFFF, 0x00FF00, 0xFFFF00, 0xFF0000, 0xFF00FF,
    0x505050, 0xC0C0C0, 0x4040FF, 0x40FFFF, 0x40FF40, 0xFFFF40, 0xFF4040, 0xFF40FF,
    0x606060, 0xD0D0D0, 0x8080FF, 0x80FFFF, 0x80FF80, 0xFFFF80, 0xFF8080, 0xFF80FF,
    0x707070, 0xFFFFFF, 0xC0C0FF, 0xC0FFFF, 0xC0FFC0, 0xFFFFC0, 0xFFC0C0, 0xFFC0FF,
};

const std::array<TSystemSwatch, 27> kSystemSwatches = {{
    {10, "Active Border"},
    {2, "Active Caption"},
    {12, "Application Workspace"},
    {1, "Background"},
    {15, "Button Face"},
    {20, "Button Highlight"},
    {16, "Button Shadow"},
    {18, "ButtonText"},
    {9, "Caption Text"},
    {27, "Gradient active Caption"},
    {28, "Gradient inactive Caption"},
    {17, "Gray Text"},
    {13, "Highlight"},
    {14, "Highlight Text"},
    {11, "Inactive Border"},
    {3, "Inactive Caption"},
    {19, "Inactive Caption Text"},
    {24, "Info Back"},
    {23, "Info Text"},
    {4, "Menu"},
    {7, "Menu Text"},
    {0, "Scroll Bar"},
    {21, "3D Shadow"},
    {22, "3D Light"},
    {5, "Window"},
    {6, "Window Frame"},
    {8, "Window Text"},
}};

namespace {

constexpr int kSwatchSize = 20;
constexpr int kMargin = 5;
constexpr int kSystemLeft = 170;
constexpr int kBottomRowTop = 150;

} // namespace

TColor SwatchColor(int swatch)
{
    // Numbers outside 1 to 83, including the custom swatch 0, fall through to clBlack.
    if (swatch >= kFirstSystemSwatch && swatch < kSwatchCount)
        return SystemColor(kSystemSwatches[static_cast<std::size_t>(swatch - kFirstSystemSwatch)].Index);
    if (swatch >= kFirstPlainSwatch && swatch < kFirstSystemSwatch)
        return kPlainPalette[static_cast<std::size_t>(swatch - kFirstPlainSwatch)];
    return clBlack;
}

const char* SwatchHint(int swatch)
{
    if (swatch >= kFirstSystemSwatch && swatch < kSwatchCount)
        return kSystemSwatches[static_cast<std::size_t>(swatch - kFirstSystemSwatch)].Hint;
    return nullptr;
}

TBounds SwatchBounds(int swatch)
{
    // Example: swatch 83 gives j = 26, column 2 and row 6, so {210, 125, 20, 20}; swatch 57 starts
    // the grid at {170, 5}.
    if (swatch >= kFirstSystemSwatch) {
        const int j = swatch - kFirstSystemSwatch;
        return {j % 4 * kSwatchSize + kSystemLeft, j / 4 * kSwatchSize + kMargin, kSwatchSize, kSwatchSize};
    }
    // Example: plain swatch 56 gives i = 55, column 7 and row 6, so {145, 125, 20, 20}, which ends
    // just left of the system grid at 170.
    if (swatch >= kFirstPlainSwatch) {
        const int i = swatch - kFirstPlainSwatch;
        return {i % 8 * kSwatchSize + kMargin, i / 8 * kSwatchSize + kMargin, kSwatchSize, kSwatchSize};
    }
    return {kMargin, kBottomRowTop, kSwatchSize, kSwatchSize};
}

TBounds OtherButtonBounds()
{
    // With a palette 255 wide this is {28, 150, 222, 20}, which ends 5 short of the right edge.
    return {28, kBottomRowTop, kPaletteWidth - 33, kSwatchSize};
}

int PressedSwatch(TColor color)
{
    // Plain swatches are tried before system ones and the first match wins, so a colour held by
    // two swatches shows the lower number as picked.
    for (int swatch = kFirstPlainSwatch; swatch < kSwatchCount; ++swatch)
        if (SwatchColor(swatch) == color)
            return swatch;
    return kCustomSwatch;
}

int ComboWidthForHeight(int height)
{
    // The division is integer division: height 22 gives 22 + 11 + 6 = 39, and height 23 gives 40.
    return height + height / 2 + 6;
}

TPoint PalettePosition(TPoint below, int comboHeight, int screenRight, int screenBottom)
{
    TPoint at = below;
    if (screenRight < at.X + kPaletteWidth)
        at.X = screenRight - kPaletteWidth;
    // Example: with below.Y 950, combo height 22 and bottom 1080, 950 + 177 passes 1080, so Y
    // becomes 751 and the palette ends at the combo's top.
    if (screenBottom < at.Y + kPaletteHeight)
        at.Y = at.Y - kPaletteHeight - comboHeight;
    return at;
}
