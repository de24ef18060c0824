#pragma once
// Fill Ground: a closed area over the whole town, filled with a colour or one of the patterns,
// laid under every item of the bottom layer, so that it lies under everything else drawn.
#include "town/items/path_item.h"

#include <QColor>
#include <QSize>
#include <QString>

#include <optional>

namespace burgolan {

class TownDocument;

// The area with its corners at the town's corners, straight sides and no outline, filled with
// `colour`, or with `pattern` when that is one of pathPatternNames().
PathItem groundPath(QSize town, const QColor& colour, const QString& pattern = {});

// Puts groundPath() at the bottom of the bottom layer as one step "Fill Ground". False, changing
// nothing, when that layer is hidden or locked (see TownDocument::addItem).
bool fillGround(TownDocument& document, const QColor& colour, const QString& pattern = {});
// Why the bottom layer takes no drawing (it is hidden or locked), as addItem() says it; none
// when it takes it.
std::optional<QString> groundLayerRefusal(const TownDocument& document);

} // namespace burgolan
