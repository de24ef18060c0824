#include "town/ground_fill.h"

#include "town/items/path_patterns.h"
#include "town/town_document.h"

namespace burgolan {

PathItem groundPath(QSize town, const QColor& colour, const QString& pattern)
{
    PathItem ground;
    const double w = town.width(), h = town.height();
    ground.points = {QPointF(0, 0), QPointF(w, 0), QPointF(w, h), QPointF(0, h)};
    ground.smoothness = 0;
    ground.closed = true;
    ground.style.edgeWidth = 0;
    ground.style.fillColour = colour;
    ground.style.colour = colour;
    const bool patterned = pathPatternNames().contains(pattern);
    ground.style.fill = patterned ? PathFill::Pattern : PathFill::Colour;
    if (patterned)
        ground.style.pattern = pattern;
    return reshaped(std::move(ground));
}

std::optional<QString> groundLayerRefusal(const TownDocument& document)
{
    const LayerLook look = document.items().layers().front().look;
    if (look.locked)
        return QStringLiteral("The layer \"%1\" is locked: nothing is drawn on it.").arg(look.name);
    if (!look.visible)
        return QStringLiteral("The layer \"%1\" is hidden: nothing is drawn on it.").arg(look.name);
    return std::nullopt;
}

bool fillGround(TownDocument& document, const QColor& colour, const QString& pattern)
{
    if (groundLayerRefusal(document))
        return false;
    const LayerId bottom = document.items().layers().front().id;
    return document.apply(AddItem{0, TownItem(groundPath(document.size(), colour, pattern)), OrderPlace::bottom(), bottom},
                          QStringLiteral("Fill Ground"));
}

} // namespace burgolan
