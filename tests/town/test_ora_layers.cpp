// OpenRaster both ways: a town of several layers is written as a stack other programs lay over
// its base to get the merged picture, and a file another program wrote opens with its layers as
// pictures, each on a layer of its own.
#include "support/core/item_pictures.h"
#include "support/core/zip_archive.h"
#include "support/core/zip_members.h"
#include "town/town_document.h"
#include "town/town_file/ora_file.h"
#include "town/town_painter.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

using namespace burgolan;
using namespace burgolan::testing;

namespace {

QImage pngPicture(QByteArray bytes)
{
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer, "png");
    return reader.read();
}

QByteArray pngOf(const QImage& picture)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}

QImage filled(QSize size, QColor colour)
{
    QImage picture(size, QImage::Format_ARGB32);
    picture.fill(colour);
    return picture;
}

// The largest difference of any channel of any pixel; -1 when the sizes differ.
int largestDifference(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return -1;
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    int largest = 0;
    for (int row = 0; row < x.height(); ++row)
        for (int column = 0; column < x.width(); ++column) {
            const QRgb p = x.pixel(column, row);
            const QRgb q = y.pixel(column, row);
            largest = std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                std::abs(qBlue(p) - qBlue(q))});
        }
    return largest;
}

struct ReadLayer {
    QString name;
    QString src;
    QPoint offset;
    double opacity = 1;
    bool visible = true;
};

struct ReadStack {
    QSize canvas;
    int xres = 0;
    std::vector<ReadLayer> layers; // top first
};

ReadStack stackOf(const QByteArray& xml)
{
    ReadStack stack;
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QXmlStreamAttributes a = reader.attributes();
        if (reader.name() == u"image") {
            stack.canvas = QSize(a.value(QLatin1String("w")).toInt(), a.value(QLatin1String("h")).toInt());
            stack.xres = a.value(QLatin1String("xres")).toInt();
        } else if (reader.name() == u"layer") {
            stack.layers.push_back({a.value(QLatin1String("name")).toString(), a.value(QLatin1String("src")).toString(),
                                    QPoint(a.value(QLatin1String("x")).toInt(), a.value(QLatin1String("y")).toInt()), a.value(QLatin1String("opacity")).toDouble(),
                                    a.value(QLatin1String("visibility")) != u"hidden"});
        }
    }
    return stack;
}

// What a program that knows the format shows: the visible layers, bottom first, laid src-over
// at their opacity on a clear canvas.
QImage composited(const QString& path, const ReadStack& stack)
{
    QImage canvas(stack.canvas, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    for (auto layer = stack.layers.rbegin(); layer != stack.layers.rend(); ++layer) {
        if (!layer->visible)
            continue;
        painter.setOpacity(layer->opacity);
        painter.drawImage(layer->offset, pngPicture(memberBytes(path, qPrintable(layer->src))));
    }
    return canvas;
}

// A town of three layers over `base` (one colour, or a picture): a building and a stroke on the
// first, a label on "Roads", a stroke on "Notes".
void layeredTown(TownDocument& document, bool pictureBase, int roadsOpacity, bool notesVisible)
{
    if (pictureBase) {
        document.replaceTown(noisePicture(QSize(160, 120), 3));
    } else {
        QImage town(160, 120, QImage::Format_RGB32);
        town.fill(qRgb(230, 225, 200));
        document.replaceTown(town, {}, qRgb(230, 225, 200));
    }
    stampPicture(document, QPoint(20, 30), keyedBuilding(30, 24, qRgb(200, 0, 0)));
    paintDab(document, QPointF(60.5, 40.25), 6, Qt::black, Qt::yellow);
    printLabel(document, QPointF(35.5, 28.25), QStringLiteral("Mill Street"), TextStyle{}, QColor(20, 20, 20));
    paintDab(document, QPointF(150.3, 100.7), 9, Qt::blue, QColor(0, 200, 100));
    QVERIFY(document.apply(AddLayer{0, LayerLook{QStringLiteral("Roads"), true, false, roadsOpacity, false}, 1}));
    QVERIFY(document.apply(AddLayer{0, LayerLook{QStringLiteral("Notes & \"plans\""), notesVisible, false, 100, false}, 2}));
    const std::vector<TownLayer> layers = document.items().layers();
    const std::vector<ItemId> drawn = document.items().ids();
    QVERIFY(document.apply(MoveToLayer{drawn[2], layers[1].id}));
    QVERIFY(document.apply(MoveToLayer{drawn[3], layers[2].id}));
}

} // namespace

