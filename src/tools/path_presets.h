#pragma once
// The starting looks of the Path tool: a road, a river, a wall, a field... Each is a style and a
// smoothness the user may change (path_settings.h remembers the changes); the areas among them
// (Field, Pond, Woods, Square) are filled once their path is closed.
#include "town/items/path_style.h"

#include <QString>

#include <vector>

namespace burgolan {

// What a new path is drawn with.
struct PathLook {
    PathStyle style;
    int smoothness = 50;
    bool operator==(const PathLook&) const = default;
};

struct PathPreset {
    QString name; // also its key in the settings: never translated
    PathLook look;
};

// Road, Lane, Trail, River, Stream, Wall, Hedge, Field, Pond, Woods, Square, as the program
// ships them.
const std::vector<PathPreset>& defaultPathPresets();
// The shipped look of the preset `name`; the first preset's for a name that is none of them.
PathLook defaultPathLook(const QString& name);

// What the menus and windows call a preset ("Road") and a pattern ("Fields"), translated.
QString pathPresetCaption(const QString& name);
QString pathPatternCaption(const QString& name);

} // namespace burgolan
