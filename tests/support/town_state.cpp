#include "support/town_state.h"

#include "support/core/town_fill.h"
#include "town/town_document.h"

#include <QColor>

namespace burgolan::test {

void setTownChanged(TownDocument& document, bool changed)
{
    if (changed) {
        const QRgb same = document.image().pixel(0, 0);
        fillArea(document, QRect(0, 0, 1, 1), QColor(same), QStringLiteral("Stamp"));
    } else if (document.isChanged()) {
        document.markSaved(document.fileName());
    }
}

void setTownFile(TownDocument& document, const QString& path)
{
    const bool changed = document.isChanged();
    document.markSaved(path);
    setTownChanged(document, changed);
}

} // namespace burgolan::test
