#include "tools/fill_ground_command.h"

#include "platform/platform.h"
#include "platform/wait_pointer.h"
#include "tools/path_presets.h"
#include "town/ground_fill.h"
#include "town/items/path_patterns.h"

#include <QCoreApplication>

namespace burgolan {

namespace {

QString text(const char* source)
{
    return QCoreApplication::translate("FillGround", source);
}

// The ground a colour fill starts from: meadow green.
const QColor kGroundColour(132, 170, 96);

} // namespace

void fillGroundCommand(TownDocument& document, CommonDialog& dialog, QWidget* parent)
{
    QStringList entries{text(QT_TRANSLATE_NOOP("FillGround", "A colour..."))};
    for (const QString& name : pathPatternNames())
        entries << pathPatternCaption(name);
    int chosen = 0;
    if (!platform().chooseFromList(parent, text(QT_TRANSLATE_NOOP("FillGround", "Fill Ground")),
                                   text(QT_TRANSLATE_NOOP("FillGround", "Cover the whole town with:")), entries,
                                   chosen)
        || chosen < 0 || chosen >= entries.size())
        return;
    QColor colour = kGroundColour;
    QString pattern;
    if (chosen == 0) {
        dialog.CancelError = true;
        dialog.Color = kGroundColour;
        if (!platform().showColor(parent, dialog))
            return;
        colour = dialog.Color;
    } else {
        pattern = pathPatternNames()[chosen - 1];
    }
    if (const auto refused = groundLayerRefusal(document)) {
        platform().warning(parent, *refused, text(QT_TRANSLATE_NOOP("FillGround", "Fill Ground")));
        return;
    }
    // Filling the largest towns takes seconds.
    const WaitPointer wait;
    fillGround(document, colour, pattern);
}

} // namespace burgolan
