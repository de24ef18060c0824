#include "patterns.h"

#include "materials.h"
#include "seamless.h"
#include "shapes.h"

#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace burgolan::artgen {

namespace {

constexpr int kSide = 128;
constexpr double kTau = 2 * std::numbers::pi;

QImage tileOf(QColor base)
{
    QImage tile(kSide, kSide, QImage::Format_RGB32);
    tile.fill(base);
    return tile;
}

QColor withAlpha(QColor c, int alpha)
{
    c.setAlpha(alpha);
    return c;
}

// A closed blob through `count` points around `c`, each `rx` x `ry` out times a jitter of up to
// `rough`, joined by curves through the midpoints so that it has no corners.
QPainterPath blob(QPointF c, double rx, double ry, int count, double rough, Rng& rng)
{
    std::vector<QPointF> rim;
    const double turn = rng.uniform() * kTau;
    for (int i = 0; i < count; ++i) {
        const double a = turn + kTau * i / count;
        const double k = 1 + rng.range(-rough, rough);
        rim.push_back(c + QPointF(std::cos(a) * rx * k, std::sin(a) * ry * k));
    }
    QPainterPath path;
    path.moveTo((rim[0] + rim[1]) / 2);
    for (int i = 1; i <= count; ++i)
        path.quadTo(rim[std::size_t(i % count)], (rim[std::size_t(i % count)] + rim[std::size_t((i + 1) % count)]) / 2);
    path.closeSubpath();
    return path;
}

// A line along x across the tile at height `y`, from its left edge to its right one, waving by
// `amplitude` with a whole number of waves, so that it meets its copy in the next tile. It must
// end at the edges: where a see-through line overlapped its copy it would be darker.
QPainterPath wavyRow(double y, double amplitude, int waves, double phase)
{
    QPainterPath path;
    for (int x = 0; x <= kSide; x += 2) {
        const QPointF at(x, y + amplitude * std::sin(kTau * waves * x / kSide + phase));
        if (x == 0)
            path.moveTo(at);
        else
            path.lineTo(at);
    }
    return path;
}

// A pen for rows: flat ends, which meet the next tile's row end to end.
QPen rowPen(QColor c, double width)
{
    return QPen(c, width, Qt::SolidLine, Qt::FlatCap);
}

// Strips of crops across the tile, each ploughed in furrows along it: ripe grain, green crop
// and bare earth, with a darker balk between strips.
QImage fields()
{
    Rng rng = Rng::fromName("pattern fields");
    QImage tile = tileOf(col::earth());
    QPainter p(&tile);
    p.setRenderHint(QPainter::Antialiasing);
    struct Strip {
        double height;
        QColor tone;
        bool grain; // stippled with ears
    };
    const Strip strips[] = {{30, col::straw(), true},
                            {34, QColor(122, 148, 70), false},
                            {28, QColor(152, 118, 78), false},
                            {36, QColor(200, 176, 96), true}};
    const auto balk = [](double y) { return wavyRow(y, 1.2, 1, 0); };
    double top = 9; // the first balk is not at the tile's edge, so none lines up with it
    for (const Strip& strip : strips) {
        const double bottom = top + strip.height;
        const double phase = rng.uniform() * kTau;
        const int waves = 1 + rng.below(2);
        // The strip itself: its band between two wavy balks.
        QPainterPath band = balk(top);
        band.connectPath(balk(bottom).toReversed());
        band.closeSubpath();
        wrapped(p, kSide, [&] { p.fillPath(band, strip.tone); });
        // Furrows: a shaded trough and a lit ridge beside it, every few pixels, inside the strip.
        for (double y = top + 2.5; y < bottom - 1.5; y += 3.5) {
            const QPainterPath trough = wavyRow(y, 1.2, waves, phase);
            const QPainterPath ridge = trough.translated(0, 1.3);
            wrapped(p, kSide, [&] {
                p.setClipPath(band);
                p.setBrush(Qt::NoBrush);
                p.setPen(rowPen(withAlpha(shade(strip.tone, 0.72), 170), 1.0));
                p.drawPath(trough);
                p.setPen(rowPen(withAlpha(shade(strip.tone, 1.12), 140), 0.8));
                p.drawPath(ridge);
            });
        }
        if (strip.grain) {
            std::vector<QPointF> ears;
            for (int k = 0; k < int(strip.height * 9); ++k)
                ears.emplace_back(rng.uniform() * kSide, top + 1 + rng.uniform() * (strip.height - 2));
            wrapped(p, kSide, [&] {
                p.setPen(Qt::NoPen);
                p.setBrush(withAlpha(shade(strip.tone, 1.15), 150));
                for (const QPointF& e : ears)
                    p.drawEllipse(e, 0.6, 0.9);
            });
        }
        top = bottom;
    }
    // The balks between strips, drawn last so they lie over the furrows' ends.
    top = 9;
    for (const Strip& strip : strips) {
        const QPainterPath line = balk(top);
        wrapped(p, kSide, [&] {
            p.setBrush(Qt::NoBrush);
            p.setPen(rowPen(QColor(112, 100, 62), 1.6));
            p.drawPath(line);
            p.setPen(rowPen(withAlpha(QColor(96, 120, 58), 200), 0.8));
            p.drawPath(line.translated(0, -0.6));
        });
        top += strip.height;
    }
    p.end();
    modulate(tile, TileNoise(kSide, 4, 4, rng), 0.07);
    return tile;
}

// Rounded stones in staggered rows, set in mortar, each lit from the upper left.
QImage cobbles()
{
    Rng rng = Rng::fromName("pattern cobbles");
    QImage tile = tileOf(QColor(112, 104, 92));
    modulate(tile, TileNoise(kSide, 8, 3, rng), 0.08);
    QPainter p(&tile);
    p.setRenderHint(QPainter::Antialiasing);
    constexpr int kRows = 8;
    constexpr int kPerRow = 8;
    constexpr double kCell = double(kSide) / kPerRow;
    for (int row = 0; row < kRows; ++row)
        for (int k = 0; k < kPerRow; ++k) {
            const QPointF c((k + 0.5 + (row % 2) * 0.5) * kCell + rng.range(-2.0, 2.0),
                            (row + 0.5) * kCell + rng.range(-1.6, 1.6));
            const QPainterPath stone = blob(c, rng.range(6.6, 7.8), rng.range(6.0, 7.2), 9, 0.12, rng);
            const QColor base = shade(col::cobble(), rng.range(0.84, 1.1));
            const QColor tint = rng.chance(0.3) ? QColor(base.red() + 8, base.green(), base.blue() - 6) : base;
            QRadialGradient light(c, 8.5, c + QPointF(-2.8, -3.2));
            light.setColorAt(0, shade(tint, 1.2));
            light.setColorAt(0.6, tint);
            light.setColorAt(1, shade(tint, 0.74));
            wrapped(p, kSide, [&] {
                p.fillPath(stone.translated(0.9, 1.1), withAlpha(QColor(58, 52, 44), 150));
                p.fillPath(stone, light);
                p.setBrush(Qt::NoBrush);
                p.setPen(QPen(withAlpha(shade(tint, 0.55), 160), 0.7));
                p.drawPath(stone);
            });
        }
    return tile;
}

// Soft green ground, patchy in tone, with tufts of blades standing out of it.
QImage grass()
{
    Rng rng = Rng::fromName("pattern grass");
    QImage tile = tileOf(col::grass());
    modulate(tile, TileNoise(kSide, 4, 4, rng), 0.12);
    QPainter p(&tile);
    p.setRenderHint(QPainter::Antialiasing);
    struct Blade {
        QPointF from;
        QPointF to;
        bool lit;
    };
    std::vector<Blade> blades;
    for (int t = 0; t < 90; ++t) {
        const QPointF root(rng.uniform() * kSide, rng.uniform() * kSide);
        const int count = 3 + rng.below(4);
        for (int b = 0; b < count; ++b) {
            const double a = -kTau / 4 + rng.range(-0.9, 0.9);
            const double length = rng.range(2.5, 5.5);
            const QPointF foot = root + QPointF(rng.range(-1.2, 1.2), rng.range(-0.4, 0.4));
            blades.push_back({foot, foot + QPointF(std::cos(a), std::sin(a)) * length, rng.chance(0.35)});
        }
    }
    std::vector<QPointF> specks;
    for (int k = 0; k < 260; ++k)
        specks.emplace_back(rng.uniform() * kSide, rng.uniform() * kSide);
    wrapped(p, kSide, [&] {
        p.setPen(Qt::NoPen);
        p.setBrush(withAlpha(shade(col::grass(), 0.86), 120));
        for (const QPointF& s : specks)
            p.drawEllipse(s, 0.7, 0.7);
        for (const bool lit : {false, true}) {
            p.setPen(QPen(lit ? withAlpha(QColor(176, 196, 110), 200) : withAlpha(QColor(84, 116, 50), 210), 0.8,
                          Qt::SolidLine, Qt::RoundCap));
            for (const Blade& b : blades)
                if (b.lit == lit)
                    p.drawLine(b.from, b.to);
        }
    });
    return tile;
}

// Blue water, deeper and shallower in broad patches, with gentle ripples lit on their crests.
QImage water()
{
    Rng rng = Rng::fromName("pattern water");
    QImage tile = tileOf(col::water());
    modulate(tile, TileNoise(kSide, 2, 4, rng), 0.09);
    QPainter p(&tile);
    p.setRenderHint(QPainter::Antialiasing);
    std::vector<QPainterPath> ripples;
    constexpr int kRows = 8;
    constexpr int kPerRow = 5;
    for (int row = 0; row < kRows; ++row)
        for (int k = 0; k < kPerRow; ++k) {
            const QPointF c((k + 0.5 + (row % 2) * 0.5) * kSide / kPerRow + rng.range(-6, 6),
                            (row + 0.5) * kSide / kRows + rng.range(-4, 4));
            const double half = rng.range(4.5, 9.0);
            const double rise = rng.range(1.2, 2.4);
            QPainterPath crest;
            crest.moveTo(c + QPointF(-half, 0));
            crest.quadTo(c + QPointF(-half / 2, -rise), c);
            crest.quadTo(c + QPointF(half / 2, rise * 0.6), c + QPointF(half, -rise * 0.3));
            ripples.push_back(crest);
        }
    wrapped(p, kSide, [&] {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(withAlpha(QColor(44, 84, 124), 120), 1.0, Qt::SolidLine, Qt::RoundCap));
        for (const QPainterPath& r : ripples)
            p.drawPath(r.translated(0.4, 1.3));
        p.setPen(QPen(withAlpha(QColor(150, 188, 216), 170), 0.9, Qt::SolidLine, Qt::RoundCap));
        for (const QPainterPath& r : ripples)
            p.drawPath(r);
    });
    return tile;
}

