#include "town/items/town_item.h"

namespace burgolan {

std::vector<QRect> itemAreas(const TownItem& item)
{
    return std::visit([](const auto& kind) { return kinds::areas(kind); }, item);
}

TownItem movedItem(const TownItem& item, QPoint delta)
{
    return std::visit([&](const auto& kind) -> TownItem { return kinds::moved(kind, delta); }, item);
}

bool itemContains(const TownItem& item, QPoint at)
{
    return std::visit([&](const auto& kind) { return kinds::contains(kind, at); }, item);
}

QRect itemFrame(const TownItem& item)
{
    return std::visit([](const auto& kind) { return kinds::frame(kind); }, item);
}

std::int64_t itemBytes(const TownItem& item)
{
    return std::int64_t(sizeof(TownItem)) + std::visit([](const auto& kind) { return kinds::ownBytes(kind); }, item);
}

std::int64_t heldItemBytes(const TownItem& item)
{
    return itemBytes(item) + std::visit([](const auto& kind) { return kinds::sharedBytes(kind); }, item);
}

void drawItem(QPainter& painter, const TownItem& item, const QRect& area, QImage* scratch)
{
    std::visit([&](const auto& kind) { kinds::draw(painter, kind, area, scratch); }, item);
}

bool drawingKeepsPainter(const TownItem& item)
{
    return std::visit([](const auto& kind) { return kinds::keepsPainter(kind); }, item);
}

bool drawsOnlyOpaque(const TownItem& item)
{
    return std::visit([](const auto& kind) { return kinds::drawsOnlyOpaque(kind); }, item);
}

QString itemKindName(const TownItem& item)
{
    return std::visit([](const auto& kind) { return kinds::kindName(kind); }, item);
}

} // namespace burgolan
