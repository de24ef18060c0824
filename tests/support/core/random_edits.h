#pragma once
// Random edits of a town through its document, as the tools make them: buildings (some turned
// from a bitmap, some at another scale), strokes of several drags, labels with halos, grids,
// paths (points moved, put in and taken out), labels set along paths and turned, streets lined
// with houses, paint erased from strokes and paths, moves, deletes, turns and restylings,
// reorders, layers added, hidden, locked, made see-through, moved and taken out, items moved
// between them, undo and redo. The same seed gives the same edits on the same town.
#include "town/drawing_style.h"
#include "town/town_document.h"

#include <QRandomGenerator>

namespace burgolan::testing {

// A building bitmap as read from a list: opaque, magenta where the town shows through, and
// lopsided so that every turn and mirror shows.
QImage magentaBitmap(int width, int height);

class RandomEdits {
public:
    enum class Kind { Edit, Undo, Redo, Nothing };

    RandomEdits(TownDocument& document, quint32 seed);

    // Picks the next action (an undo or redo only where there is one to make), then performs it
    // and names it.
    Kind next();
    QString perform();

private:
    QPoint somewhere(int margin = 30);
    QColor colour();
    BuildingTurn someTurn();
    QString edit();
    QString change(const std::vector<ItemId>& ids);
    QString layerEdit();
    QString path();
    QString lineAStreet();
    bool labelAlongAPath(const TextStyle& style);
    PathStyle pathStyle();
    PathItem changedPath(PathItem path);

    TownDocument& document_;
    QRandomGenerator random_;
    // Draws of the scaled stamps and the lining, apart from random_, so that a seed's other edits
    // stay the ones it gave before these were added, until a lining takes a path's place.
    QRandomGenerator more_;
    int pick_ = 0;
    Kind kind_ = Kind::Nothing;
    QImage pictures_[2];
    QImage bitmap_;
};

} // namespace burgolan::testing
