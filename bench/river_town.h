#pragma once
// The towns the path and label benchmarks work on: a river of 1,000 points, 300 pixels wide with
// banks, winding down a 20000 x 20000 town holding 100,000 scattered buildings, and a path of 10
// points in the same style across an 800 x 600 town holding 7.
#include "bench_buildings.h"

#include "core/files/bmp/town_image.h"
#include "town/items/path_item.h"
#include "town/town_document.h"
#include "town/town_painter.h"

#include <QRandomGenerator>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace burgolan::bench {

inline constexpr QRgb kGround = 0xFFF0E8D4;
inline constexpr int kScatter = 100; // buildings a scatter drag places, one step each

struct TownPlan {
    int width;
    int height;
    int buildings;
    int pathPoints;
};

inline constexpr TownPlan kBig{20000, 20000, 100000, 1000};
inline constexpr TownPlan kSmall{800, 600, 7, 10};

inline PathStyle riverStyle()
{
    PathStyle style;
    style.width = 300;
    style.colour = QColor(111, 168, 214);
    style.edgeWidth = 20; // the banks
    style.edgeColour = QColor(104, 92, 64);
    return style;
}

// A river across the town along its longer side, swinging to and fro about its middle, each
// point a few pixels off the smooth line as a hand puts them.
inline std::vector<QPointF> winding(const TownPlan& plan)
{
    std::vector<QPointF> points;
    const bool down = plan.height >= plan.width;
    const double length = down ? plan.height : plan.width;
    const double across = down ? plan.width : plan.height;
    for (int k = 0; k < plan.pathPoints; ++k) {
        const double along = length * (0.02 + 0.96 * k / (plan.pathPoints - 1));
        const double side = across * (0.5 + 0.15 * std::sin(along / length * 6 * M_PI)) + 3 * std::sin(k * 1.7);
        points.emplace_back(down ? side : along, down ? along : side);
    }
    return points;
}

struct RiverTown {
    std::unique_ptr<TownDocument> document = std::make_unique<TownDocument>();
    ItemId path = 0;
};

// A new town of one colour as New Town makes it, its buildings scattered in drags of 100 as the
// building tool scatters them, then the path drawn over them.
inline std::unique_ptr<RiverTown> makeTown(const TownPlan& plan)
{
    auto town = std::make_unique<RiverTown>();
    TownDocument& document = *town->document;
    std::optional<QImage> picture = createTownImage(plan.width, plan.height, kGround);
    if (!picture) {
        std::fprintf(stderr, "no memory for a %d x %d town\n", plan.width, plan.height);
        std::exit(1);
    }
    document.replaceTown(std::move(*picture), {}, kGround);
    QRandomGenerator random(1871);
    const std::vector<QImage>& pictures = buildingPictures();
    for (int k = 0; k < plan.buildings; ++k) {
        if (k % kScatter == 0)
            document.beginEdit(QStringLiteral("Scatter"));
        const QImage& building = pictures[random.bounded(int(pictures.size()))];
        const QPoint at(random.bounded(plan.width - building.width()), random.bounded(plan.height - building.height()));
        stampPicture(document, at, building);
        if (k % kScatter == kScatter - 1 || k == plan.buildings - 1)
            document.endEdit();
    }
    PathItem path;
    path.points = winding(plan);
    path.style = riverStyle();
    town->path = document.addItem(reshaped(std::move(path)), QStringLiteral("Path"));
    if (town->path == 0 || document.items().count() != std::size_t(plan.buildings + 1)) {
        std::fprintf(stderr, "the %d x %d town did not come out as planned\n", plan.width, plan.height);
        std::exit(1);
    }
    return town;
}

} // namespace burgolan::bench
