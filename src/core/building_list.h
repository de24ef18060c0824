#pragma once
// The building list format: one building per line in fixed columns. Characters 1 to 34
// are the display name, kept as they stand; from character 35 on is the bitmap's file
// name with surrounding spaces removed.
#include <QByteArray>
#include <QString>

namespace burgolan {

inline constexpr int kNameColumns = 34;

struct BuildingLine {
    QString name;
    QString fileName;
};

BuildingLine parseBuildingLine(const QString& line);

// One line of the list file without its line end (CR LF, or a lone LF), decoded as UTF-8, or
// as Latin-1 when it is not valid UTF-8.
QString decodeListLine(QByteArray raw);

// The bitmap's path: the list folder, a separator, then the file name.
QString bitmapPath(const QString& listFolder, const QString& fileName);

} // namespace burgolan
