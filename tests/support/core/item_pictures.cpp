/*
 * Draws test images in memory pixel by pixel, with integer arithmetic and a seeded generator.
 */
#include "support/core/item_pictures.h"

#include <QRandomGenerator>

namespace burgolan::testing {

QImage noisePicture(QSize size, quint32 seed)
{
    QRandomGenerator random(seed);
    QImage picture(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            picture.setPixel(x, y, 0xFF000000u | (random.generate() & 0xFFFFFF));
    return picture;
}

QImage keyedBuilding(int width, int height, QRgb body)
{
    QImage picture(width, height, QImage::Format_ARGB32_Premultiplied);
    // Fills with the raw pixel value, so a translucent body must already be premultiplied.
    picture.fill(body);
    // Thirds round down: 20 x 10 gets a clear corner of 6 x 3.
    for (int y = 0; y < height / 3; ++y)
        for (int x = 0; x < width / 3; ++x)
            picture.setPixel(x, y, 0);
    for (int x = 0; x < width; ++x)
        picture.setPixel(x, height - 1, qPremultiply(qRgba(10, 200, 30, 128)));
    return picture;
}

} // namespace burgolan::testing
