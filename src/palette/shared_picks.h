#pragma once
// The pictures of the last pick of each building file. Every pick reads its file again (it may
// have changed); one that reads the same as the last time takes that pick's bitmap and keyed
// copy instead of a new copy of its own, so that every building stamped from one file shares one
// picture however often it is picked (a scatter picks for every building it places).
#include "core/image_list.h"

#include <QHash>
#include <QImage>
#include <QString>

namespace burgolan {

class SharedPicks {
public:
    // Makes `keyed` the keyed copy of `bitmap`, just read from `path`: the last pick's of the
    // same file when it read the same pixels then (`bitmap` then shares its pixels too), or a new
    // one, remembered for the next pick. False when there is no memory for a new copy.
    bool share(const QString& path, QImage& bitmap, ImageList& keyed);
    // Forgets every pick (another list loads).
    void clear() { picks_.clear(); }

private:
    struct Pick {
        QImage bitmap;
        ImageList keyed;
    };
    QHash<QString, Pick> picks_;
};

} // namespace burgolan
