#pragma once
// The tool bar's pictures, one per tool, drawn on a 24-unit grid and scaled to the size asked
// for (24 for the bar, 48 for high-DPI screens).
#include <QImage>
#include <QString>

#include <vector>

namespace burgolan::artgen {

struct ToolIcon {
    QString name;  // the file is tool_<name>.png (tool_<name>@2x.png at 48 pixels)
    QImage (*draw)(int size);
};

// Building mode's house, drawing mode's brush, the eraser, select's arrow, the path tool's
// curve with points, Text Label's "T" and Text Along Path's "T" on a curve.
std::vector<ToolIcon> toolIcons();

} // namespace burgolan::artgen
