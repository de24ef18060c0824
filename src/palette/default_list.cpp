#include "palette/default_list.h"

#include <QDir>
#include <QFileInfo>

namespace burgolan {

namespace {

ListPlace placeIn(const QString& root)
{
    const QString folder = QDir::cleanPath(root + QStringLiteral("/townfile/Color")) + QLatin1Char('/');
    return {folder, folder + QStringLiteral("ColorList.txt")};
}

} // namespace

ListPlace defaultListPlace(const QString& currentFolder, const QString& programFolder)
{
    const ListPlace current = placeIn(currentFolder);
    if (QFileInfo::exists(current.file))
        return current;
    const ListPlace installed = placeIn(programFolder + QStringLiteral("/../share/burgolan"));
    return QFileInfo::exists(installed.file) ? installed : current;
}

} // namespace burgolan