class TestOraLayers : public QObject {
    Q_OBJECT

private slots:
    // The layers laid over the base as the format says give the merged picture. A see-through
    // layer's pixels are rounded once on its own picture and once again when laid over, where the
    // town rounds them once: such a town may come out a level apart.
    void layersComposeToTheMergedPicture_data()
    {
        QTest::addColumn<bool>("pictureBase");
        QTest::addColumn<int>("roadsOpacity");
        QTest::addColumn<bool>("notesVisible");
        QTest::addColumn<int>("tolerance");
        QTest::newRow("plain layers, base of one colour") << false << 100 << true << 0;
        QTest::newRow("plain layers, base picture") << true << 100 << true << 0;
        QTest::newRow("see-through and hidden layers") << false << 40 << false << 1;
    }
    void layersComposeToTheMergedPicture()
    {
        QFETCH(bool, pictureBase);
        QFETCH(int, roadsOpacity);
        QFETCH(bool, notesVisible);
        QFETCH(int, tolerance);
        TownDocument document;
        layeredTown(document, pictureBase, roadsOpacity, notesVisible);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("town.ora"));
        QString error;
        QVERIFY2(writeOraFile(path, document.image(), document.items(), error), qPrintable(error));

        const ReadStack stack = stackOf(memberBytes(path, "stack.xml"));
        QCOMPARE(stack.canvas, document.image().size());
        QCOMPARE(stack.xres, 96);
        QStringList names;
        for (const ReadLayer& layer : stack.layers)
            names << layer.name;
        QCOMPARE(names, QStringList({QStringLiteral("Notes & \"plans\""), QStringLiteral("Roads"), firstLayerName(),
                                     QStringLiteral("Base")}));
        QCOMPARE(stack.layers[0].visible, notesVisible);
        QCOMPARE(qRound(stack.layers[1].opacity * 100), roadsOpacity);
        // Each layer is cropped to its items, and says the town's resolution.
        const QImage notes = pngPicture(memberBytes(path, qPrintable(stack.layers[0].src)));
        QVERIFY(notes.width() < 40 && notes.height() < 40);
        QVERIFY(stack.layers[0].offset.x() > 120);
        QCOMPARE(qRound(notes.dotsPerMeterX() * 0.0254), 96);

        const QImage merged = pngPicture(memberBytes(path, "mergedimage.png"));
        QCOMPARE(merged.convertToFormat(QImage::Format_RGB32), document.image());
        const int difference = largestDifference(composited(path, stack), merged);
        QVERIFY2(difference >= 0 && difference <= tolerance, qPrintable(QString::number(difference)));

