// The folders of src/ are layers, and an include may only point down: app over tools, files and
// printing, over canvas and palette, over town, over core; platform beside them, over core. Under
// them all, the system calls (src/platform/platform_*: memory, files, links), which include
// nothing of the project. A file that includes a layer above its own fails here, with its name
// and the include.
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QtTest>

#include <map>
#include <set>

namespace {

// What each folder may include besides itself.
const std::map<QString, std::set<QString>>& allowed()
{
    static const std::map<QString, std::set<QString>> layers{
        {QStringLiteral("system"), {}},
        {QStringLiteral("core"), {}},
        {QStringLiteral("platform"), {QStringLiteral("core")}},
        {QStringLiteral("town"), {QStringLiteral("core")}},
        {QStringLiteral("canvas"), {QStringLiteral("core"), QStringLiteral("platform"), QStringLiteral("town")}},
        {QStringLiteral("palette"), {QStringLiteral("core"), QStringLiteral("platform"), QStringLiteral("town")}},
        {QStringLiteral("tools"),
         {QStringLiteral("core"), QStringLiteral("platform"), QStringLiteral("town"), QStringLiteral("canvas"),
          QStringLiteral("palette")}},
        {QStringLiteral("files"),
         {QStringLiteral("core"), QStringLiteral("platform"), QStringLiteral("town"), QStringLiteral("canvas"),
          QStringLiteral("palette")}},
        {QStringLiteral("printing"),
         {QStringLiteral("core"), QStringLiteral("platform"), QStringLiteral("town"), QStringLiteral("canvas"),
          QStringLiteral("palette")}},
    };
    return layers;
}

// An include of a file of the project: its first folder is the layer it names.
const QRegularExpression& includeOfLayer()
{
    static const QRegularExpression include(QStringLiteral("^\\s*#\\s*include\\s+\"([a-z_]+/[a-z_]*)"),
                                            QRegularExpression::MultilineOption);
    return include;
}

// The layer of a path under src/ (a file, or an include's "folder/name"): the system calls'
// files are a layer of their own, every layer may include them.
QString layerOf(const QString& path)
{
    if (path.startsWith(QLatin1String("platform/platform_")))
        return QStringLiteral("system");
    return path.section(QLatin1Char('/'), 0, 0);
}

} // namespace

class TestLayering : public QObject {
    Q_OBJECT
private slots:
    void includesPointDown()
    {
        const QString src = QStringLiteral(BURGOLAN_SOURCE_DIR "/src/");
        const QRegularExpression& include = includeOfLayer();
        QStringList wrong;
        int files = 0;
        QDirIterator it(src, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            const QString layer = layerOf(path.mid(src.size()));
            const auto rules = allowed().find(layer);
            if (rules == allowed().end())
                continue; // app/ and main.cpp may include every layer
            QFile file(path);
            QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
            ++files;
            const QString text = QString::fromUtf8(file.readAll());
            for (auto match = include.globalMatch(text); match.hasNext();) {
                const QString to = layerOf(match.next().captured(1));
                if (to != layer && to != QLatin1String("system") && !rules->second.count(to))
                    wrong << QStringLiteral("%1 includes %2/").arg(path.mid(src.size()), to);
            }
        }
        QVERIFY2(files > 100, "the sources were not found");
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
    }
};

QTEST_GUILESS_MAIN(TestLayering)
#include "test_layering.moc"
