// A building at a scale: turned first, then scaled; at 100 % every turn and mirror gives today's
// pixels bit for bit; at other scales the picture has the scaled size, no magenta comes back at
// its edges, pixels clear all round stay exactly clear and opaque ones stay opaque, and the
// scale comes back from the town file's description.
#include "town/items/town_item.h"
#include "town/town_file/item_description.h"

#include <QJsonDocument>
#include <QPainter>
#include <QtTest>

#include <cmath>

using namespace burgolan;

Q_DECLARE_METATYPE(burgolan::BuildingTurn)

namespace {

// A lopsided house on magenta: a roof of two colours and a chimney, so every turn shows.
QImage houseBitmap()
{
    QImage bitmap(23, 15, QImage::Format_RGB32);
    bitmap.fill(qRgb(255, 0, 255));
    QPainter painter(&bitmap);
    painter.fillRect(2, 3, 18, 10, QColor(170, 60, 40));
    painter.fillRect(2, 3, 9, 10, QColor(120, 40, 30));
    painter.fillRect(16, 1, 3, 3, QColor(60, 60, 60));
    return bitmap;
}

// Whether every pixel of `picture` within a pixel of (x, y), scaled back by `percent`, has
// alpha `alpha`.
bool allRound(const QImage& picture, QPointF at, int alpha)
{
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const int x = int(std::floor(at.x())) + dx;
            const int y = int(std::floor(at.y())) + dy;
            if (x < 0 || y < 0 || x >= picture.width() || y >= picture.height()) {
                if (alpha != 0)
                    return false;
                continue;
            }
            if (qAlpha(picture.pixel(x, y)) != alpha)
                return false;
        }
    return true;
}

} // namespace

class TestBuildingScale : public QObject {
    Q_OBJECT

private slots:
    void scalesTheTurnedPicture_data()
    {
        QTest::addColumn<BuildingTurn>("turn");
        for (int degrees : {0, 30, 45, 90, 135, 180, 270})
            for (bool mirrored : {false, true}) {
                const TurnDirection direction = degrees == 0 ? TurnDirection::None : TurnDirection::Clockwise;
                QTest::newRow(qPrintable(QStringLiteral("%1%2").arg(degrees).arg(mirrored ? " mirrored" : "")))
                    << BuildingTurn{degrees, direction, mirrored};
            }
        QTest::newRow("45 counterclockwise") << BuildingTurn{45, TurnDirection::Counterclockwise, false};
    }
    void scalesTheTurnedPicture()
    {
        QFETCH(BuildingTurn, turn);
        const QImage bitmap = houseBitmap();
        const QImage turned = turnedBuildingPicture(bitmap, turn);
        QVERIFY(!turned.isNull());
        // At its own size, exactly today's picture.
        QCOMPARE(buildingPicture(bitmap, turn, kFullScale), turned);

        for (int percent : {25, 50, 150, 250, 400}) {
            const QImage scaled = buildingPicture(bitmap, turn, percent);
            QCOMPARE(scaled.size(), QSize(std::max(1, int(std::lround(turned.width() * percent / 100.0))),
                                          std::max(1, int(std::lround(turned.height() * percent / 100.0)))));
            QCOMPARE(scaled.format(), QImage::Format_ARGB32_Premultiplied);
            const double back = 100.0 / percent;
            for (int y = 0; y < scaled.height(); ++y)
                for (int x = 0; x < scaled.width(); ++x) {
                    const QRgb pixel = scaled.pixel(x, y);
                    // No magenta at the edges: what shows is the house's own colours.
                    if (qAlpha(pixel) > 0) {
                        const QRgb plain = qUnpremultiply(pixel);
                        QVERIFY2(!(qRed(plain) > 200 && qBlue(plain) > 200 && qGreen(plain) < 60),
                                 qPrintable(QStringLiteral("magenta at %1, %2 at %3 %").arg(x).arg(y).arg(percent)));
                    }
                    if (percent < 100)
                        continue; // shrunk, every pixel averages several
                    // Where the turned picture is clear or opaque all round, so is the scaled one.
                    const QPointF source((x + 0.5) * back, (y + 0.5) * back);
                    if (allRound(turned, source, 0))
                        QCOMPARE(qAlpha(pixel), 0);
                    else if (allRound(turned, source, 255))
                        QCOMPARE(qAlpha(pixel), 255);
                }
        }
    }

    // Scaled about its centre, and the scale comes back from the description.
    void keepsItsScale()
    {
        const QImage bitmap = houseBitmap();
        BuildingItem house{turnedBuildingPicture(bitmap, {}), QPoint(100, 100), bitmap, {}, QStringLiteral("House")};
        std::optional<BuildingItem> big = scaledBuilding(house, 300);
        QVERIFY(big);
        QCOMPARE(big->scale, 300);
        QCOMPARE(big->picture.size(), QSize(69, 45));
        QCOMPARE(QRect(big->topLeft, big->picture.size()).center(), QRect(house.topLeft, house.picture.size()).center());
        // Turned again, it keeps its scale.
        std::optional<BuildingItem> turned = turnedBuilding(*big, BuildingTurn{90, TurnDirection::Clockwise, false});
        QVERIFY(turned);
        QCOMPARE(turned->picture.size(), QSize(45, 69));
        QCOMPARE(scaledBuilding(house, 5)->scale, kMinBuildingScale);

        const TownItem item = *big;
        const EncodedItems encoded = encodeItems({&item});
        QString error;
        std::optional<DecodedItems> back = decodeItems(QJsonDocument::fromJson(encoded.json).array(), error);
        QVERIFY2(back, qPrintable(error));
        const auto load = [&](const QString& name, QString&) {
            for (const PictureMember& member : encoded.pictures)
                if (member.name == name)
                    return member.picture;
            return QImage();
        };
        QVERIFY2(attachPictures(*back, load, error), qPrintable(error));
        QCOMPARE(std::get<BuildingItem>(back->items.front()).scale, 300);
        // At its own size it is described as before.
        const TownItem plain = house;
        QVERIFY(!encodeItems({&plain}).json.contains("scale"));
    }
};

QTEST_MAIN(TestBuildingScale)
#include "test_building_scale.moc"
