// A town saved as an OpenRaster file opens again as the same pixels and the same items over the
// same base, so that every item can still be taken back; other programs see the town in its
// merged picture. Damaged and hostile files are refused with a message, a picture changed by
// another program opens without items, and a failed save leaves the old file as it was.
#include "support/core/file_size_limit.h"
#include "support/core/item_pictures.h"
#include "support/core/picture_files.h"
#include "support/core/png_bytes.h"
#include "support/core/zip_members.h"
#include "town/grid_stamp.h"
#include "town/town_document.h"
#include "town/town_file/item_description.h"
#include "town/town_file/ora_file.h"
#include "town/town_painter.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

#include <zip.h>

#include <numeric>

using namespace burgolan;
using namespace burgolan::testing;

namespace {

// Every kind of item, overlapping, over the town now in `document`.
void drawEveryKind(TownDocument& document)
{
    const QImage house = keyedBuilding(30, 24, qRgb(200, 0, 0));
    stampPicture(document, QPoint(20, 30), house);
    stampPicture(document, QPoint(-10, 250), keyedBuilding(41, 17, qRgb(0, 90, 200)));
    document.beginEdit(QStringLiteral("Draw"));
    paintDabs(document, {QPointF(10.3, 12.7), QPointF(40.1 / 3, 80.25), QPointF(299.5, 100.0 / 7)}, 4.5, Qt::blue,
              QColor(255, 200, 0));
    document.endEdit();
    TextStyle style;
    style.HaloWidth = 2;
    style.HaloColor = QColor(255, 255, 200);
    printLabel(document, QPointF(35.5, 28.25), QStringLiteral("Mill Street"), style, QColor(20, 20, 20));
    GridLook grid;
    grid.geometry = GridGeometry{GridShape::Hex, 23, QPoint(3, 5)};
    grid.colour = QColor(0, 120, 0);
    grid.opacity = 60;
    stampGrid(document, grid);
    stampPicture(document, QPoint(150, 100), house);
    paintDab(document, QPointF(150.5, 110.5), 9, Qt::black, Qt::white);
}

// A 300 x 280 town of one colour with one item of each kind.
void everyKindOnGround(TownDocument& document)
{
    QImage town(300, 280, QImage::Format_RGB32);
    town.fill(qRgb(230, 225, 200));
    document.replaceTown(town, {}, qRgb(230, 225, 200));
    drawEveryKind(document);
}

QString townFile(const QTemporaryDir& folder)
{
    return folder.filePath(QStringLiteral("town.ora"));
}

// Makes the stored member `name` claim `size` bytes in both its headers, leaving its data alone.
bool claimSize(const QString& path, const QByteArray& name, quint32 size)
{
    QByteArray bytes = fileBytes(path);
    int patched = 0;
    const auto patch = [&](const QByteArray& signature, int sizeAt, int nameLengthAt, int nameAt) {
        for (qsizetype at = bytes.indexOf(signature); at >= 0; at = bytes.indexOf(signature, at + 4)) {
            const int nameLength = quint8(bytes[at + nameLengthAt]) | quint8(bytes[at + nameLengthAt + 1]) << 8;
            if (bytes.mid(at + nameAt, nameLength) != name)
                continue;
            for (int k = 0; k < 4; ++k)
                bytes[at + sizeAt + k] = char(size >> (8 * k));
            ++patched;
        }
    };
    patch(QByteArray("PK\x03\x04", 4), 22, 26, 30);
    patch(QByteArray("PK\x01\x02", 4), 24, 28, 46);
    QFile file(path);
    return patched == 2 && file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// How a file names its pixels: as written now (the rows' hashes), as older files did (a CRC-64,
// version 2), or not at all (compared with the picture).
enum class PixelsNamed { RowHashes, Crc64, NotAtAll };

} // namespace

class TestOraFile : public QObject {
    Q_OBJECT

private slots:
    void reopensPixelsItemsAndBase_data()
    {
        QTest::addColumn<bool>("baseColour");
        QTest::newRow("base of one colour") << true;
        QTest::newRow("base picture") << false;
    }

