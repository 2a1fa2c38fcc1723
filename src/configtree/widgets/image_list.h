#pragma once
// Image lists of the tree control: equally sized pictures picked by index, and the program-wide
// strip of box images that every tree control uses unless it is given a list of its own.

#include <QPixmap>
#include <QSize>

#include <vector>

class QPainter;

class TImageList {
public:
    TImageList(int width, int height) : width_(width), height_(height) {}

    int Width() const { return width_; }
    int Height() const { return height_; }
    int Count() const { return static_cast<int>(images_.size()); }

    // Adds a picture (scaled to the list's size when it differs); returns its index.
    int Add(const QPixmap& image);
    // Adds the cells of a strip as separate images, left to right.
    void AddStrip(const QPixmap& strip);
    // Draws image `index` with its top-left corner at (x, y); an index out of range draws nothing.
    void Draw(QPainter& painter, int x, int y, int index) const;

private:
    int width_;
    int height_;
    std::vector<QPixmap> images_;
};

// Indexes in BoxImages().
enum TBoxImage { biFolder = 0, biChecked = 1, biUnchecked = 2, biRadioChecked = 3, biRadioUnchecked = 4 };

// The built-in 16x16 box images, made on first use from the embedded strip: RGB(128,128,0) is
// transparent and the greys take the palette's 3-D colours. Empty when the strip cannot be loaded.
const TImageList& BoxImages();
