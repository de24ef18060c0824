// The virtual tabletop map: the layout (cells, padding to whole cells, the lead that puts a grid
// line on the picture's corner, the picture's size at each pixels per cell), and the file read
// back as JSON and its picture as PNG: the fields in Dungeondraft's order, the players' picture
// (the game master's and hidden layers left out), the walls in grid units from the corner, and
// a cancelled export that leaves nothing behind.
#include "town/items/item_edit.h"
#include "town/layers/layer_operations.h"
#include "town/town_document.h"
#include "support/core/town_fill.h"
#include "town/vtt/player_walls.h"
#include "town/vtt/vtt_export.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

using namespace burgolan;

namespace {

const QRgb kBackground = qRgb(1, 2, 3);
const QColor kSecretInk(20, 160, 40);
const QColor kHiddenInk(240, 200, 0);

QImage patterned(QSize size)
{
    QImage town(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            town.setPixel(x, y, qRgb(x * 2 % 256, y * 3 % 256, (x * 5 + y * 7) % 256));
    return town;
}

struct Written {
    VttOutcome outcome = VttOutcome::Failed;
    QJsonObject json;
    QImage picture;
    QByteArray text;
};

Written exportTown(const TownDocument& town, const VttOptions& options, const std::vector<QPolygonF>& walls = {})
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("town.dd2vtt"));
    Written written;
    QString error;
    written.outcome = writeVtt(path, town, options, walls, {}, &error);
    if (written.outcome != VttOutcome::Written) {
        qWarning() << error;
        return written;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return written;
    written.text = file.readAll();
    QJsonParseError parse;
    written.json = QJsonDocument::fromJson(written.text, &parse).object();
    if (parse.error != QJsonParseError::NoError)
        qWarning() << parse.errorString();
    written.picture = QImage::fromData(QByteArray::fromBase64(written.json.value("image").toString().toLatin1()), "PNG")
                          .convertToFormat(QImage::Format_RGB32);
    return written;
}

QPointF gridPoint(const QJsonValue& value)
{
    return {value.toObject().value("x").toDouble(), value.toObject().value("y").toDouble()};
}

VttOptions options(int cell, QPoint offset = {}, int pixelsPerGrid = 0, QRect area = {})
{
    VttOptions vtt;
    vtt.grid = GridGeometry{GridShape::Square, cell, offset};
    vtt.pixelsPerGrid = pixelsPerGrid;
    vtt.area = area;
    vtt.background = kBackground;
    return vtt;
}

} // namespace

class TestVttExport : public QObject {
    Q_OBJECT
private slots:
    void layout_data()
    {
        QTest::addColumn<QSize>("town");
        QTest::addColumn<QRect>("area");
        QTest::addColumn<int>("cell");
        QTest::addColumn<QPoint>("offset");
        QTest::addColumn<int>("pixelsPerGrid");
        QTest::addColumn<QPoint>("lead");
        QTest::addColumn<QSize>("cells");
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QPoint>("leadOut");
        QTest::newRow("whole cells") << QSize(320, 160) << QRect() << 32 << QPoint() << 0
                                     << QPoint() << QSize(10, 5) << QSize(320, 160) << QPoint();
        QTest::newRow("filled out to whole cells") << QSize(100, 65) << QRect() << 32 << QPoint() << 0
                                                   << QPoint() << QSize(4, 3) << QSize(128, 96) << QPoint();
        // Lines at x = 10 + 32k: the one before the town's corner is at -22.
        QTest::newRow("offset") << QSize(100, 65) << QRect() << 32 << QPoint(10, -5) << 0
                                << QPoint(22, 5) << QSize(4, 3) << QSize(128, 96) << QPoint(22, 5);
        QTest::newRow("offset of whole cells") << QSize(96, 64) << QRect() << 32 << QPoint(64, -32) << 0
                                               << QPoint() << QSize(3, 2) << QSize(96, 64) << QPoint();
        QTest::newRow("70 per cell") << QSize(100, 65) << QRect() << 50 << QPoint() << 70
                                     << QPoint() << QSize(2, 2) << QSize(140, 140) << QPoint();
        QTest::newRow("100 per cell") << QSize(100, 65) << QRect() << 50 << QPoint() << 100
                                      << QPoint() << QSize(2, 2) << QSize(200, 200) << QPoint();
        QTest::newRow("140 per cell, offset") << QSize(100, 65) << QRect() << 50 << QPoint(25, 0) << 140
                                              << QPoint(25, 0) << QSize(3, 2) << QSize(420, 280) << QPoint(70, 0);
        QTest::newRow("typed, smaller") << QSize(100, 65) << QRect() << 50 << QPoint(5, 0) << 33
                                        << QPoint(45, 0) << QSize(3, 2) << QSize(99, 66) << QPoint(29, 0);
        QTest::newRow("rectangle") << QSize(300, 200) << QRect(40, 30, 70, 50) << 32 << QPoint() << 0
                                   << QPoint(8, 30) << QSize(3, 3) << QSize(96, 96) << QPoint(8, 30);
        QTest::newRow("rectangle past the town") << QSize(300, 200) << QRect(250, 180, 100, 100) << 32 << QPoint()
                                                 << 0 << QPoint(26, 20) << QSize(3, 2) << QSize(96, 64) << QPoint(26, 20);
    }
    void layout()
    {
        QFETCH(QSize, town);
        QFETCH(QRect, area);
        QFETCH(int, cell);
        QFETCH(QPoint, offset);
        QFETCH(int, pixelsPerGrid);
        const std::optional<VttLayout> laid = vttLayout(town, area, GridGeometry{GridShape::Square, cell, offset}, pixelsPerGrid);
        QVERIFY(laid);
        QTEST(laid->lead, "lead");
        QTEST(laid->cells, "cells");
        QTEST(laid->pictureSize, "picture");
        QTEST(laid->leadOut, "leadOut");
        // The picture's corner is on a grid line of the town.
        QCOMPARE(((laid->corner().x() - offset.x()) % cell + cell) % cell, 0);
        QCOMPARE(((laid->corner().y() - offset.y()) % cell + cell) % cell, 0);
    }

