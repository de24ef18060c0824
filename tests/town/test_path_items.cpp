// Paths as the town draws them: each style draws the same whole and in parts (across the squares
// it is drawn in), comes back from the town file's description as it went, and looks as it
// says (edges, ends, dashes, fills); a point moved, put in or taken out draws again only where
// the path changed, and undone gives back the town bit for bit.
#include "support/core/item_pictures.h"
#include "town/items/path_patterns.h"
#include "town/items/town_item.h"
#include "town/town_document.h"
#include "town/town_file/item_description.h"

#include <QJsonDocument>
#include <QPainter>
#include <QtTest>

using namespace burgolan;

Q_DECLARE_METATYPE(burgolan::PathItem)

namespace {

const QSize kTown(1300, 1100);

PathItem path(std::vector<QPointF> points, PathStyle style, bool closed = false, int smoothness = 60)
{
    PathItem made;
    made.points = std::move(points);
    made.style = std::move(style);
    made.closed = closed;
    made.smoothness = smoothness;
    return reshaped(std::move(made));
}

PathStyle band(double width, QColor colour, double edge = 0, QColor edgeColour = Qt::black)
{
    PathStyle style;
    style.width = width;
    style.colour = colour;
    style.edgeWidth = edge;
    style.edgeColour = edgeColour;
    return style;
}

PathStyle squared(PathStyle style)
{
    style.ends = PathEnds::Square;
    return style;
}

PathStyle area(PathFill fill, double edge = 0)
{
    PathStyle style;
    style.fill = fill;
    style.fillColour = QColor(110, 150, 70);
    style.pattern = QStringLiteral("fields");
    style.edgeWidth = edge;
    style.edgeColour = QColor(90, 70, 40);
    return style;
}

// A river's bends across the town, crossing the squares paths are drawn in.
const std::vector<QPointF> kBends{{-40, 300.5}, {250, 120}, {520, 610.25}, {530, 600}, {900, 820}, {1340, 500}};
const std::vector<QPointF> kRing{{200, 200}, {1000, 150.5}, {1100, 900}, {600, 1000}, {150, 700}};

QImage drawn(const TownItem& item, const std::vector<QRect>& parts)
{
    QImage town = testing::noisePicture(kTown, 3);
    QPainter painter(&town);
    for (const QRect& part : parts) {
        painter.save();
        painter.setClipRect(part);
        drawItem(painter, item, part);
        painter.restore();
    }
    return town;
}

QImage drawnWhole(const TownItem& item)
{
    return drawn(item, {QRect(QPoint(0, 0), kTown)});
}

QImage fresh(const TownDocument& document, QRgb paper)
{
    QImage picture(document.size(), QImage::Format_RGB32);
    picture.fill(paper);
    document.items().drawAll(picture);
    return picture;
}

void addStyles()
{
    QTest::addColumn<PathItem>("item");
    QTest::newRow("round band") << path(kBends, band(40, QColor(70, 120, 200)));
    QTest::newRow("see-through band with banks") << path(kBends, band(120, QColor(70, 120, 200, 150), 14, QColor(120, 100, 60)));
    QTest::newRow("square ends, straight") << path(kBends, squared(band(30, QColor(140, 140, 130), 4)), false, 0);
    QTest::newRow("dashed trail") << path(kBends, [] { PathStyle s = band(6, QColor(120, 90, 50)); s.dash = 14; s.gap = 9; return s; }());
    // Straight dashes with square ends: in most squares a set of single lines.
    QTest::newRow("dashed, square, straight") << path(kBends, [] { PathStyle s = squared(band(7, QColor(120, 90, 50))); s.dash = 30; s.gap = 12; return s; }(), false, 0);
    QTest::newRow("closed band (a wall)") << path(kRing, band(24, QColor(120, 118, 110), 4), true);
    QTest::newRow("straight wall, square ends") << path(kRing, squared(band(8, QColor(128, 122, 116), 1)), true, 0);
    QTest::newRow("area of one colour") << path(kRing, area(PathFill::Colour), true);
    QTest::newRow("patterned area with an edge") << path(kRing, area(PathFill::Pattern, 5), true, 100);
    QTest::newRow("widest band") << path({{100, 100}, {1200, 1000}}, band(kMaxPathWidth, QColor(200, 30, 30)));
    QTest::newRow("one point") << path({{650.5, 550}}, band(30, QColor(0, 0, 0), 3));
    QTest::newRow("erased across") << [] {
        PathItem erased = path(kBends, band(50, QColor(70, 120, 200, 220), 6));
        erased.erased.add({{520, 600}, {524, 603}, {900, 820}}, 20);
        erased.erased.add({{250, 121}}, 4.5);
        return erased;
    }();
    QTest::newRow("closed, of two points") << path({{100, 900}, {1200, 300}}, area(PathFill::Pattern, 6), true);
}

} // namespace

