/*
 * Translates a pipe-separated filter into Qt's form and completes file names, working on its
 * arguments alone.
 */
#include "platform/common_dialog.h"

#include <QFileInfo>
#include <QStringList>

namespace burgolan {

QString qtNameFilters(const QString& filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    // Parts pair up as description and pattern. The bound i + 1 drops a description left without a
    // pattern, so an empty filter, which splits into one empty part, gives an empty string.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        // Qt reads the patterns from the description's last parentheses, separated by spaces.
        QString description = parts[i];
        if (description.endsWith(QLatin1Char(')')) && description.contains(QLatin1Char('(')))
            description.truncate(description.lastIndexOf(QLatin1Char('(')));
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        filters << description.trimmed() + QStringLiteral(" (") + patterns + QLatin1Char(')');
    }
    return filters.join(QStringLiteral(";;"));
}

QString withDefaultExtension(const QString& fileName, const QString& defaultExt)
{
    if (fileName.isEmpty() || defaultExt.isEmpty())
        return fileName;
    // The suffix is whatever follows the last dot, so "town.v2" stays as typed.
    if (!QFileInfo(fileName).suffix().isEmpty())
        return fileName;
    return fileName + QLatin1Char('.') + defaultExt;
}

} // namespace burgolan
