#include "support/core/town_fill.h"

#include "town/town_document.h"

namespace burgolan::test {

bool placePicture(TownDocument& document, const QImage& picture, QPoint topLeft, const QString& name)
{
    return document.addItem(BuildingItem{picture, topLeft}, name);
}

bool fillArea(TownDocument& document, const QRect& area, const QColor& colour, const QString& name)
{
    QImage picture(area.size(), QImage::Format_ARGB32_Premultiplied);
    if (picture.isNull())
        return false;
    picture.fill(colour.rgb()); // opaque whatever the colour's alpha: it replaces what is under it
    return placePicture(document, picture, area.topLeft(), name);
}

} // namespace burgolan::test
