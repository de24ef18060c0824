#include "core/display_text.h"

namespace burgolan {

QString elidedPath(const QString& path)
{
    if (path.size() <= kMaxShownPath)
        return path;
    const QString ellipsis(QChar(0x2026));
    const qsizetype tail = (kMaxShownPath - 1) * 2 / 3; // the end names the file: keep more of it
    const qsizetype head = kMaxShownPath - 1 - tail;
    return path.left(head) + ellipsis + path.right(tail);
}

} // namespace burgolan
