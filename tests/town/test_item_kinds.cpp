// Every kind TownItem registers, walked by its index: each comes back from the town file's
// description as it went in, says what it is on the status bar, and draws the same pixels whole
// and in parts, all inside the areas it names. A new kind joins by a sample() of its own; without
// one this program does not link.
#include "support/core/item_pictures.h"
#include "support/core/png_bytes.h"
#include "town/items/town_item.h"
#include "town/town_file/item_description.h"
#include "town/town_painter.h"

#include <QJsonDocument>
#include <QPainter>
#include <QtTest>

#include <algorithm>
#include <map>
#include <utility>

using namespace burgolan;

Q_DECLARE_METATYPE(burgolan::TownItem)

namespace {

const QSize kTown(120, 90);

template <class K>
struct KindSample {
    K item;
    QString kindName; // as the status bar names it
};

// One item of kind K that shows what the kind keeps: declared for every kind, defined only for
// the kinds below.
template <class K>
KindSample<K> sample();

template <>
KindSample<BuildingItem> sample<BuildingItem>()
{
    QImage bitmap(17, 11, QImage::Format_RGB32);
    bitmap.fill(qRgb(255, 0, 255));
    QPainter(&bitmap).fillRect(2, 1, 12, 9, QColor(150, 40, 30));
    const BuildingTurn turn{45, TurnDirection::Clockwise, true};
    return {{turnedBuildingPicture(bitmap, turn), QPoint(40, 30), bitmap, turn, QStringLiteral("Mill")},
            QStringLiteral("Mill")};
}

template <>
KindSample<StrokeItem> sample<StrokeItem>()
{
    StrokeItem stroke{QColor(10, 20, 200), QColor(60, 90, 250, 160), 3.5, {}};
    for (double t = 0; t < 60; t += 2.25)
        stroke.dabs.emplace_back(5.5 + t, 80.25 - t / 3);
    return {stroke, QStringLiteral("Stroke")};
}

template <>
KindSample<LabelItem> sample<LabelItem>()
{
    TextStyle style;
    style.Font = QFont(QStringLiteral("DejaVu Sans"), 11);
    style.HaloWidth = 2;
    style.HaloColor = QColor(255, 255, 200);
    std::optional<LabelItem> label =
        letteredLabel(kTown, QPointF(40.5, 20.25), QStringLiteral("Bridge"), style, QColor(20, 20, 20));
    if (!label)
        qFatal("no sheet for the sample label");
    return {*label, QStringLiteral("Label \"Bridge\"")};
}

template <>
KindSample<GridItem> sample<GridItem>()
{
    return {{GridLook{GridGeometry{GridShape::Hex, 23, QPoint(9, -4)}, QColor(0, 120, 0), 65}, kTown},
            QStringLiteral("Grid")};
}

template <>
KindSample<PictureItem> sample<PictureItem>()
{
    // Magenta stays a colour; half-clear and clear pixels keep their alpha.
    QImage picture(13, 9, QImage::Format_ARGB32_Premultiplied);
    picture.fill(qRgb(255, 0, 255));
    QPainter painter(&picture);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(0, 0, 6, 4, QColor(30, 90, 200, 128));
    painter.fillRect(9, 5, 4, 4, Qt::transparent);
    painter.end();
    return {{picture, QPoint(70, 50)}, QStringLiteral("Picture")};
}

template <>
KindSample<PathItem> sample<PathItem>()
{
    // Dashed and edged, turning sharply, with a translucent band over its edges.
    PathItem path;
    path.points = {{8.5, 70}, {30, 20.25}, {52, 75}, {60, 74}, {110, 30}};
    path.smoothness = 70;
    path.style.width = 7;
    path.style.colour = QColor(200, 170, 120, 180);
    path.style.edgeWidth = 2;
    path.style.dash = 9;
    path.style.gap = 4;
    path.style.ends = PathEnds::Square;
    return {reshaped(path), QStringLiteral("Path")};
}

// A row for each of TownItem's kinds, in the variant's order.
template <std::size_t... I>
void addKindRows(std::index_sequence<I...>)
{
    (
        [] {
            using Kind = std::variant_alternative_t<I, TownItem>;
            KindSample<Kind> kind = sample<Kind>();
            QTest::newRow(Kind::kJsonKind) << TownItem(std::in_place_index<I>, std::move(kind.item)) << kind.kindName;
        }(),
        ...);
}

void addKindRows()
{
    QTest::addColumn<TownItem>("item");
    QTest::addColumn<QString>("kindName");
    addKindRows(std::make_index_sequence<std::variant_size_v<TownItem>>());
    // Erased paint is drawn through a sheet of its own: at fractional dabs it must not move with
    // the part drawn.
    StrokeItem erased = sample<StrokeItem>().item;
    erased.erased.add({{20.3, 75.6}, {40.66, 66.1}, {41.2, 65.85}}, 4.5);
    erased.erased.add({{55.75, 62.4}}, 2);
    QTest::newRow("stroke, erased") << TownItem(std::move(erased)) << QStringLiteral("Stroke");
}

// The item drawn over a base of noise, one part after another, each through a painter clipped
// to it as the town draws its parts.
QImage drawnInParts(const TownItem& item, const std::vector<QRect>& parts)
{
    QImage town = testing::noisePicture(kTown, 5);
    QPainter painter(&town);
    QImage scratch;
    for (const QRect& part : parts) {
        painter.save();
        painter.setClipRect(part);
        drawItem(painter, item, part, &scratch);
        painter.restore();
    }
    return town;
}

QImage drawnWhole(const TownItem& item)
{
    return drawnInParts(item, {QRect(QPoint(0, 0), kTown)});
}

// The items' list as a town file describes it, and its members as PNG files.
struct Described {
    QByteArray json;
    std::map<QString, QByteArray> members;
};

Described described(const TownItem& item)
{
    const EncodedItems encoded = encodeItems({&item});
    Described result{encoded.json, {}};
    for (const PictureMember& member : encoded.pictures)
        result.members[member.name] = testing::qtPng(member.picture);
    return result;
}

} // namespace

