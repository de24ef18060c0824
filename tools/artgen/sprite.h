#pragma once

#include "rng.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <memory>
#include <string_view>

namespace burgolan::artgen {

inline constexpr QRgb kMagenta = 0xffff00ff;

// One building picture being drawn. Parts are painted antialiased onto a transparent body layer;
// parts that stand up also cast a shadow into a separate layer. finish() flattens both onto
// magenta with a hard outer edge: a pixel is either exact magenta or an opaque colour, and the
// smoothing of the antialiasing only ever blends colours inside the silhouette.
class Sprite {
public:
    Sprite(int width, int height, std::string_view seedName);
    ~Sprite();
    Sprite(const Sprite&) = delete;
    Sprite& operator=(const Sprite&) = delete;

    QPainter& p() { return *painter_; }
    Rng& rng() { return rng_; }
    int width() const { return body_.width(); }
    int height() const { return body_.height(); }

    // Shadow of a part `height` pixels tall, swept towards the lower right (light from the upper left).
    void castShadow(const QPainterPath& footprint, double height);
    // Shadow of a spire or cone standing on `footprint`: it narrows to a point at `height`.
    void castPointedShadow(const QPainterPath& footprint, double height);

    // Shadow colour on the ground; dark enough to read as shade, far from magenta.
    void setShadowColour(QColor c) { shadowColour_ = c; }

    QImage finish();

private:
    QImage body_;
    QImage shadow_;
    std::unique_ptr<QPainter> painter_;
    Rng rng_;
    QColor shadowColour_;
};

// Pushes a colour away from magenta when it comes close, so no building pixel is mistaken for
// the transparent colour or looks like a stray edge of it.
QRgb awayFromMagenta(QRgb c);

// Magenta distance used by the guard: |r-255| + g + |b-255|.
int magentaDistance(QRgb c);

} // namespace burgolan::artgen
