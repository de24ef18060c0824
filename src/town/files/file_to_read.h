#pragma once
// Opening a file that a town or a picture is read from, and telling a Burgolan town by its bytes.
#include <QFile>
#include <QString>

#include <optional>

namespace burgolan {

// Opens `file` for a read; the reason it cannot be read, or nullopt once it is open. Only
// regular files open: a pipe or device named like a picture would block or never end.
std::optional<QString> openForReading(QFile& file);

// Whether the open `file` is a zip archive, as Burgolan's own towns are whatever their name says.
bool isZipArchive(QFile& file);

} // namespace burgolan
