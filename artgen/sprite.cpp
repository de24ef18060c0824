/*
 * Paints a sprite on separate transparent images and merges them into one opaque picture. Two
 * long-lived painters draw ground and body, while each shadow call opens a short-lived painter on
 * the shadow layer and borrows the current painter's transform, so shadows line up with the parts.
 * The merge ends both long-lived painters, so all drawing and shadow casting must come before it.
 */
#include "sprite.h"

#include <algorithm>
#include <cstdlib>

namespace burgolan::artgen {

namespace {

constexpr int kMinMagentaDistance = 72;
constexpr int kOpaqueAlpha = 128; // coverage from which a pixel belongs to the silhouette
const QColor kShadow(88, 82, 60); // cast on bare ground: dark, far from magenta

QImage layer(int width, int height)
{
    QImage img(width, height, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    return img;
}

std::unique_ptr<QPainter> painterOn(QImage& img)
{
    auto p = std::make_unique<QPainter>(&img);
    p->setRenderHint(QPainter::Antialiasing, true);
    return p;
}

QRgb mix(QRgb a, QRgb b, int bWeight) // bWeight of 256
{
    const int aw = 256 - bWeight;
    return qRgb((qRed(a) * aw + qRed(b) * bWeight) >> 8, (qGreen(a) * aw + qGreen(b) * bWeight) >> 8,
                (qBlue(a) * aw + qBlue(b) * bWeight) >> 8);
}

// Premultiplied `over` on top of an opaque colour.
QRgb over(QRgb top, QRgb below)
{
    // The top's channels are already multiplied by its alpha, so they are added unscaled; the 127
    // rounds the division to nearest.
    const int k = 255 - qAlpha(top);
    return qRgb(qRed(top) + (qRed(below) * k + 127) / 255, qGreen(top) + (qGreen(below) * k + 127) / 255,
                qBlue(top) + (qBlue(below) * k + 127) / 255);
}

} // namespace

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
    // (250, 10, 250) lies 20 from magenta, so green gains the missing 52 and becomes 62, which
    // puts the colour exactly 72 away.
    return qRgb(qRed(c), std::min(255, g), qBlue(c));
}

// The painters point at the layers, so the layers must stay declared before them: built first,
// destroyed last.
Sprite::Sprite(int width, int height, std::string_view seedName)
    : ground_(layer(width, height)),
      shadow_(layer(width, height)),
      body_(layer(width, height)),
      groundPainter_(painterOn(ground_)),
      bodyPainter_(painterOn(body_)),
      rng_(Rng::fromName(seedName))
{
}

Sprite::~Sprite() = default;

void Sprite::castShadow(const QPainterPath& footprint, double height)
{
    QPainter sp(&shadow_);
    sp.setRenderHint(QPainter::Antialiasing, false);
    sp.setPen(Qt::NoPen);
    sp.setBrush(Qt::black);
    sp.setTransform(p().transform());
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
        const double k = 1.0 - t / height;
        QTransform shrink;
        // Qt applies the last call first: the footprint's centre moves to the origin, is scaled,
        // then lands at its shifted place. With height 4 and t 2 the copy is half size, two units
        // right and down.
        shrink.translate(centre.x() + t, centre.y() + t);
        shrink.scale(k, k);
        shrink.translate(-centre.x(), -centre.y());
        sp.setTransform(shrink * p().transform());
        sp.drawPath(footprint);
    }
}

QImage Sprite::finish()
{
    groundPainter_->end();
    bodyPainter_->end();
    QImage out(body_.size(), QImage::Format_RGB32);
    const QRgb shadow = kShadow.rgb();
    for (int y = 0; y < out.height(); ++y) {
        const auto* g = reinterpret_cast<const QRgb*>(ground_.constScanLine(y));
        const auto* s = reinterpret_cast<const QRgb*>(shadow_.constScanLine(y));
        const auto* b = reinterpret_cast<const QRgb*>(body_.constScanLine(y));
        auto* o = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            // What lies under the body: ground (shaded where a shadow falls), bare shadow, or nothing.
            const bool shaded = qAlpha(s[x]) >= kOpaqueAlpha;
            bool hasBase = true;
            QRgb base = shadow;
            if (qAlpha(g[x]) >= kOpaqueAlpha) {
                // Dividing the alpha back out gives a partly covered edge pixel its full colour
                // instead of a darkened one.
                base = qUnpremultiply(g[x]) | 0xff000000;
                // The shadow weighs 150 of 256, so a red of 255 becomes (255 * 106 + 88 * 150) >>
                // 8 = 157.
                if (shaded)
                    base = mix(base, shadow, 150);
            } else if (!shaded) {
                hasBase = false;
            }
            QRgb c;
            if (hasBase)
                c = over(b[x], base);
            else if (qAlpha(b[x]) >= kOpaqueAlpha)
                c = qUnpremultiply(b[x]) | 0xff000000;
            else {
                // Written directly, because the guard below would raise exact magenta's green to
                // 72.
                o[x] = kMagenta;
                continue;
            }
            o[x] = awayFromMagenta(c);
        }
    }
    return out;
}

} // namespace burgolan::artgen
