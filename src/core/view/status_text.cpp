#include "core/view/status_text.h"

#include <cmath>

namespace burgolan {

QString pointerText(QPoint pixel)
{
    return QStringLiteral("%1, %2").arg(pixel.x()).arg(pixel.y());
}

QString zoomText(double zoom)
{
    const double percent = zoom * 100;
    const double tenths = std::round(percent * 10) / 10;
    if (tenths == std::round(tenths))
        return QStringLiteral("%1%").arg(qint64(std::round(tenths)));
    return QStringLiteral("%1%").arg(tenths, 0, 'f', 1);
}

QString townSizeText(QSize size)
{
    return QStringLiteral("%1 x %2").arg(size.width()).arg(size.height());
}

} // namespace burgolan