        // Burgolan itself still opens its own items, exactly.
        std::optional<OpenedOra> opened = readOraFile(path, error);
        QVERIFY2(opened, qPrintable(error));
        QVERIFY(opened->notice.isEmpty());
        QCOMPARE(opened->town, document.image());
        QCOMPARE(opened->items.count(), document.items().count());
    }

    // A town of the one layer it starts with shows as its merged picture alone, with no layer
    // pictures beside it.
    void oneLayerTownIsItsMergedPicture()
    {
        TownDocument document;
        document.replaceTown(noisePicture(QSize(90, 70), 4));
        paintDab(document, QPointF(20.5, 30.5), 5, Qt::black, Qt::white);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("town.ora"));
        QString error;
        QVERIFY2(writeOraFile(path, document.image(), document.items(), error), qPrintable(error));
        const QByteArray expected = "<?xml version='1.0' encoding='UTF-8'?>\n"
                                    "<image version=\"0.0.3\" w=\"90\" h=\"70\" xres=\"96\" yres=\"96\">\n"
                                    " <stack>\n"
                                    "  <layer name=\"Town\" src=\"mergedimage.png\" x=\"0\" y=\"0\" opacity=\"1.0\""
                                    " visibility=\"visible\" composite-op=\"svg:src-over\"/>\n"
                                    " </stack>\n"
                                    "</image>\n";
        QCOMPARE(memberBytes(path, "stack.xml"), expected);
        QVERIFY(memberBytes(path, "data/layer-0.png").isEmpty());
        QVERIFY(memberBytes(path, "data/base.png").isEmpty());
    }

    // Files as other programs write them, each opened to its layers and its pixels over a white
    // canvas. The pictures: a 20 x 10 red, a 10 x 10 half-clear blue, an 8 x 8 green.
    void otherProgramsFilesOpenWithTheirLayers_data()
    {
        QTest::addColumn<QByteArray>("stack"); // none: no stack.xml
        QTest::addColumn<bool>("withMerged");
        QTest::addColumn<QStringList>("layers"); // bottom first, "name:opacity" with "!" when hidden
        QTest::addColumn<QImage>("expected");
        QTest::addColumn<QString>("notice");
        const QSize canvas(40, 30);
        const auto drawn = [canvas](const std::function<void(QPainter&)>& draw) {
            QImage town(canvas, QImage::Format_RGB32);
            town.fill(Qt::white);
            QPainter painter(&town);
            draw(painter);
            return town;
        };
        const QImage red = filled({20, 10}, Qt::red);
        const QImage blue = filled({10, 10}, QColor(0, 0, 255, 128));
        const QImage green = filled({8, 8}, Qt::green);
        const QByteArray head = "<?xml version='1.0'?><image w=\"40\" h=\"30\"><stack>";
        QTest::newRow("groups and offsets")
            << head + "<stack name=\"Roads\"><stack name=\"Old\"><layer name=\"Blue\" src=\"data/b.png\" x=\"5\" y=\"5\"/>"
                      "</stack></stack><layer name=\"Red\" src=\"data/a.png\" x=\"10\" y=\"12\"/></stack></image>"
            << true << QStringList{"Red:100", "Roads/Old/Blue:100"}
            << drawn([&](QPainter& p) { p.drawImage(10, 12, red); p.drawImage(5, 5, blue); }) << QString();
        QTest::newRow("opacity and a hidden layer")
            << head + "<layer name=\"Green\" src=\"data/c.png\" x=\"1\" y=\"1\" visibility=\"hidden\"/>"
                      "<layer name=\"Red\" src=\"data/a.png\" x=\"0\" y=\"0\" opacity=\"0.5\"/></stack></image>"
            << true << QStringList{"Red:50", "!Green:100"}
            << drawn([&](QPainter& p) { p.setOpacity(0.5); p.drawImage(0, 0, red); }) << QString();
        QTest::newRow("layers past the canvas, no merged picture")
            << head + "<layer name=\"Red\" src=\"data/a.png\" x=\"30\" y=\"25\"/>"
                      "<layer name=\"Green\" src=\"data/c.png\" x=\"-4\" y=\"-3\"/>"
                      "<layer name=\"Away\" src=\"data/c.png\" x=\"100\" y=\"0\"/></stack></image>"
            << false << QStringList{"Away:100", "Green:100", "Red:100"}
            << drawn([&](QPainter& p) { p.drawImage(-4, -3, green); p.drawImage(30, 25, red); }) << QString();
        QTest::newRow("a blend it does not know")
            << head + "<layer name=\"Red\" src=\"data/a.png\" composite-op=\"svg:multiply\"/></stack></image>" << true
            << QStringList{"Red:100"} << drawn([&](QPainter& p) { p.drawImage(0, 0, red); }) << "svg:multiply";
        QTest::newRow("no stack.xml") << QByteArray() << true << QStringList{"Town:100"}
                                      << drawn([&](QPainter& p) { p.drawImage(0, 0, green); }) << QString();
    }
    void otherProgramsFilesOpenWithTheirLayers()
    {
        QFETCH(QByteArray, stack);
        QFETCH(bool, withMerged);
        QFETCH(QStringList, layers);
        QFETCH(QImage, expected);
        QFETCH(QString, notice);
        ZipMembers members{{"mimetype", "image/openraster"}};
        if (!stack.isNull())
            members.push_back({"stack.xml", stack});
        members.push_back({"data/a.png", pngOf(filled({20, 10}, Qt::red))});
        members.push_back({"data/b.png", pngOf(filled({10, 10}, QColor(0, 0, 255, 128)))});
        members.push_back({"data/c.png", pngOf(filled({8, 8}, Qt::green))});
        if (withMerged)
            members.push_back({"mergedimage.png", pngOf(expected)});
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("other.ora"));
        QVERIFY(writeZip(path, members));

        QString error;
        std::optional<OpenedOra> opened = readOraFile(path, error);
        QVERIFY2(opened, qPrintable(error));
        QStringList got;
        for (const TownLayer& layer : opened->items.layers())
            got << QStringLiteral("%1%2:%3").arg(layer.look.visible ? QString() : QStringLiteral("!"), layer.look.name).arg(layer.look.opacity);
        QCOMPARE(got, layers);
        const int difference = largestDifference(opened->town, expected);
        QVERIFY2(difference >= 0 && difference <= 1, qPrintable(QString::number(difference)));
        if (!notice.isEmpty())
            QVERIFY2(opened->notice.contains(notice), qPrintable(opened->notice));
    }

    // Our own town saved again by a program that keeps only the stack: it opens with the layers
    // that program kept, its items pictures now, and says so.
    void ourTownResavedOpensWithItsLayers()
    {
        TownDocument document;
        layeredTown(document, false, 100, true);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("town.ora"));
        QString error;
        QVERIFY2(writeOraFile(path, document.image(), document.items(), error), qPrintable(error));
        QVERIFY(dropMembersUnder(path, "burgolan/") > 0);

        std::optional<OpenedOra> opened = readOraFile(path, error);
        QVERIFY2(opened, qPrintable(error));
        QStringList names;
        for (const TownLayer& layer : opened->items.layers())
            names << layer.look.name;
        QCOMPARE(names, QStringList({QStringLiteral("Base"), firstLayerName(), QStringLiteral("Roads"),
                                     QStringLiteral("Notes & \"plans\"")}));
        QVERIFY(opened->notice.contains(QStringLiteral("pictures")));
        const int difference = largestDifference(opened->town, document.image());
        QVERIFY2(difference == 0, qPrintable(QString::number(difference)));
    }
};

QTEST_MAIN(TestOraLayers)
#include "test_ora_layers.moc"