    void reopensPixelsItemsAndBase()
    {
        QFETCH(bool, baseColour);
        const QImage base = baseColour ? QImage() : noisePicture(QSize(300, 280), 5);
        TownDocument document;
        if (baseColour) {
            QImage town(300, 280, QImage::Format_RGB32);
            town.fill(qRgb(230, 225, 200));
            document.replaceTown(town, {}, qRgb(230, 225, 200));
        } else {
            document.replaceTown(base);
        }
        drawEveryKind(document);
        // Ids that no longer follow the drawing order, with a gap: the file keeps each one.
        const std::vector<ItemId> drawn = document.items().ids();
        QVERIFY(document.reorderItems({drawn.front()}, true));
        QVERIFY(document.removeItems({drawn[1]}));

        QTemporaryDir folder;
        QString error;
        QVERIFY2(writeOraFile(townFile(folder), document.image(), document.items(), error), qPrintable(error));
        std::optional<OpenedOra> opened = readOraFile(townFile(folder), error);
        QVERIFY2(opened, qPrintable(error));
        QVERIFY(opened->notice.isEmpty());

        QCOMPARE(opened->town, document.image());
        QCOMPARE(opened->items.ids(), document.items().ids());
        QCOMPARE(opened->items.base().colour(), document.items().base().colour());
        const auto savedItems = document.items().ordered();
        const auto openedItems = opened->items.ordered();
        for (std::size_t k = 0; k < savedItems.size(); ++k)
            QCOMPARE(openedItems[k]->index(), savedItems[k]->index());

        // The base under the items came back too: taking every item out leaves it bare.
        std::vector<QRect> changed;
        while (opened->items.count() > 0) {
            ItemEdit remove = RemoveItem{opened->items.topmost()};
            QVERIFY(opened->items.apply(opened->town, remove, changed));
        }
        if (baseColour) {
            QImage bare(opened->town.size(), QImage::Format_RGB32);
            bare.fill(qRgb(230, 225, 200));
            QCOMPARE(opened->town, bare);
        } else {
            QCOMPARE(opened->town, base);
        }
    }

    // Layers come back with their order, names, visibility, lock, opacity and mark, and each item
    // on its own layer; the town shows as it did.
    void reopensLayers()
    {
        TownDocument document;
        everyKindOnGround(document);
        QVERIFY(document.apply(AddLayer{0, LayerLook{QStringLiteral("Water"), true, false, 60, false}, 0}));
        QVERIFY(document.apply(AddLayer{0, LayerLook{QStringLiteral("GM Notes"), false, true, 100, true}, 2}));
        const std::vector<TownLayer> layers = document.items().layers();
        const std::vector<ItemId> drawn = document.items().ids();
        QVERIFY(document.apply(MoveToLayer{drawn[1], layers[0].id}));
        QVERIFY(document.apply(MoveToLayer{drawn[2], layers[2].id}));

        QTemporaryDir folder;
        QString error;
        QVERIFY2(writeOraFile(townFile(folder), document.image(), document.items(), error), qPrintable(error));
        std::optional<OpenedOra> opened = readOraFile(townFile(folder), error);
        QVERIFY2(opened, qPrintable(error));
        QVERIFY(opened->notice.isEmpty());
        QCOMPARE(opened->town, document.image());
        QVERIFY(opened->items.layers() == document.items().layers());
        QCOMPARE(opened->items.ids(), document.items().ids());
        for (const ItemId id : drawn)
            QCOMPARE(opened->items.layerOf(id), document.items().layerOf(id));
    }

    // A town file written before items kept their ids names none: its items get 1, 2, ... in
    // drawing order, and the town is the same.
    void filesWithoutIdsNumberTheirItemsInDrawingOrder()
    {
        TownDocument document;
        everyKindOnGround(document);
        const std::vector<ItemId> drawn = document.items().ids();
        QVERIFY(document.reorderItems({drawn.front()}, true));
        QTemporaryDir folder;
        QString error;
        QVERIFY2(writeOraFile(townFile(folder), document.image(), document.items(), error), qPrintable(error));
        QByteArray json = memberBytes(townFile(folder), "burgolan/items.json");
        const qsizetype ids = json.indexOf(",\"ids\":[");
        QVERIFY(ids > 0);
        json.remove(ids, json.indexOf(']', ids) + 1 - ids);
        QVERIFY(changeMember(townFile(folder), "burgolan/items.json", json));

        std::optional<OpenedOra> opened = readOraFile(townFile(folder), error);
        QVERIFY2(opened, qPrintable(error));
        QCOMPARE(opened->town, document.image());
        std::vector<ItemId> numbered(drawn.size());
        std::iota(numbered.begin(), numbered.end(), ItemId(1));
        QCOMPARE(opened->items.ids(), numbered);
        QVERIFY(opened->items.ids() != document.items().ids());
    }

