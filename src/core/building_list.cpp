#include "core/building_list.h"

#include <QStringDecoder>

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
    // Lists made with older editors are in an 8-bit encoding: a line that is not valid UTF-8 is
    // read as Latin-1, so accented names still find their bitmaps.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(raw);
    if (utf8.hasError())
        return QString::fromLatin1(raw);
    return text;
}

QString bitmapPath(const QString& listFolder, const QString& fileName)
{
    return listFolder + QLatin1Char('/') + fileName;
}

} // namespace burgolan