class TestItemKinds : public QObject {
    Q_OBJECT

private slots:
    void comesBackFromTheDescription_data() { addKindRows(); }
    void comesBackFromTheDescription()
    {
        QFETCH(TownItem, item);
        const Described first = described(item);

        QString error;
        std::optional<DecodedItems> back = decodeItems(QJsonDocument::fromJson(first.json).array(), error);
        QVERIFY2(back, qPrintable(error));
        const auto load = [&](const QString& name, QString& why) {
            QImage picture;
            if (!first.members.count(name) || !picture.loadFromData(first.members.at(name), "PNG"))
                why = QStringLiteral("no member %1").arg(name);
            return picture;
        };
        QVERIFY2(attachPictures(*back, load, error), qPrintable(error));
        QCOMPARE(back->items.size(), std::size_t(1));
        const TownItem& read = back->items.front();
        QCOMPARE(read.index(), item.index());

        // Written again, it is the same text naming the same pictures, and it draws the same.
        const Described again = described(read);
        QCOMPARE(again.json, first.json);
        QCOMPARE(again.members, first.members);
        QCOMPARE(drawnWhole(read), drawnWhole(item));
    }

    void saysWhatItIs_data() { addKindRows(); }
    void saysWhatItIs()
    {
        QFETCH(TownItem, item);
        QFETCH(QString, kindName);
        QCOMPARE(itemKindName(item), kindName);
    }

    void drawsTheSameWholeAndInParts_data() { addKindRows(); }
    void drawsTheSameWholeAndInParts()
    {
        QFETCH(TownItem, item);
        const QImage base = testing::noisePicture(kTown, 5);
        const QImage whole = drawnWhole(item);
        QVERIFY2(whole != base, "the sample draws nothing");

        // Parts of odd sizes, so that their edges cut through the item everywhere.
        std::vector<QRect> tiles;
        for (int y = 0; y < kTown.height(); y += 7)
            for (int x = 0; x < kTown.width(); x += 11)
                tiles.emplace_back(x, y, 11, 7);
        QCOMPARE(drawnInParts(item, tiles), whole);

        // What it colours lies inside the areas it names: the town redraws only those.
        const std::vector<QRect> areas = itemAreas(item);
        for (int y = 0; y < kTown.height(); ++y)
            for (int x = 0; x < kTown.width(); ++x)
                if (whole.pixel(x, y) != base.pixel(x, y))
                    QVERIFY2(std::any_of(areas.begin(), areas.end(), [&](const QRect& area) { return area.contains(x, y); }),
                             qPrintable(QStringLiteral("pixel %1, %2 lies outside its areas").arg(x).arg(y)));
    }
};

QTEST_MAIN(TestItemKinds)
#include "test_item_kinds.moc"
