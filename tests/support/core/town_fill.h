#pragma once
// Changes town pixels the way the program does, through an item: an opaque building of a
// rectangle's size changes exactly the pixels of the rectangle inside the town, and undo takes
// it out again.
#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>

namespace burgolan {
class TownDocument;
}

namespace burgolan::test {

// Places `picture` with its top left corner at `topLeft`. Outside an open step it is a step of
// its own called `name`. False when the document could not add it.
bool placePicture(TownDocument& document, const QImage& picture, QPoint topLeft, const QString& name = {});

// Covers `area` with `colour` (opaque), as a building of the area's size.
bool fillArea(TownDocument& document, const QRect& area, const QColor& colour, const QString& name = {});

} // namespace burgolan::test