// Tree crowns seen from above, close together, each casting its shadow to the lower right on
// the dark floor and on its neighbours.
QImage woods()
{
    Rng rng = Rng::fromName("pattern woods");
    QImage tile = tileOf(QColor(40, 62, 36));
    modulate(tile, TileNoise(kSide, 8, 3, rng), 0.15);
    QPainter p(&tile);
    p.setRenderHint(QPainter::Antialiasing);
    struct Crown {
        QPointF centre;
        double radius;
        QColor leaf;
        QPainterPath outline;
        std::vector<std::pair<QPointF, double>> clumps;
    };
    std::vector<Crown> crowns;
    const QColor leaves[] = {col::leaf(), col::darkLeaf(), col::lightLeaf(), col::needle()};
    constexpr int kRows = 6;
    constexpr int kPerRow = 6;
    for (int row = 0; row < kRows; ++row)
        for (int k = 0; k < kPerRow; ++k) {
            Crown crown;
            crown.centre = QPointF((k + 0.5 + (row % 2) * 0.5) * kSide / kPerRow + rng.range(-5, 5),
                                   (row + 0.5) * kSide / kRows + rng.range(-5, 5));
            crown.radius = rng.range(9.5, 14.5);
            crown.leaf = shade(leaves[rng.below(rng.chance(0.85) ? 3 : 4)], rng.range(0.92, 1.06));
            QPainterPath outline;
            outline.setFillRule(Qt::WindingFill);
            outline.addEllipse(crown.centre, crown.radius * 0.72, crown.radius * 0.72);
            const int lobes = 7;
            const double turn = rng.uniform() * kTau;
            for (int i = 0; i < lobes; ++i) {
                const double a = turn + kTau * i / lobes + rng.range(-0.2, 0.2);
                const double r = crown.radius * rng.range(0.34, 0.44);
                outline.addEllipse(crown.centre + QPointF(std::cos(a), std::sin(a)) * (crown.radius - r), r, r);
            }
            crown.outline = outline.simplified();
            for (int i = 0; i < int(crown.radius * crown.radius * 0.5); ++i) {
                const double a = rng.uniform() * kTau;
                const double d = std::sqrt(rng.uniform()) * crown.radius * 0.9;
                crown.clumps.emplace_back(crown.centre + QPointF(std::cos(a), std::sin(a)) * d, rng.range(0.9, 1.8));
            }
            crowns.push_back(std::move(crown));
        }
    // The crowns further down stand over those above them, as their shadows fall that way.
    std::stable_sort(crowns.begin(), crowns.end(),
                     [](const Crown& a, const Crown& b) { return a.centre.y() < b.centre.y(); });
    for (const Crown& crown : crowns) {
        const QPointF c = crown.centre;
        QRadialGradient glow(c, crown.radius * 1.1, c + QPointF(-0.45, -0.55) * crown.radius);
        glow.setColorAt(0, shade(crown.leaf, 1.25));
        glow.setColorAt(0.55, crown.leaf);
        glow.setColorAt(1, shade(crown.leaf, 0.66));
        wrapped(p, kSide, [&] {
            p.fillPath(crown.outline.translated(3.5, 4.0), withAlpha(QColor(12, 22, 10), 120));
            p.fillPath(crown.outline, glow);
            p.save();
            p.setClipPath(crown.outline, Qt::IntersectClip);
            p.setPen(Qt::NoPen);
            for (const auto& [at, r] : crown.clumps) {
                const double lit = lightOn(at - c) - 1.0;
                const double out = std::hypot(at.x() - c.x(), at.y() - c.y()) / crown.radius;
                p.setBrush(shade(crown.leaf, 0.8));
                p.drawEllipse(at + QPointF(0.5, 0.6), r, r);
                p.setBrush(shade(crown.leaf, 1.0 + lit * 1.6 * out + 0.08));
                p.drawEllipse(at, r * 0.8, r * 0.8);
            }
            p.restore();
            p.setBrush(Qt::NoBrush);
            p.setPen(QPen(shade(crown.leaf, 0.5), 0.8));
            p.drawPath(crown.outline);
        });
    }
    return tile;
}

