#include "app/file_drops.h"

#include <QFileInfo>
#include <QImageReader>
#include <QMimeData>
#include <QUrl>

namespace burgolan {

namespace {

bool opensAsPicture(const QFileInfo& file)
{
    const QByteArray suffix = file.suffix().toLower().toLatin1();
    return !suffix.isEmpty() && QImageReader::supportedImageFormats().contains(suffix);
}

} // namespace

FileDrop fileDrop(const QMimeData& data, bool overPalette)
{
    const QList<QUrl> urls = data.urls();
    if (urls.size() != 1 || !urls.first().isLocalFile())
        return {};
    const QFileInfo file(urls.first().toLocalFile());
    if (!file.isFile())
        return {};
    if (overPalette && file.suffix().compare(QStringLiteral("txt"), Qt::CaseInsensitive) == 0)
        return {FileDrop::Kind::BuildingList, file.absoluteFilePath()};
    if (opensAsPicture(file))
        return {FileDrop::Kind::Town, file.absoluteFilePath()};
    return {};
}

} // namespace burgolan
