#include "town/files/file_to_read.h"

#include <QFileInfo>

#include <cstring>

namespace burgolan {

std::optional<QString> openForReading(QFile& file)
{
    if (!QFileInfo(file.fileName()).isFile())
        return QStringLiteral("The file is not a regular file.");
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return QStringLiteral("The file cannot be opened: %1").arg(file.errorString());
    return std::nullopt;
}

bool isZipArchive(QFile& file)
{
    char signature[4] = {};
    return file.peek(signature, 4) == 4 && std::memcmp(signature, "PK\x03\x04", 4) == 0;
}

} // namespace burgolan
