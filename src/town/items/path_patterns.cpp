#include "town/items/path_patterns.h"

#include <QHash>
#include <QMutex>

// The patterns are compiled into the library (resources/patterns); a static library's resources
// are registered by hand.
static void registerPatterns()
{
    Q_INIT_RESOURCE(burgolan_patterns);
}

namespace burgolan {

const QStringList& pathPatternNames()
{
    static const QStringList names{QStringLiteral("fields"), QStringLiteral("cobbles"), QStringLiteral("grass"),
                                   QStringLiteral("water"),  QStringLiteral("woods"),   QStringLiteral("parchment")};
    return names;
}

const QImage& pathPattern(const QString& name)
{
    static const QHash<QString, QImage> tiles = [] {
        registerPatterns();
        QHash<QString, QImage> read;
        for (const QString& pattern : pathPatternNames())
            read.insert(pattern, QImage(QStringLiteral(":/patterns/%1.png").arg(pattern)).convertToFormat(QImage::Format_RGB32));
        return read;
    }();
    static const QImage none;
    const auto found = tiles.find(name);
    return found == tiles.end() ? none : *found;
}

} // namespace burgolan
