#include "files/town_file_filters.h"

#include "core/files/town_format.h"

#include <QStringList>

namespace burgolan {
namespace {

QString patterns(const QStringList& suffixes)
{
    QStringList each;
    for (const QString& suffix : suffixes)
        each << QStringLiteral("*.") + suffix;
    return each.join(QLatin1Char(';'));
}

QString entry(const QString& title, const QStringList& suffixes)
{
    const QString list = patterns(suffixes);
    return title + QStringLiteral(" (") + list + QStringLiteral(")|") + list;
}

QString picturesFilter(const QStringList& suffixes)
{
    return QStringLiteral("All pictures|") + patterns(suffixes) + QLatin1Char('|')
        + entry(QStringLiteral("Bitmap files"), {QStringLiteral("bmp")});
}

} // namespace

QString openTownFilter()
{
    return picturesFilter(readableSuffixes());
}

QString placePictureFilter()
{
    QStringList suffixes = readableSuffixes();
    suffixes.removeAll(QStringLiteral("ora"));
    return picturesFilter(suffixes);
}

QString saveTownFilter()
{
    QStringList entries;
    for (const WritableFormat& format : writableFormats())
        entries << entry(format.title, format.suffixes);
    return entries.join(QLatin1Char('|'));
}

int saveTownFilterIndex(const QString& path)
{
    const std::optional<TownFormat> wanted = writableFormatFor(path);
    const std::vector<WritableFormat> formats = writableFormats();
    for (std::size_t i = 0; i < formats.size(); ++i) {
        if (wanted == formats[i].format)
            return int(i) + 1;
    }
    return 1;
}

QString saveTownSuffix(int filterIndex)
{
    const std::vector<WritableFormat> formats = writableFormats();
    if (filterIndex < 1 || filterIndex > int(formats.size()))
        return formats.front().suffixes.front();
    return formats[std::size_t(filterIndex - 1)].suffixes.front();
}

} // namespace burgolan
