#pragma once
// The building image list: exactly one image, drawn with magenta as the mask colour.
#include <QImage>

namespace burgolan {

// Magenta RGB(255, 0, 255): the transparent colour of buildings and rotation surfaces.
inline constexpr QRgb kMaskColor = 0xFFFF00FFu;

// A copy in premultiplied ARGB where exactly the magenta pixels are transparent and every
// other pixel is opaque, so drawing it replaces the target pixels exactly. Null when there is
// no memory for it.
QImage keyMagenta(const QImage& picture);

class ImageList {
public:
    int ImageWidth = 0;
    int ImageHeight = 0;

    void remove();
    // Adds the picture as image 1 and makes its keyed copy once, for every later draw; false
    // (nothing added) when there is no memory for the copy.
    bool add(const QImage& picture);
    bool isEmpty() const { return picture_.isNull(); }
    const QImage& picture() const { return picture_; }
    const QImage& keyed() const { return keyed_; }

    // Remove, set the sizes from the picture, add: the order every change of the image keeps.
    // False (and the list left empty) when there is no memory for the keyed copy.
    bool replace(const QImage& picture);

    // The scale the keyed copy and the sizes are made at (core/rotation/building_scale.h), kept
    // for every later picture; at 100 % they are the picture's own.
    int scale() const { return scale_; }
    bool setScale(int percent);

private:
    QImage picture_;
    QImage keyed_;
    int scale_ = 100;
};

} // namespace burgolan