    void otherProgramsSeeTheTown()
    {
        TownDocument document;
        document.replaceTown(noisePicture(QSize(600, 150), 9));
        drawEveryKind(document);
        QTemporaryDir folder;
        QString error;
        QVERIFY2(writeOraFile(townFile(folder), document.image(), document.items(), error), qPrintable(error));

        int method = -1;
        qint64 index = -1;
        QCOMPARE(memberBytes(townFile(folder), "mimetype", &method, &index), QByteArray("image/openraster"));
        QCOMPARE(index, qint64(0));
        QCOMPARE(method, ZIP_CM_STORE);
        // Where programs that know the format look for the mime type without unpacking.
        QCOMPARE(fileBytes(townFile(folder)).mid(30, 24), QByteArray("mimetypeimage/openraster"));

        QByteArray merged = memberBytes(townFile(folder), "mergedimage.png", &method);
        QCOMPARE(method, ZIP_CM_STORE);
        QBuffer buffer(&merged);
        QImageReader reader(&buffer, "png");
        QCOMPARE(reader.read().convertToFormat(QImage::Format_RGB32), document.image());

        QByteArray thumbnail = memberBytes(townFile(folder), "Thumbnails/thumbnail.png");
        QImage small;
        QVERIFY(small.loadFromData(thumbnail, "PNG"));
        QCOMPARE(small.size(), QSize(256, 64));

        QXmlStreamReader stack(memberBytes(townFile(folder), "stack.xml"));
        QStringList layers;
        QSize size;
        while (!stack.atEnd()) {
            stack.readNext();
            if (stack.isStartElement() && stack.name() == QLatin1String("image"))
                size = QSize(stack.attributes().value("w").toInt(), stack.attributes().value("h").toInt());
            if (stack.isStartElement() && stack.name() == QLatin1String("layer"))
                layers << stack.attributes().value("src").toString();
        }
        QVERIFY2(!stack.hasError(), qPrintable(stack.errorString()));
        QCOMPARE(size, QSize(600, 150));
        QCOMPARE(layers, QStringList{QStringLiteral("mergedimage.png")});
    }

    void changedFilesOpenAsTheirPictureWithoutItems_data()
    {
        QTest::addColumn<bool>("retouchPicture");
        QTest::addColumn<bool>("breakItems");
        QTest::addColumn<int>("named");
        QTest::addColumn<QString>("notice");
        const int rows = int(PixelsNamed::RowHashes), crc = int(PixelsNamed::Crc64), none = int(PixelsNamed::NotAtAll);
        QTest::newRow("picture retouched by another program") << true << false << rows << "changed by another program";
        QTest::newRow("items that no longer draw the picture") << false << true << rows << "no longer draw the saved picture";
        QTest::newRow("the same, named by a CRC-64") << false << true << crc << "no longer draw the saved picture";
        QTest::newRow("the same, in a file without the pixels' checksum") << false << true << none << "no longer draw the saved picture";
        QTest::newRow("untouched, named by a CRC-64") << false << false << crc << "";
        QTest::newRow("untouched, without the pixels' checksum") << false << false << none << "";
    }

    void changedFilesOpenAsTheirPictureWithoutItems()
    {
        QFETCH(bool, retouchPicture);
        QFETCH(bool, breakItems);
        QFETCH(int, named);
        QFETCH(QString, notice);
        TownDocument document;
        QImage town(120, 90, QImage::Format_RGB32);
        town.fill(Qt::white);
        document.replaceTown(town, {}, qRgb(255, 255, 255));
        drawEveryKind(document);
        QTemporaryDir folder;
        const QString path = townFile(folder);
        QString error;
        QVERIFY2(writeOraFile(path, document.image(), document.items(), error), qPrintable(error));

        QImage expected = document.image();
        if (retouchPicture) {
            expected = noisePicture(QSize(120, 90), 3);
            QVERIFY(changeMember(path, "mergedimage.png", qtPng(expected)));
        } else {
            QByteArray json = memberBytes(path, "burgolan/items.json");
            if (breakItems) {
                QVERIFY(json.contains("\"radius\":4.5"));
                json.replace("\"radius\":4.5", "\"radius\":3.5");
            }
            const qsizetype at = json.indexOf(",\"pixelsXxh3\":\"");
            QVERIFY(at > 0);
            const qsizetype length = qsizetype(strlen(",\"pixelsXxh3\":\"0123456789abcdef\""));
            if (named != int(PixelsNamed::RowHashes)) {
                QVERIFY(json.contains("\"version\":3"));
                json.replace("\"version\":3", "\"version\":2");
                const QByteArray crc = named == int(PixelsNamed::Crc64)
                                           ? ",\"pixelsCrc64\":\"" + QByteArray::number(townPixelsCrc(expected), 16).rightJustified(16, '0') + '"'
                                           : QByteArray();
                json.replace(at, length, crc);
                QVERIFY(!json.contains("pixelsXxh3"));
            }
            QVERIFY(changeMember(path, "burgolan/items.json", json));
        }
        std::optional<OpenedOra> opened = readOraFile(path, error);
        QVERIFY2(opened, qPrintable(error));
        QCOMPARE(opened->town, expected);
        if (notice.isEmpty()) {
            QVERIFY2(opened->notice.isEmpty(), qPrintable(opened->notice));
            QCOMPARE(opened->items.count(), document.items().count());
            return;
        }
        QCOMPARE(opened->items.count(), std::size_t(0));
        QVERIFY2(opened->notice.contains(notice), qPrintable(opened->notice));
    }

