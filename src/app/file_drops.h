#pragma once
// Files dropped on the main window: one picture opens as the town, one building list dropped on
// the palette loads into it; anything else is refused.
#include <QString>

class QMimeData;

namespace burgolan {

struct FileDrop {
    enum class Kind { Refused, Town, BuildingList };
    Kind kind = Kind::Refused;
    QString path;
};

// What dropping `data` would do, over the palette or elsewhere on the window.
FileDrop fileDrop(const QMimeData& data, bool overPalette);

} // namespace burgolan
