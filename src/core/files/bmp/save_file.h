#pragma once

#include <QIODevice>
#include <QString>

#include <functional>

namespace burgolan {

// Fills a device with a file's bytes; false with the reason in *error (if given) on failure.
using FileFiller = std::function<bool(QIODevice& device, QString* error)>;

// Writes the file at path through QSaveFile, with the disk's writeback started every few
// megabytes along the way (WritebackDevice), so the final flush is short. The old file is
// replaced only when fill succeeded and the commit did too, so a failed, full-disk or
// interrupted save leaves it as it was. False on failure, with the reason in *error (if given).
bool saveFileAtomically(const QString& path, const FileFiller& fill, QString* error);

} // namespace burgolan