class TestPathItems : public QObject {
    Q_OBJECT

private slots:
    void drawsTheSameWholeAndInParts_data() { addStyles(); }
    void drawsTheSameWholeAndInParts()
    {
        QFETCH(PathItem, item);
        const QImage base = testing::noisePicture(kTown, 3);
        const QImage whole = drawnWhole(item);
        QVERIFY(whole != base);
        std::vector<QRect> parts;
        for (int y = 0; y < kTown.height(); y += 61)
            for (int x = 0; x < kTown.width(); x += 97)
                parts.emplace_back(x, y, 97, 61);
        QCOMPARE(drawn(item, parts), whole);
        // Everything it colours lies in its areas.
        const std::vector<QRect> areas = itemAreas(item);
        for (int y = 0; y < kTown.height(); y += 3)
            for (int x = 0; x < kTown.width(); x += 3)
                if (whole.pixel(x, y) != base.pixel(x, y))
                    QVERIFY2(std::any_of(areas.begin(), areas.end(), [&](const QRect& a) { return a.contains(x, y); }),
                             qPrintable(QStringLiteral("%1, %2 lies outside its areas").arg(x).arg(y)));
    }

    void comesBackFromTheDescription_data() { addStyles(); }
    void comesBackFromTheDescription()
    {
        QFETCH(PathItem, item);
        const TownItem town = item;
        const QByteArray json = encodeItems({&town}).json;
        QString error;
        std::optional<DecodedItems> back = decodeItems(QJsonDocument::fromJson(json).array(), error);
        QVERIFY2(back, qPrintable(error));
        QVERIFY(attachPictures(*back, [](const QString&, QString&) { return QImage(); }, error));
        const auto* read = std::get_if<PathItem>(&back->items.front());
        QVERIFY(read);
        QVERIFY(read->sameAs(item));
        QCOMPARE(drawnWhole(*read), drawnWhole(item));
    }

    // What each style promises, at pixels chosen on a small town.
    void looksAsItsStyleSays()
    {
        const QRgb paper = qRgb(255, 255, 255);
        const auto onPaper = [&](const PathItem& item) {
            QImage town(200, 100, QImage::Format_RGB32);
            town.fill(paper);
            QPainter painter(&town);
            drawItem(painter, item, town.rect());
            return town;
        };
        // A band 20 wide with edges of 4: band colour at its middle, the edge's just inside its
        // reach, the paper just outside it; round ends stop at the reach, square ones fill the
        // corner.
        const QImage road = onPaper(path({{40, 50}, {160, 50}}, band(20, Qt::red, 4, Qt::blue)));
        QCOMPARE(road.pixel(100, 50), qRgb(255, 0, 0));
        QCOMPARE(road.pixel(100, 50 - 12), qRgb(0, 0, 255));
        QCOMPARE(road.pixel(100, 50 - 16), paper);
        QCOMPARE(road.pixel(40 - 12, 50 + 12), paper);
        PathStyle square = band(20, Qt::red, 4, Qt::blue);
        square.ends = PathEnds::Square;
        QCOMPARE(onPaper(path({{40, 50}, {160, 50}}, square)).pixel(40 - 12, 50 + 12), qRgb(0, 0, 255));

        // Dashes of 10 with gaps of 10, along the curve from its start.
        PathStyle trail = band(4, Qt::black);
        trail.dash = 10;
        trail.gap = 10;
        trail.ends = PathEnds::Square;
        const QImage dashed = onPaper(path({{10, 50}, {190, 50}}, trail));
        QCOMPARE(dashed.pixel(15, 50), qRgb(0, 0, 0));
        QCOMPARE(dashed.pixel(25, 50), paper);
        QCOMPARE(dashed.pixel(35, 50), qRgb(0, 0, 0));

        // An area filled with its colour, or with its pattern tiled from the town's corner.
        const std::vector<QPointF> box{{20, 10}, {180, 10}, {180, 90}, {20, 90}};
        QCOMPARE(onPaper(path(box, area(PathFill::Colour), true, 0)).pixel(100, 50), QColor(110, 150, 70).rgb());
        const QImage& tile = pathPattern(QStringLiteral("fields"));
        QVERIFY(!tile.isNull());
        const QImage field = onPaper(path(box, area(PathFill::Pattern), true, 0));
        for (const QPoint p : {QPoint(30, 20), QPoint(100, 50), QPoint(170, 80)})
            QCOMPARE(field.pixel(p), tile.pixel(p.x() % tile.width(), p.y() % tile.height()));
        // Open, it is no area but a band.
        QCOMPARE(onPaper(path(box, area(PathFill::Colour), false, 0)).pixel(100, 50), paper);
    }

