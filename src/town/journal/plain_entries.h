#pragma once
// What the recovery folder's entries are, looked at without following a symbolic link: only a
// plain folder is ever locked, read or emptied, and only a regular file is read, so that a link
// cannot lead the program into another folder and a pipe or device cannot hold it up.
#include "platform/platform_plain_file.h"

#include <QString>

namespace burgolan::journal {

// `path` itself is a folder, not a link to one.
bool isPlainFolder(const QString& path);
// `path` itself is a regular file, not a link, pipe or device.
bool isPlainFile(const QString& path);
// Something is there, even a link that leads nowhere.
bool entryExists(const QString& path);

// readPlainFile (platform/platform_plain_file.h) reads a regular file whole, never through a link.

} // namespace burgolan::journal
