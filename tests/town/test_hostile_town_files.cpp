// Town files whose description asks for far more drawing or memory than any honest town needs
// are refused at once, with a message that says what they claim, while honest extremes stay
// well inside the bounds; and a town file's read stops at every stage when it is cancelled.
#include "core/files/bmp/town_image.h"
#include "core/files/read_watch.h"
#include "core/stroke_dabs.h"
#include "support/core/address_space_cap.h"
#include "support/core/no_threads.h"
#include "support/core/png_bytes.h"
#include "support/core/zip_archive.h"
#include "support/core/zip_members.h"
#include "town/items/drawing_work.h"
#include "town/town_document.h"
#include "town/town_file/item_description.h"
#include "town/town_file/ora_file.h"
#include "town/town_file/parsed_json_size.h"
#include "town/town_painter.h"

#include "support/core/process_memory.h"

#include <QJsonDocument>
#include <QTemporaryDir>
#include <QtTest>

#include <malloc.h>
#include <zip.h>

using namespace burgolan;
using namespace burgolan::testing;

Q_DECLARE_METATYPE(std::vector<burgolan::TownItem>)

namespace {

// The bytes a member takes packed in the archive.
qint64 packedSize(const QString& path, const char* name)
{
    zip_t* zip = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, nullptr);
    zip_stat_t stat;
    zip_stat_init(&stat);
    const bool found = zip && zip_stat(zip, name, 0, &stat) == 0;
    if (zip)
        zip_discard(zip);
    return found ? qint64(stat.comp_size) : -1;
}

// A town file of `size` with one colour as base and one building, written by the program.
QString writeTown(const QTemporaryDir& folder, QSize size)
{
    TownDocument document;
    document.replaceTown(*createTownImage(size.width(), size.height(), qRgb(250, 240, 220)), {}, qRgb(250, 240, 220));
    QImage hut(12, 8, QImage::Format_ARGB32_Premultiplied);
    hut.fill(qRgb(120, 40, 30));
    document.addItem(BuildingItem{hut, QPoint(5, 5)});
    const QString path = folder.filePath(QStringLiteral("town.ora"));
    QString error;
    if (!writeOraFile(path, document.image(), document.items(), error))
        qWarning() << error;
    return path;
}

// The file's description with its list of items replaced by `items` (JSON text), and without
// the ids of the items it had.
QByteArray withItems(const QString& path, const QByteArray& items)
{
    QByteArray json = memberBytes(path, "burgolan/items.json");
    if (const qsizetype ids = json.indexOf(",\"ids\":["); ids >= 0)
        json.remove(ids, json.indexOf(']', ids) + 1 - ids);
    const qsizetype at = json.indexOf("\"items\":");
    return json.left(at) + "\"items\":" + items + "}";
}

QByteArray repeated(const QByteArray& item, int count)
{
    QByteArray list("[");
    list.reserve(item.size() * count + count + 2);
    for (int k = 0; k < count; ++k) {
        if (k)
            list += ',';
        list += item;
    }
    return list + "]";
}

QByteArray stroke(double radius, const QByteArray& dabs)
{
    return "{\"kind\":\"stroke\",\"rim\":\"#ff000000\",\"fill\":\"#ff2040c0\",\"radius\":" + QByteArray::number(radius)
           + ",\"dabs\":" + dabs + "}";
}

QByteArray grid(int cell, QSize town)
{
    return "{\"kind\":\"grid\",\"shape\":\"hex\",\"cell\":" + QByteArray::number(cell)
           + ",\"offsetX\":0,\"offsetY\":0,\"colour\":\"#ff000000\",\"opacity\":50,\"townWidth\":"
           + QByteArray::number(town.width()) + ",\"townHeight\":" + QByteArray::number(town.height()) + "}";
}

