#pragma once
// The town the PNG benchmarks save and open, drawn as a user draws one: a paper ground with a
// light grain over every pixel, rivers and paths of round dabs, villages of the bundled building
// pictures, and street names. The same town on every run.
#include "core/files/bmp/town_image.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace burgolan::bench {

// The bundled buildings with pure magenta made transparent, as the building tool stamps them.
inline std::vector<QImage> bundledBuildings()
{
    std::vector<QImage> buildings;
    const QDir folder(QStringLiteral(BURGOLAN_SOURCE_DIR "/data/townfile/Color"));
    for (const QString& name : folder.entryList({QStringLiteral("*.bmp")}, QDir::Files, QDir::Name)) {
        QImage picture(folder.filePath(name));
        if (picture.isNull())
            continue;
        picture = picture.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < picture.height(); ++y) {
            auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
            for (int x = 0; x < picture.width(); ++x)
                if ((row[x] & 0xffffff) == 0xff00ff)
                    row[x] = 0;
        }
        buildings.push_back(picture);
    }
    return buildings;
}

// A meandering line of round dabs across the town, rough-edged like a drag with Rough Edges.
inline void paintStream(QPainter& painter, QRandomGenerator& random, int side, QColor colour, double width)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    QPointF at(random.bounded(side), 0);
    double heading = M_PI / 2 + (random.generateDouble() - 0.5);
    while (at.x() > -width && at.x() < side + width && at.y() < side + width) {
        const double r = width / 2 * (0.85 + 0.3 * random.generateDouble());
        painter.drawEllipse(at, r, r);
        heading += (random.generateDouble() - 0.5) * 0.15;
        heading = std::clamp(heading, 0.3, M_PI - 0.3);
        at += QPointF(std::cos(heading), std::sin(heading)) * width / 6;
    }
}

// Every pixel a shade lighter or darker (up to 2 of 255 per channel), as paper and a soft
// brush leave a drawn map: equal bytes rarely run long, as they do on a flat white ground.
inline void addGrain(QImage& town)
{
    std::uint32_t state = 2463534242u;
    for (int y = 0; y < town.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(town.scanLine(y));
        for (int x = 0; x < town.width(); ++x) {
            state ^= state << 13;
            state ^= state >> 17;
            state ^= state << 5;
            const int grain = int(state % 5) - 2;
            auto shade = [grain](int channel) { return std::clamp(channel + grain, 0, 255); };
            row[x] = qRgb(shade(qRed(row[x])), shade(qGreen(row[x])), shade(qBlue(row[x])));
        }
    }
}

inline QImage texturedTown(int side)
{
    QImage made = *createTownImage(side, side, qRgb(240, 232, 212));
    QRandomGenerator random(2024);
    {
        QPainter painter(&made);
        for (int i = 0; i < 4; ++i)
            paintStream(painter, random, side, QColor(111, 168, 214), 90 + random.bounded(80));
        for (int i = 0; i < 14; ++i)
            paintStream(painter, random, side, QColor(125, 100, 60), 18 + random.bounded(10));
        const std::vector<QImage> buildings = bundledBuildings();
        painter.setFont(QFont(QStringLiteral("DejaVu Sans"), 14));
        for (int village = 0; village < 60; ++village) {
            const QPointF centre(random.bounded(side), random.bounded(side));
            for (int b = 0; b < 300 && !buildings.empty(); ++b) {
                const double angle = random.generateDouble() * 2 * M_PI;
                const double distance = 450 * std::sqrt(random.generateDouble());
                const QPointF at = centre + QPointF(std::cos(angle), std::sin(angle)) * distance;
                painter.drawImage(at, buildings[random.bounded(int(buildings.size()))]);
            }
            painter.setPen(QColor(120, 90, 60));
            painter.drawText(centre + QPointF(0, 480), QStringLiteral("Village %1").arg(village + 1));
        }
    }
    addGrain(made);
    return made;
}

} // namespace burgolan::bench
