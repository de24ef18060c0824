#pragma once
#include <QImage>
#include <QString>

#include <optional>

namespace burgolan {

// Reads a building bitmap (any picture format Qt reads); empty when it cannot be read.
std::optional<QImage> readBitmap(const QString& path);

} // namespace burgolan
