#pragma once
// A second name for a file's contents as they are now, which stays what it is when the first
// name is saved over (a save writes a new file and renames it over the old) or removed.
#include <QString>

namespace burgolan {

// Makes `to` a hard link to `from` (POSIX link; elsewhere the standard library's hard link),
// or, where the file system has no hard links, a copy of it. False when neither could be made;
// `to` must not exist yet.
bool keepSameContents(const QString& from, const QString& to);

} // namespace burgolan
