#include "town/label_along_path.h"

#include "town/items/following_labels.h"
#include "town/items/label_lettering.h"
#include "town/town_painter.h"

#include <algorithm>

namespace burgolan {

std::optional<LabelItem> labelAlongPath(QSize town, ItemId pathId, const PathItem& path, QPointF near,
                                        const QString& text, CurveSide side, double distance,
                                        const TextStyle& style, const QColor& ink)
{
    if (path.points.size() < 2 || text.isEmpty())
        return std::nullopt;
    const double centre = labelCurveLine(curveOf(path, 0, CurveSide::Centre, 0)).nearestAlong(near);
    LabelItem label;
    label.text = text;
    label.font = style.Font;
    label.ink = ink;
    label.haloWidth = style.HaloWidth;
    label.haloColor = style.HaloColor;
    label.topLeft = near;
    label.curve = curveOf(path, centre, side, std::clamp(distance, 0.0, double(kMaxLabelDistance)));
    label.follows = pathId;
    return letteredAgain(town, label);
}

} // namespace burgolan