    void refusesHostileFiles_data()
    {
        QTest::addColumn<QString>("spoil");
        QTest::addColumn<QString>("message");
        QTest::newRow("cut in half") << "cut" << "Not a zip archive";
        QTest::newRow("not a zip at all") << "text" << "Not a zip archive";
        QTest::newRow("no merged picture") << "delete mergedimage.png" << "no member mergedimage.png";
        QTest::newRow("no label sheet") << "delete burgolan/labels/0.png" << "no member burgolan/labels/0.png";
        QTest::newRow("no base picture") << "delete burgolan/base.png" << "no member burgolan/base.png";
        QTest::newRow("another mime type") << "mimetype image/png" << "not an OpenRaster file";
        QTest::newRow("description of wrong types")
            << "burgolan/items.json {\"format\":\"burgolan-town-items\",\"version\":1,\"width\":\"wide\"}"
            << "“width” is not a number";
        QTest::newRow("member outside the file") << "member outside" << "outside the file";
        QTest::newRow("base picture of another size") << "burgolan/base.png small" << "not the town's size";
        QTest::newRow("sheet not a picture") << "burgolan/labels/0.png junk" << "burgolan/labels/0.png";
        QTest::newRow("base picture claims 4 GB") << "claim burgolan/base.png" << "claims a size it cannot have";
    }

    void refusesHostileFiles()
    {
        QFETCH(QString, spoil);
        QFETCH(QString, message);
        TownDocument document;
        document.replaceTown(noisePicture(QSize(200, 120), 1));
        drawEveryKind(document);
        QTemporaryDir folder;
        const QString path = townFile(folder);
        QString error;
        QVERIFY2(writeOraFile(path, document.image(), document.items(), error), qPrintable(error));

        // "delete <member>", "claim <member>", or "<member> <what to put there>".
        const bool verbFirst = spoil.startsWith(QLatin1String("delete ")) || spoil.startsWith(QLatin1String("claim "));
        const QString member = spoil.section(QLatin1Char(' '), verbFirst ? 1 : 0, verbFirst ? 1 : 0);
        const QByteArray name = member.toUtf8();
        if (spoil == QLatin1String("cut")) {
            QVERIFY(QFile::resize(path, QFileInfo(path).size() / 2));
        } else if (spoil == QLatin1String("text")) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write("image/openraster, honestly\n") > 0);
        } else if (spoil.startsWith(QLatin1String("delete "))) {
            QVERIFY(changeMember(path, name.constData(), QByteArray()));
        } else if (spoil.startsWith(QLatin1String("claim "))) {
            QVERIFY(claimSize(path, name, 0xF0000000u));
        } else if (spoil == QLatin1String("member outside")) {
            QByteArray json = memberBytes(path, "burgolan/items.json");
            json.replace("burgolan/labels/0.png", "burgolan/../../labels/0.png");
            QVERIFY(changeMember(path, "burgolan/items.json", json));
        } else if (spoil.endsWith(QLatin1String(" small"))) {
            QVERIFY(changeMember(path, name.constData(), testing::qtPng(noisePicture(QSize(20, 12), 2))));
        } else if (spoil.endsWith(QLatin1String(" junk"))) {
            QVERIFY(changeMember(path, name.constData(), QByteArray("\x89PNG\r\n\x1a\n but then nothing", 26)));
        } else {
            QVERIFY(changeMember(path, name.constData(), spoil.section(QLatin1Char(' '), 1).toUtf8()));
        }

        QVERIFY(!readOraFile(path, error));
        QVERIFY2(error.contains(QLatin1String("town.ora cannot be opened")), qPrintable(error));
        QVERIFY2(error.contains(message), qPrintable(error));
    }

    void failedSaveKeepsTheOldFile()
    {
        TownDocument document;
        document.replaceTown(noisePicture(QSize(64, 64), 4));
        QTemporaryDir folder;
        const QString path = townFile(folder);
        QString error;
        QVERIFY2(writeOraFile(path, document.image(), document.items(), error), qPrintable(error));
        const QByteArray old = fileBytes(path);

        // A town far larger than the disk has room for.
        document.replaceTown(noisePicture(QSize(700, 700), 6));
        drawEveryKind(document);
        {
            testing::FileSizeLimit full(old.size() + 4096);
            QVERIFY(!writeOraFile(path, document.image(), document.items(), error));
        }
        QVERIFY2(error.contains(QLatin1String("could not be saved")), qPrintable(error));
        QCOMPARE(fileBytes(path), old);
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("town.ora")});

        QVERIFY(!writeOraFile(folder.filePath(QStringLiteral("no such folder/town.ora")), document.image(),
                              document.items(), error));
        QVERIFY2(error.contains(QLatin1String("no such folder")), qPrintable(error));
    }
};

QTEST_MAIN(TestOraFile)
#include "test_ora_file.moc"
