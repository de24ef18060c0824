#pragma once
// The bundled patterns an area can be filled with, tiled from the town's top left corner.
#include <QImage>
#include <QString>
#include <QStringList>

namespace burgolan {

// "fields", "cobbles", "grass", "water", "woods", "parchment".
const QStringList& pathPatternNames();
// The pattern's tile (Format_RGB32), or a null image for a name that is none of them.
const QImage& pathPattern(const QString& name);

} // namespace burgolan