QByteArray pathItem(double width, const QByteArray& points, const QByteArray& more = {})
{
    QByteArray style = "\"smoothness\":50,\"closed\":false,\"width\":" + QByteArray::number(width)
                       + ",\"colour\":\"#ff806040\",\"edgeWidth\":0,\"edgeColour\":\"#ff000000\",\"dash\":0,\"gap\":0,"
                         "\"ends\":\"round\",\"blocksSight\":false,\"fill\":\"none\",\"fillColour\":\"#ff000000\","
                         "\"pattern\":\"\"";
    return "{\"kind\":\"path\",\"points\":" + points + "," + style + more + "}";
}

// A path back and forth across the town, `rows` times.
QByteArray serpentine(QSize town, int rows)
{
    QByteArray points("[");
    for (int k = 0; k < rows; ++k) {
        const QByteArray y = QByteArray::number(k * town.height() / rows);
        points += (k ? "," : "") + QByteArray(k % 2 ? "[4000," : "[0,") + y + "]," + QByteArray(k % 2 ? "[0," : "[4000,") + y + "]";
    }
    return points + "]";
}

// An item of `kind` whose picture is `member`, its top-left at x, y.
QByteArray pictured(const char* kind, const char* member, int x, int y)
{
    return "{\"kind\":\"" + QByteArray(kind) + "\",\"picture\":\"" + QByteArray(member) + "\",\"x\":"
           + QByteArray::number(x) + ",\"y\":" + QByteArray::number(y) + "}";
}

QByteArray building(const char* member, int x, int y)
{
    return pictured("building", member, x, y);
}

// A PNG of one colour with a speck in every 2500 pixels: it packs about 650 times, less than a
// picture can honestly pack, and more than the items' pictures together may.
QByteArray speckledPng(QSize size)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(qRgb(90, 60, 30));
    quint32 seed = 7;
    for (qint64 k = 0; k < qint64(size.width()) * size.height() / 2500; ++k) {
        seed = seed * 1664525u + 1013904223u;
        picture.setPixel(int(seed % quint32(size.width())), int((seed >> 8) % quint32(size.height())), seed | 0xFF000000u);
    }
    return qtPng(picture);
}

} // namespace

