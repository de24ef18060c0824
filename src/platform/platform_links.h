#pragma once
// A second name for a file's contents as they are now, which stays what it is when the first
// name is saved over (a save writes a new file and renames it over the old) or removed.
#include <QString>

namespace burgolan {

// Makes `to` a hard link to `from`: POSIX link where the system has it, which is all it tries
// (as before: without the link, the file is looked for under its own name); elsewhere the
// standard library's hard link, or a copy where the file system has none (FAT, some shares).
// False when nothing was made; `to` must not exist yet.
bool keepSameContents(const QString& from, const QString& to);

} // namespace burgolan