    // Erased paint shows what lies under it, never the paper; it goes where the item goes, and
    // comes back with undo, for strokes and paths alike.
    void erasingShowsWhatLiesUnder_data()
    {
        QTest::addColumn<bool>("stroke");
        QTest::newRow("path") << false;
        QTest::newRow("stroke") << true;
    }
    void erasingShowsWhatLiesUnder()
    {
        QFETCH(bool, stroke);
        const QRgb paper = qRgb(250, 245, 230);
        QImage blank(QSize(300, 200), QImage::Format_RGB32);
        blank.fill(paper);
        TownDocument document;
        document.replaceTown(blank, {}, paper);
        QImage house(60, 60, QImage::Format_ARGB32_Premultiplied);
        house.fill(qRgb(180, 60, 40));
        document.addItem(BuildingItem{house, QPoint(70, 70)}, QStringLiteral("Stamp"));
        TownItem road;
        if (stroke) {
            StrokeItem dabs{QColor(90, 90, 90), QColor(90, 90, 90), 12, {}};
            for (double x = 20; x < 280; x += 4)
                dabs.dabs.emplace_back(x, 100);
            road = dabs;
        } else {
            road = path({{20, 100}, {150, 98.5}, {280, 100}}, band(30, QColor(90, 90, 90), 3));
        }
        const ItemId id = document.addItem(road, QStringLiteral("Road"));
        const QImage before = document.image().copy();
        QCOMPARE(QColor(document.image().pixel(100, 100)), QColor(90, 90, 90));

        TownItem erased = road;
        std::visit([](auto& kind) {
            if constexpr (requires { kind.erased; })
                kind.erased.add({{100, 100}, {104, 100}, {230, 100}}, 8);
        }, erased);
        QVERIFY(document.replaceItems({{id, erased}}, QStringLiteral("Erase")));
        // The house shows through the gap over it, the paper where nothing lies under.
        QCOMPARE(document.image().pixel(100, 100), qRgb(180, 60, 40));
        QCOMPARE(document.image().pixel(230, 100), paper);
        QCOMPARE(document.image(), fresh(document, paper));
        QVERIFY(!itemContains(*document.items().find(id), QPoint(230, 100)));

        document.moveItems({id}, QPoint(0, 40), QStringLiteral("Move"));
        QCOMPARE(document.image().pixel(230, 140), paper);
        QCOMPARE(document.image().pixel(100, 100), qRgb(180, 60, 40));
        QCOMPARE(QColor(document.image().pixel(160, 140)), QColor(90, 90, 90));
        QCOMPARE(document.image(), fresh(document, paper));

        // Written out and read back, the gap is there.
        const QByteArray json = encodeItems({document.items().find(id)}).json;
        QString error;
        std::optional<DecodedItems> back = decodeItems(QJsonDocument::fromJson(json).array(), error);
        QVERIFY2(back, qPrintable(error));
        QCOMPARE(encodeItems({&back->items.front()}).json, json);

        document.undo();
        document.undo();
        QCOMPARE(document.image(), before);
    }