class TestHostileTownFiles : public QObject {
    Q_OBJECT

private slots:
    // Each file is a few KB to a few MB; opened under a cap of a gigabyte more than the test
    // holds, each is refused with its reason, before the drawing or the memory it asks for.
    void refusesWhatNoHonestTownAsksFor_data()
    {
        QTest::addColumn<QSize>("town");
        QTest::addColumn<QByteArray>("items");
        QTest::addColumn<int>("pictures"); // members holding a 2000 x 2000 picture
        QTest::addColumn<QSize>("claimed"); // a member whose header claims this size, or none
        QTest::addColumn<QString>("message");
        const QSize town(4000, 4000);
        const QSize small(64, 48);
        const QByteArray band = [] {
            QByteArray dabs("[");
            for (int x = 0; x < 4000; x += 15)
                dabs += (x ? ",[" : "[") + QByteArray::number(x) + ",2000]";
            return dabs + "]";
        }();
        QTest::newRow("work: 1,000 grids of the smallest cell")
            << town << repeated(grid(kMinGridCell, town), 1000) << 0 << QSize() << "more drawing than a town of 4000 x 4000";
        QTest::newRow("work: the town painted over 30 times with the widest brush")
            << town << repeated(stroke(kMaxBrushRadius, band), 2000) << 0 << QSize() << "more drawing";
        QTest::newRow("work: 100,000 buildings on a small town")
            << small << repeated(building("burgolan/pictures/a.png", 3, 4), 100'000) << 0 << QSize() << "more drawing";
        QTest::newRow("work: 100,000 placed pictures on a small town")
            << small << repeated(pictured("picture", "burgolan/pictures/a.png", 3, 4), 100'000) << 0 << QSize()
            << "more drawing";
        QTest::newRow("work: the town crossed 400 times by the widest path")
            << town << ("[" + pathItem(kMaxPathWidth, serpentine(town, 400)) + "]") << 0 << QSize() << "more drawing";
        QTest::newRow("work: a wide path in the shortest dashes")
            << town << ("[" + pathItem(500, "[[0,2000],[4000,2000]]").replace("\"dash\":0,\"gap\":0", "\"dash\":1,\"gap\":1") + "]")
            << 0 << QSize() << "more drawing";
        QTest::newRow("values: a path wider than any")
            << town << ("[" + pathItem(5000, "[[1,1],[9,9]]") + "]") << 0 << QSize() << "“width” is 5000, outside 1..2000";
        QTest::newRow("values: a path of no points")
            << town << ("[" + pathItem(10, "[]") + "]") << 0 << QSize() << "a path has no points";
        QTest::newRow("values: an area in a pattern not bundled")
            << town << ("[" + pathItem(10, "[[1,1],[90,9],[9,90]]").replace("\"fill\":\"none\"", "\"fill\":\"pattern\"").replace("\"pattern\":\"\"", "\"pattern\":\"../../x\"") + "]")
            << 0 << QSize() << "“../../x” is not a pattern";
        QTest::newRow("values: dashes shorter than a pixel")
            << town << ("[" + pathItem(10, "[[1,1],[9,9]]").replace("\"dash\":0,\"gap\":0", "\"dash\":0.5,\"gap\":0.5") + "]")
            << 0 << QSize() << "dash and gap are shorter";
        QTest::newRow("memory: a path of ten million points")
            << town << ("[" + pathItem(3, repeated("[0,0]", 10'000'000)) + "]") << 0 << QSize() << "would take";
        QTest::newRow("values: a label turned past a whole turn")
            << town << ("[" + pictured("label", "burgolan/labels/0.png", 1, 1).replace("\"picture\"", "\"text\":\"A\",\"font\":\"DejaVu Sans,12,-1,5,400,0,0,0,0,0,0,0,0,0,0,1\",\"ink\":\"#ff000000\",\"haloWidth\":0,\"haloColour\":\"#ff000000\",\"sheetX\":0,\"sheetY\":0,\"angle\":720,\"sheet\"") + "]")
            << 0 << QSize() << "“angle” is 720, outside -359..359";
        QTest::newRow("values: a label along a curve of one point")
            << town << ("[" + pictured("label", "burgolan/labels/0.png", 1, 1).replace("\"picture\"", "\"text\":\"A\",\"font\":\"DejaVu Sans,12,-1,5,400,0,0,0,0,0,0,0,0,0,0,1\",\"ink\":\"#ff000000\",\"haloWidth\":0,\"haloColour\":\"#ff000000\",\"sheetX\":0,\"sheetY\":0,\"curve\":{\"points\":[[1,1]],\"smoothness\":0,\"closed\":false,\"centre\":0,\"side\":\"centre\",\"distance\":0},\"sheet\"") + "]")
            << 0 << QSize() << "a label's curve has fewer than 2 points";
        QTest::newRow("values: paint erased by an eraser larger than any")
            << town << ("[" + stroke(3, "[[5,5]]").replace("}", ",\"erased\":[{\"radius\":500,\"dabs\":[[5,5]]}]}") + "]")
            << 0 << QSize() << "“radius” is 500, outside 0..30";
        QTest::newRow("memory: ten million erased dabs")
            << town << ("[" + stroke(3, "[[5,5]]").replace("}", ",\"erased\":[{\"radius\":3,\"dabs\":" + repeated("[0,0]", 10'000'000) + "}]}") + "]")
            << 0 << QSize() << "would take";
        QTest::newRow("values: a building scaled past any scale")
            << town << ("[" + building("burgolan/pictures/a.png", 3, 4).replace("}", ",\"scale\":100000}") + "]") << 0
            << QSize() << "“scale” is 100000, outside 10..1000";
        QTest::newRow("values: a radius no brush has")
            << town << ("[" + stroke(1000, "[[5,5]]") + "]") << 0 << QSize() << "“radius” is 1000, outside 0..30";
        QTest::newRow("values: a grid finer than the settings allow")
            << town << ("[" + grid(2, town) + "]") << 0 << QSize() << "“cell” is 2";
        QTest::newRow("values: two items of one id")
            << town << ("[" + stroke(3, "[[5,5]]") + "," + stroke(3, "[[9,9]]") + "],\"ids\":[7,7]") << 0 << QSize()
            << "“ids” does not name each item once";
        QTest::newRow("values: an item on a layer not listed")
            << town
            << ("[" + stroke(3, "[[5,5]]") + "],\"layers\":[{\"id\":1,\"look\":{\"name\":\"Town\",\"visible\":true,"
                "\"locked\":false,\"opacity\":100,\"gm\":false}}],\"itemLayers\":[5]")
            << 0 << QSize() << "“itemLayers” names a layer “layers” does not list";
        QTest::newRow("memory: a list of 32 million zeros")
            << town << ("[" + stroke(3, "[]") + "],\"padding\":" + repeated("0", 32 << 20)) << 0 << QSize()
            << "would take";
        QTest::newRow("memory: a stroke of ten million dabs")
            << town << ("[" + stroke(3, repeated("[0,0]", 10'000'000)) + "]") << 0 << QSize() << "would take";
        QTest::newRow("memory: a grid claiming the largest town over a small one")
            << small << ("[" + grid(64, QSize(32767, 32767)) + "]") << 0 << QSize() << "a grid of 32767 x 32767 pixels over a town of 64 x 48";
        QTest::newRow("pictures: a building claiming 30000 x 30000")
            << small << ("[" + building("burgolan/pictures/huge.png", 0, 0) + "]") << 0 << QSize(30000, 30000)
            << "claims a picture of 30000 x 30000 pixels, larger than the town";
        QTest::newRow("pictures: a placed picture claiming 30000 x 30000")
            << small << ("[" + pictured("picture", "burgolan/pictures/huge.png", 0, 0) + "]") << 0 << QSize(30000, 30000)
            << "claims a picture of 30000 x 30000 pixels, larger than the town";
        QTest::newRow("pictures: 40 of 2000 x 2000 packed 650 times")
            << QSize(2000, 2000) << [] {
                   QByteArray list("[");
                   for (int k = 0; k < 40; ++k)
                       list += (k ? "," : "") + building(qPrintable(QStringLiteral("burgolan/pictures/%1.png").arg(k)), 0, 0);
                   return list + "]";
               }() << 40 << QSize() << "more than their";
    }
    void refusesWhatNoHonestTownAsksFor()
    {
        QFETCH(QSize, town);
        QFETCH(QByteArray, items);
        QFETCH(int, pictures);
        QFETCH(QSize, claimed);
        QFETCH(QString, message);
        QTemporaryDir folder;
        const QString path = writeTown(folder, town);
        QVERIFY(changeMember(path, "burgolan/items.json", withItems(path, items)));
        const QByteArray flat = pictures ? speckledPng(QSize(2000, 2000)) : QByteArray();
        if (pictures)
            qInfo() << "each picture packed into" << flat.size() << "bytes";
        for (int k = 0; k < pictures; ++k)
            QVERIFY(changeMember(path, qPrintable(QStringLiteral("burgolan/pictures/%1.png").arg(k)), flat));
        if (claimed.isValid())
            QVERIFY(changeMember(path, "burgolan/pictures/huge.png", plainRgbPng(claimed.width(), claimed.height(), 1)));
        items.clear();

        QString error;
        std::optional<OpenedOra> opened;
#ifdef BURGOLAN_SANITIZED
        // The sanitizers reserve more address space than a cap would leave.
        opened = readOraFile(path, error);
#else
        {
            const burgolan::test::AddressSpaceCap cap(qint64(1) << 30);
            QVERIFY(cap.active());
            opened = readOraFile(path, error);
        }
#endif
        QVERIFY(!opened);
        QVERIFY2(error.contains(QLatin1String("town.ora cannot be opened")), qPrintable(error));
        QVERIFY2(error.contains(message), qPrintable(error));
    }

    // OpenRaster files of another program whose stack or layers claim what no honest one does.
    void refusesHostileLayerStacks_data()
    {
        QTest::addColumn<QByteArray>("stack");
        QTest::addColumn<QByteArray>("layer"); // the bytes of member data/a.png
        QTest::addColumn<QString>("message");
        const QByteArray head = "<?xml version='1.0'?><image w=\"64\" h=\"48\"><stack>";
        const QByteArray tail = "</stack></image>";
        const QByteArray png = plainRgbPng(8, 8, 8);
        const auto layer = [](const QByteArray& src, int x = 0, int y = 0) {
            return "<layer name=\"L\" src=\"" + src + "\" x=\"" + QByteArray::number(x) + "\" y=\""
                   + QByteArray::number(y) + "\"/>";
        };
        QTest::newRow("stack: entities expanding a billion times")
            << "<?xml version='1.0'?><!DOCTYPE image [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
               "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\"><!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\">]>"
               "<image w=\"64\" h=\"48\"><stack><layer name=\"&d;&d;&d;&d;&d;&d;&d;&d;\" src=\"data/a.png\"/>" + tail
            << png << "declares entities";
        QTest::newRow("stack: larger than any stack needs")
            << head + layer("data/a.png") + "<!--" + QByteArray(5 << 20, 'x') + "-->" + tail << png << "stack.xml claims a size it cannot have";
        QTest::newRow("stack: 100,000 layers") << head + QByteArray("<layer src=\"d\"/>").repeated(100'000) + tail << png
                                               << "more than 1000 layers";
        QTest::newRow("stack: stacks nested 100 deep")
            << head + QByteArray("<stack>").repeated(100) + layer("data/a.png") + QByteArray("</stack>").repeated(100) + tail << png << "nests stacks";
        QTest::newRow("stack: a canvas larger than any town")
            << "<?xml version='1.0'?><image w=\"100000\" h=\"48\"><stack>" + layer("data/a.png") + tail << png
            << "a size it cannot have";
        QTest::newRow("layer: claiming 30000 x 30000") << head + layer("data/a.png") + tail << plainRgbPng(30000, 30000, 1)
                                                       << "larger than the town";
        QTest::newRow("layer: a picture outside the archive") << head + layer("../../a.png") + tail << png << "outside the file";
        QTest::newRow("layer: an absolute name") << head + layer("/etc/a.png") + tail << png << "outside the file";
        QTest::newRow("layer: an offset far past the canvas") << head + layer("data/a.png", -100000, 5) + tail << png
                                                              << "where none can be";
        QTest::newRow("layer: a member that is not there") << head + layer("data/none.png") + tail << png
                                                           << "no member data/none.png";
        QTest::newRow("layer: not a PNG") << head + layer("data/a.png") + tail << QByteArray("GIF89a not a png at all")
                                          << "not a picture of a usable size";
    }
    void refusesHostileLayerStacks()
    {
        QFETCH(QByteArray, stack);
        QFETCH(QByteArray, layer);
        QFETCH(QString, message);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("town.ora"));
        QVERIFY(writeZip(path, {{"mimetype", "image/openraster"}, {"stack.xml", stack}, {"data/a.png", layer}}));
        stack.clear();
        QString error;
        std::optional<OpenedOra> opened;
#ifdef BURGOLAN_SANITIZED
        opened = readOraFile(path, error);
#else
        {
            const burgolan::test::AddressSpaceCap cap(qint64(1) << 30);
            QVERIFY(cap.active());
            opened = readOraFile(path, error);
        }
#endif
        QVERIFY(!opened);
        QVERIFY2(error.contains(message), qPrintable(error));
    }

    // The towns that ask for most among those a user can make need at most half the bound.
    void honestExtremesStayWithinHalfTheBound_data()
    {
        QTest::addColumn<QSize>("town");
        QTest::addColumn<std::vector<TownItem>>("items");
        const QSize largest(32767, 32767);
        std::vector<TownItem> buildings;
        QImage house(60, 60, QImage::Format_ARGB32_Premultiplied);
        house.fill(qRgb(200, 80, 40));
        for (int k = 0; k < 100'000; ++k)
            buildings.push_back(BuildingItem{house, QPoint(k * 197 % 19940, k * 89 % 19940)});
        QTest::newRow("100,000 buildings on 20000 x 20000") << QSize(20000, 20000) << buildings;
        // Four times over with the widest brush: bands a brush wide, dabs as far apart as a
        // drag lays them, in strokes as long as a drag across the town.
        std::vector<TownItem> painted;
        const int side = 2 * int(kMaxBrushRadius) + 1;
        for (int pass = 0; pass < 4; ++pass)
            for (int y = 0; y < largest.height(); y += side) {
                StrokeItem band{Qt::black, Qt::blue, kMaxBrushRadius, {}};
                for (double x = 0; x < largest.width(); x += dabSpacing(int(kMaxBrushRadius)))
                    band.dabs.emplace_back(x, y);
                painted.push_back(std::move(band));
            }
        QTest::newRow("the largest town painted four times with the widest brush") << largest << painted;
        GridItem densest{GridLook{GridGeometry{GridShape::Hex, kMinGridCell, QPoint(0, 0)}, Qt::black, 100}, largest};
        QTest::newRow("the densest grid on the largest town") << largest << std::vector<TownItem>{densest};
        // The ground filled, and roads, rivers and walls across the town many times over.
        std::vector<TownItem> mapped;
        PathItem ground;
        ground.points = {{0, 0}, {32767, 0}, {32767, 32767}, {0, 32767}};
        ground.closed = true;
        ground.style.fill = PathFill::Pattern;
        ground.style.pattern = QStringLiteral("grass");
        mapped.push_back(reshaped(ground));
        for (int k = 0; k < 400; ++k) {
            PathItem road;
            road.points = {{0, k * 80.0}, {16000, k * 80.0 + 300}, {32767, k * 80.0}};
            road.style.width = k % 10 ? 24 : 300;
            road.style.edgeWidth = 4;
            mapped.push_back(reshaped(road));
        }
        QTest::newRow("the largest town's ground and 400 roads and rivers across it") << largest << mapped;
    }
    void honestExtremesStayWithinHalfTheBound()
    {
        QFETCH(QSize, town);
        QFETCH(std::vector<TownItem>, items);
        double work = 0;
        for (const TownItem& item : items)
            work += drawingWork(item, town);
        QVERIFY2(work <= drawingWorkBound(town) / 2, qPrintable(QString::number(work / drawingWorkBound(town))));
        QVERIFY(!drawingWorkRefusal(items, town));
    }

    // The estimate stays above the memory the parse takes, and near it.
    void parsedSizeIsEstimatedFromAbove_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::newRow("numbers") << repeated("12", 200'000);
        QTest::newRow("pairs") << repeated("[1,2]", 200'000);
        QTest::newRow("objects with strings") << repeated(building("burgolan/pictures/a.png", 10, 20), 50'000);
        QTest::newRow("strings with escapes") << repeated("\"a\\\"b,[{\"", 100'000);
    }
    void parsedSizeIsEstimatedFromAbove()
    {
        QFETCH(QByteArray, json);
        const qint64 estimate = parsedJsonBytes(json);
        malloc_trim(0);
        const qint64 before = burgolan::test::residentBytes();
        const QJsonDocument parsed = QJsonDocument::fromJson(json);
        const qint64 taken = burgolan::test::residentBytes() - before;
        QVERIFY(!parsed.isNull());
#ifndef BURGOLAN_SANITIZED // which puts guard bytes around every allocation
        QVERIFY2(estimate >= taken && estimate <= 3 * taken + (qint64(8) << 20),
                 qPrintable(QStringLiteral("estimated %1, took %2").arg(estimate).arg(taken)));
#endif
        QString error;
        QVERIFY(!decodeDescription("{\"items\":" + json + "}", error, estimate / 2));
        QVERIFY2(error.contains(QLatin1String("would take")), qPrintable(error));
    }

    // Cancelled while its members come in, while its pictures come in, or while it is drawn,
    // the read stops with the cancel's reason; not cancelled, the same file opens.
    void cancelStopsEveryStage_data()
    {
        QTest::addColumn<QString>("stage");
        QTest::newRow("at once") << "at once";
        QTest::newRow("after the first member") << "members";
        QTest::newRow("after the description, among the pictures") << "pictures";
        QTest::newRow("while drawing") << "drawing";
        QTest::newRow("never") << "never";
    }
    void cancelStopsEveryStage()
    {
        QFETCH(QString, stage);
        QTemporaryDir folder;
        TownDocument document;
        document.replaceTown(*createTownImage(800, 600, qRgb(250, 240, 220)), {}, qRgb(250, 240, 220));
        for (int k = 0; k < 3000; ++k) {
            QImage hut(10 + k % 7, 8, QImage::Format_ARGB32_Premultiplied);
            hut.fill(qRgb(k % 256, 40, 30));
            document.addItem(BuildingItem{hut, QPoint(k * 37 % 780, k * 53 % 590)});
        }
        const QString path = folder.filePath(QStringLiteral("town.ora"));
        QString error;
        QVERIFY2(writeOraFile(path, document.image(), document.items(), error), qPrintable(error));

        // The members count with their packed bytes, the drawing with the file's bytes after them.
        ReadWatch watch;
        if (stage == QLatin1String("at once"))
            watch.cancel();
        else if (stage == QLatin1String("members"))
            watch.cancelAfter(1);
        else if (stage == QLatin1String("pictures"))
            watch.cancelAfter(packedSize(path, "mimetype") + packedSize(path, "burgolan/items.json") + 1);
        else if (stage == QLatin1String("drawing"))
            watch.cancelAfter(QFileInfo(path).size() + 1);
        const std::optional<OpenedOra> opened = readOraFile(path, error, &watch);
        if (stage == QLatin1String("never")) {
            QVERIFY2(opened, qPrintable(error));
            QCOMPARE(opened->items.count(), document.items().count());
            QVERIFY(opened->town == document.image());
            QVERIFY(watch.done(100) >= 50);
            return;
        }
        QVERIFY(!opened);
        QCOMPARE(error, cancelledReason());
    }

    // With no thread to be had, a town file whose pictures are big enough for Qt to convert on
    // its thread pool still opens.
    void opensWithoutThreads()
    {
#ifdef BURGOLAN_SANITIZED
        QSKIP("the sanitizers reserve more address space than the cap leaves");
#endif
        QTemporaryDir folder;
        TownDocument document;
        document.replaceTown(*createTownImage(1200, 900, qRgb(250, 240, 220)), {}, qRgb(250, 240, 220));
        QImage big(1000, 700, QImage::Format_ARGB32_Premultiplied);
        big.fill(qRgba(0, 60, 0, 128));
        document.addItem(BuildingItem{big, QPoint(10, 10)});
        const QString path = folder.filePath(QStringLiteral("town.ora"));
        QString error;
        QVERIFY2(writeOraFile(path, document.image(), document.items(), error), qPrintable(error));
        const QImage expected = document.image();
        const int code = exitCodeWithoutThreads([&] {
            if (threadStarts())
                return 2;
            QString why;
            const std::optional<OpenedOra> opened = readOraFile(path, why);
            return opened && opened->items.count() == 1 && opened->town == expected ? 0 : 1;
        });
        QCOMPARE(code, 0);
    }
};

QTEST_GUILESS_MAIN(TestHostileTownFiles)
#include "test_hostile_town_files.moc"
