#include "core/building_list.h"

namespace burgolan {

namespace {

// Removes spaces only; tabs and other blanks stay part of the name.
QString trimSpaces(const QString& text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first) == QLatin1Char(' '))
        ++first;
    while (last > first && text.at(last - 1) == QLatin1Char(' '))
        --last;
    return text.mid(first, last - first);
}

} // namespace

BuildingLine parseBuildingLine(const QString& line)
{
    return {line.left(kNameColumns), trimSpaces(line.mid(kNameColumns))};
}

QString decodeListLine(QByteArray raw)
{
    if (raw.endsWith('\n'))
        raw.chop(1);
    if (raw.endsWith('\r'))
        raw.chop(1);
    return QString::fromLocal8Bit(raw);
}

QString bitmapPath(const QString& listFolder, const QString& fileName)
{
    return listFolder + QLatin1Char('/') + fileName;
}

} // namespace burgolan
