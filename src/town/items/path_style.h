#pragma once
// How a path is drawn. An open path, or a closed one without a fill, is a band along the curve:
// `width` of `colour`, with an edge of `edgeWidth` of `edgeColour` on both sides (a road's
// kerbs, a river's banks), solid or in dashes, with round or square ends. A closed path with a
// fill is an area: its inside filled with a colour or a tiled pattern, and its outline drawn
// `edgeWidth` wide in `edgeColour` when that is more than 0.
#include <QColor>
#include <QString>

namespace burgolan {

enum class PathEnds { Round, Square };
enum class PathFill { None, Colour, Pattern };

inline constexpr double kMaxPathWidth = 2000;
inline constexpr double kMaxPathEdgeWidth = 500;
// A dash or a gap: a dash and its gap together are never shorter than 2 pixels, which bounds the
// pieces a dashed path is drawn in.
inline constexpr double kMaxPathDash = 2000;
inline constexpr double kMinPathDashPeriod = 2;

struct PathStyle {
    double width = 8;
    QColor colour = QColor(150, 120, 90);
    double edgeWidth = 0;
    QColor edgeColour = QColor(90, 70, 50);
    double dash = 0; // 0: solid
    double gap = 0;
    PathEnds ends = PathEnds::Round;
    bool blocksSight = false;
    PathFill fill = PathFill::None; // only a closed path is filled
    QColor fillColour = QColor(120, 160, 90);
    QString pattern; // one of pathPatternNames() when fill is Pattern

    bool dashed() const { return dash > 0 && gap > 0; }
    bool operator==(const PathStyle&) const = default;
};

} // namespace burgolan