    void noLayoutOutsideTheTown()
    {
        QVERIFY(!vttLayout(QSize(100, 100), QRect(200, 0, 10, 10), GridGeometry{}, 0));
    }

    // The picture at each pixels per cell is the one the layout names, the town where the lead
    // puts it (at 1:1 its very pixels) and the background around it.
    void pictureAndFields_data()
    {
        QTest::addColumn<QSize>("townSize");
        QTest::addColumn<int>("pixelsPerGrid");
        QTest::addColumn<QPoint>("offset");
        QTest::newRow("own cell") << QSize(90, 61) << 0 << QPoint();
        QTest::newRow("own cell, whole cells: the town's rows") << QSize(100, 60) << 0 << QPoint();
        QTest::newRow("own cell, offset") << QSize(90, 61) << 0 << QPoint(7, 12);
        QTest::newRow("70") << QSize(90, 61) << 70 << QPoint();
        QTest::newRow("100") << QSize(90, 61) << 100 << QPoint(7, 12);
        QTest::newRow("140") << QSize(90, 61) << 140 << QPoint();
    }
    void pictureAndFields()
    {
        QFETCH(QSize, townSize);
        QFETCH(int, pixelsPerGrid);
        QFETCH(QPoint, offset);
        TownDocument town;
        town.replaceTown(patterned(townSize));
        const VttOptions vtt = options(20, offset, pixelsPerGrid);
        const Written written = exportTown(town, vtt);
        QCOMPARE(written.outcome, VttOutcome::Written);
        const VttLayout laid = *vttLayout(town.size(), {}, vtt.grid, pixelsPerGrid);

        const QJsonObject& json = written.json;
        QCOMPARE(json.value("format").toDouble(), 0.3);
        const QJsonObject resolution = json.value("resolution").toObject();
        QCOMPARE(gridPoint(resolution.value("map_origin")), QPointF(0, 0));
        QCOMPARE(gridPoint(resolution.value("map_size")), QPointF(laid.cells.width(), laid.cells.height()));
        QCOMPARE(resolution.value("pixels_per_grid").toInt(), pixelsPerGrid > 0 ? pixelsPerGrid : 20);
        QCOMPARE(json.value("line_of_sight").toArray().size(), 0);
        for (const char* empty : {"objects_line_of_sight", "portals", "lights"}) {
            QVERIFY2(json.value(empty).isArray(), empty);
            QCOMPARE(json.value(empty).toArray().size(), 0);
        }
        QCOMPARE(json.value("environment").toObject().value("baked_lighting"), QJsonValue(false));
        QCOMPARE(json.value("environment").toObject().value("ambient_light").toString(), QStringLiteral("ffffffff"));
        // Dungeondraft's order, which QJsonObject does not keep.
        qsizetype at = -1;
        for (const char* key : {"\"format\"", "\"resolution\"", "\"line_of_sight\"", "\"objects_line_of_sight\"",
                                "\"portals\"", "\"environment\"", "\"lights\"", "\"image\""}) {
            const qsizetype next = written.text.indexOf(key, at + 1);
            QVERIFY2(next > at, key);
            at = next;
        }

        QCOMPARE(written.picture.size(), laid.pictureSize);
        QCOMPARE(written.picture.size(), laid.cells * (pixelsPerGrid > 0 ? pixelsPerGrid : 20));
        const QSize scaled(std::max(1L, std::lround(townSize.width() * laid.scale())),
                           std::max(1L, std::lround(townSize.height() * laid.scale())));
        const QRect townPart(laid.leadOut, scaled);
        for (int y = 0; y < written.picture.height(); ++y) {
            for (int x = 0; x < written.picture.width(); ++x) {
                if (!townPart.contains(x, y)) {
                    QCOMPARE(written.picture.pixel(x, y), kBackground);
                } else if (pixelsPerGrid == 0) {
                    QCOMPARE(written.picture.pixel(x, y), town.image().pixel(QPoint(x, y) - laid.leadOut));
                }
            }
        }
        if (pixelsPerGrid != 0) // scaled smoothly: near the town's colour at the middle of the area
            QVERIFY(written.picture.pixel(townPart.center()) != kBackground);
    }