    // A point moved, put in or taken out: the town equals its items drawn afresh, the change
    // announces only what changed (less than the whole path when the path is long), and undo
    // gives back the town bit for bit.
    void pointEditsDrawAgainOnlyWhatChanged_data()
    {
        QTest::addColumn<PathItem>("item");
        QTest::addColumn<QString>("edit");
        QTest::addColumn<bool>("local");
        std::vector<QPointF> long_;
        for (int k = 0; k < 40; ++k)
            long_.emplace_back(-20 + k * 34, 550 + 300 * std::sin(k * 0.4) + (k % 3) * 0.25);
        PathStyle dashed = band(8, QColor(120, 90, 50), 2);
        dashed.dash = 12;
        dashed.gap = 6;
        const PathItem river = path(long_, band(60, QColor(70, 120, 200, 200), 8, QColor(120, 100, 60)));
        QTest::newRow("river, a point moved") << river << "move" << true;
        QTest::newRow("river, a point put in") << river << "insert" << true;
        QTest::newRow("river, a point taken out") << river << "remove" << true;
        QTest::newRow("river, widened") << river << "widen" << false;
        // Every dash after a moved point moves along with the length before it.
        QTest::newRow("trail, a point moved") << path(long_, dashed) << "move" << false;
        std::vector<QPointF> field;
        for (int k = 0; k < 30; ++k)
            field.emplace_back(650 + 450 * std::cos(k * 0.21), 550 + 400 * std::sin(k * 0.21));
        QTest::newRow("field, a point moved") << path(field, area(PathFill::Pattern, 4), true) << "move" << true;
        QTest::newRow("wall, a point taken out") << path(field, band(20, QColor(120, 118, 110), 3), true) << "remove" << true;
    }
    void pointEditsDrawAgainOnlyWhatChanged()
    {
        QFETCH(PathItem, item);
        QFETCH(QString, edit);
        QFETCH(bool, local);
        const QRgb paper = qRgb(250, 245, 230);
        QImage blank(kTown, QImage::Format_RGB32);
        blank.fill(paper);
        TownDocument document;
        document.replaceTown(blank, {}, paper);
        // Items under and over it.
        QImage house(40, 30, QImage::Format_ARGB32_Premultiplied);
        house.fill(qRgb(180, 60, 40));
        document.addItem(BuildingItem{house, QPoint(400, 500)}, QStringLiteral("Stamp"));
        const ItemId id = document.addItem(item, QStringLiteral("Path"));
        document.addItem(BuildingItem{house, QPoint(700, 600)}, QStringLiteral("Stamp"));
        const QImage before = document.image().copy();

        PathItem changed = item;
        const std::size_t k = changed.points.size() / 2;
        if (edit == QLatin1String("move"))
            changed.points[k] += QPointF(23.5, -17);
        else if (edit == QLatin1String("insert"))
            changed.points.insert(changed.points.begin() + std::ptrdiff_t(k), (changed.points[k - 1] + changed.points[k]) / 2 + QPointF(0, 30));
        else if (edit == QLatin1String("remove"))
            changed.points.erase(changed.points.begin() + std::ptrdiff_t(k));
        else
            changed.style.width += 30;
        changed = reshaped(std::move(changed));

        qint64 announced = 0;
        connect(&document, &TownDocument::changed, this, [&](const QRect& r) { announced += qint64(r.width()) * r.height(); });
        QVERIFY(document.replaceItems({{id, changed}}, QStringLiteral("Edit Path")));
        QCOMPARE(document.image(), fresh(document, paper));
        qint64 wholePath = 0;
        for (const QRect& r : itemAreas(changed))
            wholePath += qint64((r & blank.rect()).width()) * (r & blank.rect()).height();
        if (local)
            QVERIFY2(announced < wholePath / 3, qPrintable(QStringLiteral("%1 of %2 pixels").arg(announced).arg(wholePath)));
        const QImage after = document.image().copy();
        document.undo();
        QCOMPARE(document.image(), before);
        document.redo();
        QCOMPARE(document.image(), after);
    }
};

QTEST_MAIN(TestPathItems)
#include "test_path_items.moc"
