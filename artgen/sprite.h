#pragma once

#include "rng.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <memory>
#include <string_view>

namespace burgolan::artgen {

inline constexpr QRgb kMagenta = 0xffff00ff;

// One building picture being drawn, in three layers: the ground (yards, fields, paving), the
// shadows that standing parts cast, and the body (roofs, walls, trees) on top. Everything is
// painted antialiased; finish() flattens the layers onto magenta with a hard outer edge: a pixel
// is either exact magenta or an opaque colour, and antialiasing only ever blends colours inside
// the silhouette. Shadows darken the ground they fall on and never the parts drawn above it.
class Sprite {
public:
    Sprite(int width, int height, std::string_view seedName);
    ~Sprite();
    Sprite(const Sprite&) = delete;
    Sprite& operator=(const Sprite&) = delete;

    // The painter of the layer being drawn: the body, or the ground inside a GroundLayer.
    QPainter& p() { return onGround_ ? *groundPainter_ : *bodyPainter_; }
    Rng& rng() { return rng_; }
    int width() const { return body_.width(); }
    int height() const { return body_.height(); }

    // Shadow of a part `height` pixels tall, swept towards the lower right (light from the upper left).
    void castShadow(const QPainterPath& footprint, double height);
    // Shadow of a spire or cone standing on `footprint`: it narrows to a point at `height`.
    void castPointedShadow(const QPainterPath& footprint, double height);

    QImage finish();

private:
    friend class GroundLayer;
    QImage ground_;
    QImage shadow_;
    QImage body_;
    std::unique_ptr<QPainter> groundPainter_;
    std::unique_ptr<QPainter> bodyPainter_;
    bool onGround_ = false;
    Rng rng_;
};

// While one lives, drawing on the sprite goes to its ground layer.
class GroundLayer {
public:
    explicit GroundLayer(Sprite& s) : s_(s), was_(s.onGround_) { s.onGround_ = true; }
    ~GroundLayer() { s_.onGround_ = was_; }
    GroundLayer(const GroundLayer&) = delete;
    GroundLayer& operator=(const GroundLayer&) = delete;

private:
    Sprite& s_;
    bool was_;
};

// Pushes a colour away from magenta when it comes close, so no building pixel is mistaken for
// the transparent colour or looks like a stray edge of it.
QRgb awayFromMagenta(QRgb c);

// Magenta distance used by the guard: |r-255| + g + |b-255|.
int magentaDistance(QRgb c);

} // namespace burgolan::artgen