    void rectangleShowsItsPart()
    {
        TownDocument town;
        town.replaceTown(patterned(QSize(200, 150)));
        const QRect area(33, 21, 50, 40);
        const Written written = exportTown(town, options(16, QPoint(), 0, area));
        QCOMPARE(written.outcome, VttOutcome::Written);
        const VttLayout laid = *vttLayout(town.size(), area, GridGeometry{GridShape::Square, 16, {}}, 0);
        QCOMPARE(laid.lead, QPoint(1, 5));
        QCOMPARE(written.picture.size(), QSize(64, 48));
        QCOMPARE(written.picture.copy(QRect(laid.leadOut, area.size())), town.image().copy(area));
        QCOMPARE(written.picture.pixel(0, 0), kBackground);
        QCOMPARE(written.picture.pixel(63, 47), kBackground);
    }

    void gameMastersAndHiddenLayersStayOut()
    {
        TownDocument town;
        town.replaceTown(patterned(QSize(80, 60)));
        const QImage base = town.image().copy();
        const LayerId secret = addLayerAboveCurrent(town);
        town.addItem(StrokeItem{kSecretInk, kSecretInk, 6, {{20.5, 20.5}}});
        LayerLook look = town.items().findLayer(secret)->look;
        look.gameMasterOnly = true;
        QVERIFY(town.apply(ChangeLayer{secret, look}));
        const LayerId hidden = addLayerAboveCurrent(town);
        town.addItem(StrokeItem{kHiddenInk, kHiddenInk, 6, {{50.5, 40.5}}});
        look = town.items().findLayer(hidden)->look;
        look.visible = false;
        QVERIFY(town.apply(ChangeLayer{hidden, look}));
        QCOMPARE(town.image().pixel(20, 20), kSecretInk.rgb()); // the game master sees it

        const Written written = exportTown(town, options(20));
        QCOMPARE(written.outcome, VttOutcome::Written);
        QCOMPARE(written.picture, base);
    }

