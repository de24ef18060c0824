/*
 * Paints a picture in two layers of equal size, body and shadow, and merges them into one opaque
 * image on magenta. Both shadow methods copy the transform of the body's painter, so it must be
 * set before they are called. finish() ends that painter, so it comes last, and passes each colour
 * it keeps through awayFromMagenta().
 */
#include "sprite.h"

#include <algorithm>
#include <cstdlib>

namespace burgolan::artgen {

namespace {
constexpr int kMinMagentaDistance = 72;
constexpr int kOpaqueAlpha = 128; // body coverage from which a pixel belongs to the silhouette
} // namespace

// Runs from 0 for magenta itself to 765 for pure green.
int magentaDistance(QRgb c)
{
    return std::abs(qRed(c) - 255) + qGreen(c) + std::abs(qBlue(c) - 255);
}

QRgb awayFromMagenta(QRgb c)
{
    if (magentaDistance(c) >= kMinMagentaDistance)
        return c;
    // Raise green: the colour turns greyish pink, clearly not the transparent colour.
    const int g = qGreen(c) + (kMinMagentaDistance - magentaDistance(c));
    // (250, 10, 240) is at distance 30, so green rises by 42 to 52 and the distance becomes
    // exactly 72.
    return qRgb(qRed(c), std::min(255, g), qBlue(c));
}

Sprite::Sprite(int width, int height, std::string_view seedName)
    : body_(width, height, QImage::Format_ARGB32_Premultiplied),
      shadow_(width, height, QImage::Format_ARGB32_Premultiplied),
      rng_(Rng::fromName(seedName)),
      shadowColour_(88, 82, 60)
{
    // A new QImage holds undefined pixels, so both layers are cleared before anything is painted.
    body_.fill(Qt::transparent);
    shadow_.fill(Qt::transparent);
    painter_ = std::make_unique<QPainter>(&body_);
    painter_->setRenderHint(QPainter::Antialiasing, true);
}

// Members go in reverse order, so the painter ends before the image it paints on.
Sprite::~Sprite() = default;

void Sprite::castShadow(const QPainterPath& footprint, double height)
{
    QPainter sp(&shadow_);
    sp.setRenderHint(QPainter::Antialiasing, false);
    sp.setPen(Qt::NoPen);
    sp.setBrush(Qt::black);
    sp.setTransform(painter_->transform());
    // Sweep the footprint in half-pixel steps: the union reads as a solid cast shadow.
    for (double t = 0; t <= height + 1e-9; t += 0.5)
        sp.drawPath(footprint.translated(t, t));
}

void Sprite::castPointedShadow(const QPainterPath& footprint, double height)
{
    QPainter sp(&shadow_);
    sp.setRenderHint(QPainter::Antialiasing, false);
    sp.setPen(Qt::NoPen);
    sp.setBrush(Qt::black);
    const QPointF centre = footprint.boundingRect().center();
    for (double t = 0; t <= height + 1e-9; t += 0.5) {
        // Halfway up, the footprint is half its size and its centre has moved by half the height.
        const double k = 1.0 - t / height;
        QTransform shrink;
        shrink.translate(centre.x() + t, centre.y() + t);
        shrink.scale(k, k);
        shrink.translate(-centre.x(), -centre.y());
        sp.setTransform(shrink * painter_->transform());
        sp.drawPath(footprint);
    }
}

QImage Sprite::finish()
{
    painter_->end();
    QImage out(body_.size(), QImage::Format_RGB32);
    const QRgb shadow = shadowColour_.rgb();
    for (int y = 0; y < out.height(); ++y) {
        const auto* b = reinterpret_cast<const QRgb*>(body_.constScanLine(y));
        const auto* s = reinterpret_cast<const QRgb*>(shadow_.constScanLine(y));
        auto* o = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            const int a = qAlpha(b[x]);
            const bool shaded = qAlpha(s[x]) >= kOpaqueAlpha;
            QRgb c;
            if (shaded) {
                // Premultiplied body over the opaque shadow: a smooth edge inside the silhouette.
                const int k = 255 - a;
                // The body is already multiplied by its alpha, so only the shadow is weighted:
                // body red 60 at alpha 100 over shadow red 88 gives 60 + 53 = 113.
                c = qRgb(qRed(b[x]) + (qRed(shadow) * k + 127) / 255,
                         qGreen(b[x]) + (qGreen(shadow) * k + 127) / 255,
                         qBlue(b[x]) + (qBlue(shadow) * k + 127) / 255);
            } else if (a >= kOpaqueAlpha) {
                c = qUnpremultiply(b[x]) | 0xff000000;
            } else {
                // Skips the guard below, which would turn magenta's green to 72.
                o[x] = kMagenta;
                continue;
            }
            o[x] = awayFromMagenta(c);
        }
    }
    return out;
}

} // namespace burgolan::artgen