// Warm paper, unevenly toned, with faint fibres lying every way in it.
QImage parchment()
{
    Rng rng = Rng::fromName("pattern parchment");
    QImage tile = tileOf(QColor(232, 218, 184));
    modulate(tile, TileNoise(kSide, 4, 5, rng), 0.045);
    QPainter p(&tile);
    p.setRenderHint(QPainter::Antialiasing);
    struct Fibre {
        QPainterPath line;
        bool dark;
        double width;
    };
    std::vector<Fibre> fibres;
    for (int k = 0; k < 110; ++k) {
        const QPointF from(rng.uniform() * kSide, rng.uniform() * kSide);
        const double a = rng.uniform() * kTau;
        const double length = rng.range(4, 14);
        const QPointF to = from + QPointF(std::cos(a), std::sin(a)) * length;
        const QPointF bend = (from + to) / 2 + QPointF(-std::sin(a), std::cos(a)) * rng.range(-2.5, 2.5);
        QPainterPath line;
        line.moveTo(from);
        line.quadTo(bend, to);
        fibres.push_back({line, rng.chance(0.6), rng.range(0.4, 0.8)});
    }
    std::vector<QPointF> specks;
    for (int k = 0; k < 40; ++k)
        specks.emplace_back(rng.uniform() * kSide, rng.uniform() * kSide);
    wrapped(p, kSide, [&] {
        p.setBrush(Qt::NoBrush);
        for (const Fibre& f : fibres) {
            p.setPen(QPen(f.dark ? QColor(170, 148, 108, 60) : QColor(252, 244, 222, 110), f.width, Qt::SolidLine,
                          Qt::RoundCap));
            p.drawPath(f.line);
        }
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(150, 126, 88, 70));
        for (const QPointF& s : specks)
            p.drawEllipse(s, 0.5, 0.5);
    });
    return tile;
}

} // namespace

std::vector<std::pair<QString, QImage>> patternTiles()
{
    return {{"fields", fields()}, {"cobbles", cobbles()}, {"grass", grass()},
            {"water", water()},   {"woods", woods()},     {"parchment", parchment()}};
}

bool writePatterns(const QDir& folder, QString* error)
{
    if (!folder.exists() && !QDir().mkpath(folder.path())) {
        *error = "cannot create " + folder.path();
        return false;
    }
    for (const auto& [name, tile] : patternTiles()) {
        const QString file = folder.filePath(name + ".png");
        if (!tile.save(file, "PNG")) {
            *error = "cannot write " + file;
            return false;
        }
    }
    return true;
}

} // namespace burgolan::artgen
