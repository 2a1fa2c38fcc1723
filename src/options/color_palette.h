#pragma once
// The colour picker's palette: which colour each swatch holds, where it sits in the drop-down
// window, which swatch shows a colour as picked, and where the drop-down opens.

#include "settings_file/colors.h"

#include <array>

// Swatch 0 is the custom colour, 1 to 56 the plain colours, 57 to 83 the system colours.
inline constexpr int kSwatchCount = 84;
inline constexpr int kCustomSwatch = 0;
inline constexpr int kFirstPlainSwatch = 1;
inline constexpr int kFirstSystemSwatch = 57;

inline constexpr int kPaletteWidth = 255;
inline constexpr int kPaletteHeight = 177;

struct TSystemSwatch {
    int Index;        // the system colour index
    const char* Hint; // its name, shown as the swatch's tool tip
};

extern const std::array<TColor, 56> kPlainPalette;        // 8 a row, left to right, top down
extern const std::array<TSystemSwatch, 27> kSystemSwatches; // 4 a row

struct TBounds {
    int Left;
    int Top;
    int Width;
    int Height;
    bool operator==(const TBounds&) const = default;
};

struct TPoint {
    int X;
    int Y;
    bool operator==(const TPoint&) const = default;
};

// The fixed colour of swatches 1 to 83.
TColor SwatchColor(int swatch);
// The tool tip of a system-colour swatch (57 to 83); nullptr for the others.
const char* SwatchHint(int swatch);
// Where swatch 0 to 83 sits in the palette window.
TBounds SwatchBounds(int swatch);
// Where the other-colours button sits, right of the custom swatch.
TBounds OtherButtonBounds();

// The fixed swatch (1 to 83) that shows `color` as picked, or kCustomSwatch when none holds it.
int PressedSwatch(TColor color);

// The combo is as wide as one and a half times its height plus its drop-down arrow.
int ComboWidthForHeight(int height);

// Top-left corner of the palette: just below the combo at `below`, moved left at the screen's
// right edge, and put above the combo when it would reach past the screen's bottom edge. The
// screen edges are given as the first coordinates past it (its width and height on one screen).
TPoint PalettePosition(TPoint below, int comboHeight, int screenRight, int screenBottom);