    // The walls come from the layers the players see: a building on the game master's layer or on
    // a hidden one blocks nobody's sight. The rectangle keeps those that reach into it.
    void wallsOfThePlayersLayers_data()
    {
        QTest::addColumn<bool>("secret");
        QTest::addColumn<bool>("hidden");
        QTest::addColumn<QRect>("area");
        QTest::addColumn<QRect>("expected"); // the walls' bounds
        QTest::newRow("all seen") << false << false << QRect() << QRect(10, 10, 70, 60);
        QTest::newRow("game master's left out") << true << false << QRect() << QRect(10, 10, 20, 60);
        QTest::newRow("hidden left out") << false << true << QRect() << QRect(10, 10, 70, 20);
        QTest::newRow("both left out") << true << true << QRect() << QRect(10, 10, 20, 20);
        QTest::newRow("rectangle") << false << false << QRect(45, 0, 55, 40) << QRect(60, 10, 20, 20);
    }
    void wallsOfThePlayersLayers()
    {
        QFETCH(bool, secret);
        QFETCH(bool, hidden);
        QFETCH(QRect, area);
        QFETCH(QRect, expected);
        TownDocument town;
        town.replaceTown(patterned(QSize(100, 80)));
        QVERIFY(test::fillArea(town, QRect(10, 10, 20, 20), Qt::black));
        const LayerId secretLayer = addLayerAboveCurrent(town);
        QVERIFY(test::fillArea(town, QRect(60, 10, 20, 20), Qt::black));
        const LayerId hiddenLayer = addLayerAboveCurrent(town);
        QVERIFY(test::fillArea(town, QRect(10, 50, 20, 20), Qt::black));
        LayerLook look = town.items().findLayer(secretLayer)->look;
        look.gameMasterOnly = secret;
        QVERIFY(town.apply(ChangeLayer{secretLayer, look}));
        look = town.items().findLayer(hiddenLayer)->look;
        look.visible = !hidden;
        QVERIFY(town.apply(ChangeLayer{hiddenLayer, look}));

        const std::vector<QPolygonF> walls = playerWalls(town, area);
        QRectF bounds;
        for (const QPolygonF& wall : walls)
            bounds |= wall.boundingRect();
        // Within the pixel the outlines may stray by.
        const QRectF want(expected);
        const bool near = std::abs(bounds.left() - want.left()) <= 1 && std::abs(bounds.top() - want.top()) <= 1
            && std::abs(bounds.right() - want.right()) <= 1 && std::abs(bounds.bottom() - want.bottom()) <= 1;
        QVERIFY2(near, qPrintable(QStringLiteral("%1 %2 %3 %4").arg(bounds.x()).arg(bounds.y()).arg(bounds.width()).arg(bounds.height())));
        // The file carries them, in grid units.
        const Written written = exportTown(town, options(10, QPoint(), 0, area), walls);
        QCOMPARE(written.json.value("line_of_sight").toArray().size(), qsizetype(walls.size()));
    }

    // Outlines in town pixels come out closed, in grid units from the picture's corner.
    void wallsInGridUnits()
    {
        TownDocument town;
        town.replaceTown(patterned(QSize(100, 100)));
        const std::vector<QPolygonF> walls{QPolygonF({{12, 20}, {52, 20}, {52, 40}}),
                                           QPolygonF({{70, 70}, {80, 70}, {80, 90}, {70, 70}})};
        const QRect area(10, 10, 80, 80);
        const Written written = exportTown(town, options(20, QPoint(2, 0), 0, area), walls);
        QCOMPARE(written.outcome, VttOutcome::Written);
        // Lines at x = 2 + 20k and y = 20k: the corner is at (2, 0).
        const QJsonArray lines = written.json.value("line_of_sight").toArray();
        QCOMPARE(lines.size(), 2);
        const QJsonArray first = lines[0].toArray();
        QCOMPARE(first.size(), 4);
        QCOMPARE(gridPoint(first[0]), QPointF(0.5, 1));
        QCOMPARE(gridPoint(first[1]), QPointF(2.5, 1));
        QCOMPARE(gridPoint(first[2]), QPointF(2.5, 2));
        QCOMPARE(gridPoint(first[3]), QPointF(0.5, 1));
        QCOMPARE(lines[1].toArray().size(), 4); // closed already: not closed again
        QCOMPARE(gridPoint(lines[1].toArray()[2]), QPointF(3.9, 4.5));
    }

    void cancelledLeavesNothing_data()
    {
        QTest::addColumn<bool>("existing");
        QTest::newRow("new file") << false;
        QTest::newRow("over a file") << true;
    }
    void cancelledLeavesNothing()
    {
        QFETCH(bool, existing);
        TownDocument town;
        town.replaceTown(patterned(QSize(3000, 2000)));
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("town.dd2vtt"));
        if (existing) {
            QFile old(path);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("old");
        }
        int calls = 0;
        const VttOutcome outcome = writeVtt(path, town, options(30), {}, [&](int done, int total) {
            ++calls;
            return done * 2 < total;
        }, nullptr);
        QCOMPARE(outcome, VttOutcome::Cancelled);
        QVERIFY(calls > 1);
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
                 existing ? QStringList{QStringLiteral("town.dd2vtt")} : QStringList());
        if (existing) {
            QFile old(path);
            QVERIFY(old.open(QIODevice::ReadOnly));
            QCOMPARE(old.readAll(), QByteArray("old"));
        }
    }

    void tooLargeRefused()
    {
        TownDocument town;
        town.replaceTown(patterned(QSize(400, 300)));
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("town.dd2vtt"));
        QString error;
        // 400 pixels of 4-pixel cells at 1024 a cell: far past a PNG's sides.
        QCOMPARE(writeVtt(path, town, options(4, {}, 1024), {}, {}, &error), VttOutcome::Failed);
        QVERIFY(!error.isEmpty());
        QVERIFY(!QFile::exists(path));
    }
};

QTEST_GUILESS_MAIN(TestVttExport)
#include "test_vtt_export.moc"
