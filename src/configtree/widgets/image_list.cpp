/*
 * Keeps equally sized pictures in the order they are added, so an index returned by Add, or a
 * strip cell's position, selects a picture for Draw. BoxImages builds the shared list once, from
 * an embedded strip whose colours are first mapped to the current palette.
 */
#include "configtree/widgets/image_list.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPalette>

int TImageList::Add(const QPixmap& image)
{
    // A 32 by 32 picture added to a 16 by 16 list is scaled down without keeping its aspect ratio;
    // the returned index is its position in the list.
    if (image.width() == width_ && image.height() == height_)
        images_.push_back(image);
    else
        images_.push_back(image.scaled(width_, height_, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    return Count() - 1;
}

void TImageList::AddStrip(const QPixmap& strip)
{
    // Cells are cut without scaling, and only while a whole cell fits: an 85-pixel strip in a
    // 16-wide list gives five cells and drops the last 5 pixels, and a null strip adds none.
    for (int x = 0; x + width_ <= strip.width(); x += width_)
        images_.push_back(strip.copy(x, 0, width_, height_));
}

void TImageList::Draw(QPainter& painter, int x, int y, int index) const
{
    if (index >= 0 && index < Count())
        painter.drawPixmap(x, y, images_[static_cast<size_t>(index)]);
}

namespace {
// The strip is drawn in classic 16-colour values; its greys become the current 3-D colours.
QPixmap MappedStrip()
{
    QImage image(QStringLiteral(":/configtree/box_images.png"));
    if (image.isNull())
        return {};
    image = image.convertToFormat(QImage::Format_ARGB32);
    const QPalette palette = QGuiApplication::palette();
    const QRgb transparent = qRgb(128, 128, 0);
    const QRgb shadow = palette.color(QPalette::Dark).rgb();
    const QRgb face = palette.color(QPalette::Button).rgb();
    const QRgb light = palette.color(QPalette::Midlight).rgb();
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // Alpha is forced opaque so that pixels compare by colour alone; colours other than
            // the four listed stay as they are.
            const QRgb pixel = line[x] | 0xff000000u;
            if (pixel == transparent)
                line[x] = 0;
            else if (pixel == qRgb(128, 128, 128))
                line[x] = shadow;
            else if (pixel == qRgb(192, 192, 192))
                line[x] = face;
            else if (pixel == qRgb(223, 223, 223))
                line[x] = light;
        }
    }
    return QPixmap::fromImage(image);
}
} // namespace

const TImageList& BoxImages()
{
    // Built on the first call only, so the palette in effect at that moment decides the mapped
    // colours.
    static const TImageList images = [] {
        Q_INIT_RESOURCE(box_images); // the resource lives in a static library
        TImageList list(16, 16);
        list.AddStrip(MappedStrip());
        return list;
    }();
    return images;
}
