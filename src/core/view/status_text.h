#pragma once
// The texts of the status bar under the town view.
#include <QPoint>
#include <QSize>
#include <QString>

namespace burgolan {

// "x, y" of the town pixel under the pointer.
QString pointerText(QPoint pixel);
// The zoom as a percentage: whole where it is whole ("100%", "1600%"), else to a tenth ("33.3%").
QString zoomText(double zoom);
// "width x height" of the town, in pixels.
QString townSizeText(QSize size);

} // namespace burgolan
