// The town as the players see it: strips of any height make the same picture as one whole,
// the game master's layers and hidden ones stay out, the grid comes out as Stamp Grid into Town
// draws it, scaling is smooth and padding is the background colour; with nothing to change, the
// rows are the town's own.
#include "core/grid/grid_paint.h"
#include "core/scale/sample_taps.h"
#include "town/export/player_picture.h"
#include "town/grid_stamp.h"
#include "town/items/item_edit.h"
#include "town/layers/layer_operations.h"
#include "town/town_document.h"

#include <QPainter>
#include <QtTest>

#include <cmath>
#include <optional>
#include <vector>

using namespace burgolan;

namespace {

const QSize kTown(121, 93);
const QColor kTownInk(200, 30, 30);
const QColor kSecretInk(20, 160, 40);
const QColor kFaintInk(30, 30, 200);
const QColor kHiddenInk(240, 200, 0);
const QPoint kSecretAt(80, 30);
const QPoint kHiddenAt(30, 70);

// A base of many colours, so that a pixel taken from the wrong place shows.
QImage patterned(QSize size)
{
    QImage town(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            town.setPixel(x, y, qRgb(x * 2 % 256, y * 3 % 256, (x * 5 + y * 7) % 256));
    return town;
}

StrokeItem stroke(const QColor& ink, std::vector<QPointF> dabs, double radius = 6.5)
{
    return StrokeItem{ink.darker(), ink, radius, std::move(dabs)};
}

void changeLook(TownDocument& town, LayerId layer, void (*change)(LayerLook&))
{
    LayerLook look = town.items().findLayer(layer)->look;
    change(look);
    QVERIFY(town.apply(ChangeLayer{layer, look}));
}

struct Layers {
    LayerId secret = 0; // the game master's
    LayerId faint = 0;  // at 60 per cent, above it
    LayerId hidden = 0;
};

// The town the tests look at: slanted strokes on the first layer, one on a game master's layer, a
// see-through layer and a hidden one above. `secrets` false leaves the game master's layer an
// ordinary one.
Layers fill(TownDocument& town, bool secrets = true)
{
    town.replaceTown(patterned(kTown));
    Layers layers;
    town.addItem(stroke(kTownInk, {{5.3, 4.1}, {40.7, 88.2}, {116.1, 9.6}}));
    layers.secret = addLayerAboveCurrent(town);
    town.addItem(stroke(kSecretInk, {QPointF(kSecretAt), {95.5, 60.5}}, 8));
    if (secrets)
        changeLook(town, layers.secret, [](LayerLook& look) { look.gameMasterOnly = true; });
    layers.faint = addLayerAboveCurrent(town);
    town.addItem(stroke(kFaintInk, {{10.2, 50.8}, {110.4, 70.3}}, 5));
    changeLook(town, layers.faint, [](LayerLook& look) { look.opacity = 60; });
    layers.hidden = addLayerAboveCurrent(town);
    town.addItem(stroke(kHiddenInk, {QPointF(kHiddenAt)}, 7));
    changeLook(town, layers.hidden, [](LayerLook& look) { look.visible = false; });
    return layers;
}

GridLook gridLook(GridShape shape, int cell, QPoint offset, int opacity)
{
    GridLook grid;
    grid.geometry = {shape, cell, offset};
    grid.colour = QColor(10, 20, 30);
    grid.opacity = opacity;
    return grid;
}

// The output cut into strips of the given heights, over and over, asked for from the bottom up
// (no strip finds the rows above it made already) and laid one under the other.
QImage inStrips(const PlayerPicture& picture, const std::vector<int>& heights)
{
    std::vector<QRect> strips;
    for (int y = 0, k = 0; y < picture.size().height(); y += strips.back().height(), ++k)
        strips.emplace_back(0, y, picture.size().width(), heights[std::size_t(k) % heights.size()]);
    QImage whole(picture.size(), QImage::Format_RGB32);
    whole.fill(Qt::black);
    QPainter painter(&whole);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    for (auto strip = strips.rbegin(); strip != strips.rend(); ++strip) {
        const QImage rows = picture.rows(strip->top(), strip->height());
        if (rows.isNull() || rows.format() != QImage::Format_RGB32 || rows.width() != picture.size().width())
            return {};
        painter.drawImage(strip->topLeft(), rows);
    }
    return whole;
}

} // namespace

class TestPlayerPicture : public QObject {
    Q_OBJECT

private slots:
    void stripsMakeTheWhole_data()
    {
        QTest::addColumn<PlayerPictureOptions>("options");
        QTest::addColumn<QSize>("size");
        const GridLook square = gridLook(GridShape::Square, 12, {3, 5}, 60);
        const GridLook hex = gridLook(GridShape::Hex, 10, {1, 2}, 100);
        QTest::newRow("secrets left out") << PlayerPictureOptions{} << kTown;
        QTest::newRow("secrets in") << PlayerPictureOptions{true} << kTown;
        QTest::newRow("square grid") << PlayerPictureOptions{false, square} << kTown;
        QTest::newRow("hex grid, secrets in") << PlayerPictureOptions{true, hex} << kTown;
        QTest::newRow("area") << PlayerPictureOptions{false, {}, QRect(17, 11, 70, 61)} << QSize(70, 61);
        QTest::newRow("shrunk") << PlayerPictureOptions{false, {}, {}, 0.37} << QSize(45, 34);
        QTest::newRow("grown, secrets in") << PlayerPictureOptions{true, {}, {}, 2.6} << QSize(315, 242);
        QTest::newRow("area grown with a hex grid")
            << PlayerPictureOptions{false, hex, QRect(20, 9, 50, 40), 1.7} << QSize(85, 68);
        QTest::newRow("shrunk with a grid, padded")
            << PlayerPictureOptions{false, square, {}, 0.5, QSize(70, 60), qRgb(1, 2, 3)} << QSize(70, 60);
    }

    void stripsMakeTheWhole()
    {
        QFETCH(PlayerPictureOptions, options);
        QFETCH(QSize, size);
        TownDocument town;
        fill(town);
        const QImage whole = PlayerPicture(town, options).rows(0, size.height());
        QCOMPARE(whole.size(), size);
        for (const std::vector<int>& heights : {std::vector<int>{1}, {7, 3, 13, 1, 5}, {size.height() / 2 + 1}}) {
            const PlayerPicture picture(town, options);
            QCOMPARE(picture.size(), size);
            QCOMPARE(inStrips(picture, heights), whole);
        }
    }

    void stripsAcrossComposedBlocks_data()
    {
        QTest::addColumn<double>("scale");
        QTest::newRow("1:1") << 1.0;
        QTest::newRow("shrunk") << 0.3;
    }

    void stripsAcrossComposedBlocks()
    {
        // Wide enough that the town's rows are composed a block of some hundreds at a time, with
        // the game master's stroke and the town's over where one block meets the next.
        QFETCH(double, scale);
        TownDocument town;
        town.replaceTown(patterned(QSize(5000, 900)));
        town.addItem(stroke(kTownInk, {{40.5, 700.2}, {4950.3, 980.7}}, 9));
        const LayerId secret = addLayerAboveCurrent(town);
        town.addItem(stroke(kSecretInk, {{4900.4, 600.6}, {60.2, 880.9}}, 12));
        changeLook(town, secret, [](LayerLook& look) { look.gameMasterOnly = true; });
        const PlayerPictureOptions options{false, {}, {}, scale};
        const QImage whole = PlayerPicture(town, options).rows(0, PlayerPicture(town, options).size().height());
        QCOMPARE(inStrips(PlayerPicture(town, options), {97, 1, 250}), whole);
    }

    void theGameMastersLayerIsLeftOut()
    {
        TownDocument town;
        const Layers layers = fill(town);
        QCOMPARE(QColor(town.image().pixel(kSecretAt)), kSecretInk);
        QVERIFY(town.image().pixel(kHiddenAt) != QColor(kHiddenInk).rgb());
        const QImage players = PlayerPicture(town, {}).rows(0, kTown.height());
        QVERIFY(players.pixel(kSecretAt) != QColor(kSecretInk).rgb());
        QVERIFY(players.pixel(kHiddenAt) != QColor(kHiddenInk).rgb());
        // Asked for, the game master's layer is in: the town as it is.
        const PlayerPicture all(town, {true});
        QVERIFY(all.sameAsTown());
        QCOMPARE(all.rows(0, kTown.height()), town.image());
        // Hiding that layer draws the town the way the players get it.
        QVERIFY(showLayer(town, layers.secret, false));
        QCOMPARE(players, town.image());
    }

    void theGridIsWhereTheStampPutsIt_data()
    {
        QTest::addColumn<GridLook>("grid");
        QTest::addColumn<QRect>("area");
        QTest::newRow("square") << gridLook(GridShape::Square, 9, {4, 2}, 100) << QRect();
        QTest::newRow("square, see-through, area")
            << gridLook(GridShape::Square, 16, {-3, 7}, 45) << QRect(13, 21, 80, 50);
        QTest::newRow("hex") << gridLook(GridShape::Hex, 11, {2, 3}, 100) << QRect();
        QTest::newRow("hex, see-through, area") << gridLook(GridShape::Hex, 7, {0, 0}, 70) << QRect(31, 5, 64, 77);
    }

    void theGridIsWhereTheStampPutsIt()
    {
        QFETCH(GridLook, grid);
        QFETCH(QRect, area);
        TownDocument town;
        fill(town, false);
        const PlayerPicture picture(town, {false, grid, area});
        const QImage strips = inStrips(picture, {5, 2, 11});
        TownDocument stamped;
        fill(stamped, false);
        // On a layer of its own over every other, as the players' grid lies over the town.
        stamped.setCurrentLayer(stamped.items().topLayer());
        QVERIFY(addLayerAboveCurrent(stamped));
        stampGrid(stamped, grid);
        const QImage expected = area.isEmpty() ? stamped.image() : stamped.image().copy(area);
        QVERIFY(expected != (area.isEmpty() ? town.image() : town.image().copy(area)));
        QCOMPARE(strips, expected);
    }

    void scaledSizes_data()
    {
        QTest::addColumn<QRect>("area");
        QTest::addColumn<double>("scale");
        QTest::addColumn<QSize>("size");
        QTest::newRow("half") << QRect() << 0.5 << QSize(61, 47);
        QTest::newRow("a tenth") << QRect() << 0.1 << QSize(12, 9);
        QTest::newRow("three times") << QRect() << 3.0 << QSize(363, 279);
        QTest::newRow("too small to see") << QRect(0, 0, 10, 10) << 0.01 << QSize(1, 1);
        QTest::newRow("area past the town") << QRect(100, 80, 50, 50) << 2.0 << QSize(42, 26);
    }

    void scaledSizes()
    {
        QFETCH(QRect, area);
        QFETCH(double, scale);
        QFETCH(QSize, size);
        TownDocument town;
        fill(town);
        const PlayerPicture picture(town, {true, {}, area, scale});
        QCOMPARE(picture.size(), size);
        QCOMPARE(picture.scaledSize(), size);
        QCOMPARE(picture.rows(0, size.height()).size(), size);
    }

    void aRampStaysSmooth_data()
    {
        QTest::addColumn<double>("scale");
        QTest::newRow("shrunk") << 0.37;
        QTest::newRow("halved") << 0.5;
        QTest::newRow("grown") << 2.6;
        QTest::newRow("grown a lot") << 9.0;
    }

    void aRampStaysSmooth()
    {
        QFETCH(double, scale);
        // Steep steps: grown, every output pixel between two source pixels' centres takes a
        // shade of its own, where copying the nearest pixel would repeat it.
        constexpr int kStep = 12;
        QImage ramp(20, 6, QImage::Format_RGB32);
        for (int y = 0; y < ramp.height(); ++y)
            for (int x = 0; x < ramp.width(); ++x)
                ramp.setPixel(x, y, qRgb(x * kStep, 255 - x * kStep, 100));
        TownDocument town;
        town.replaceTown(ramp);
        const QImage out = PlayerPicture(town, {false, {}, {}, scale}).rows(0, 1000);
        QCOMPARE(out.size(), QSize(scaledLength(20, scale), scaledLength(6, scale)));
        int steps = 0;
        for (int y = 0; y < out.height(); ++y) {
            for (int x = 1; x < out.width(); ++x) {
                const QRgb left = out.pixel(x - 1, y);
                const QRgb right = out.pixel(x, y);
                QVERIFY2(qRed(right) >= qRed(left) && qGreen(right) <= qGreen(left),
                         qPrintable(QStringLiteral("%1, %2").arg(x).arg(y)));
                QVERIFY(qRed(right) - qRed(left) <= kStep * std::max(1.0, 1.0 / scale) + 1);
                steps += qRed(right) != qRed(left);
            }
            QCOMPARE(QByteArray(reinterpret_cast<const char*>(out.constScanLine(y)), out.width() * 4),
                     QByteArray(reinterpret_cast<const char*>(out.constScanLine(0)), out.width() * 4));
        }
        // Only the half source pixel at each end, grown, stays one shade.
        const int flat = scale > 1 ? int(std::ceil(scale)) : 0;
        QVERIFY(steps >= (out.width() - 1 - flat) * out.height());
    }

    void shrinkingAverages()
    {
        // Fine stripes shrunk to half are their average, not one stripe or the other.
        QImage stripes(40, 40, QImage::Format_RGB32);
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x)
                stripes.setPixel(x, y, (x + y) % 2 ? qRgb(0, 0, 0) : qRgb(200, 100, 50));
        TownDocument town;
        town.replaceTown(stripes);
        const QImage out = PlayerPicture(town, {false, {}, {}, 0.5}).rows(0, 20);
        QCOMPARE(out.size(), QSize(20, 20));
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x)
                QCOMPARE(out.pixel(x, y), qRgb(100, 50, 25));
    }

    void paddingIsTheBackground()
    {
        TownDocument town;
        fill(town);
        const QRgb background = qRgb(7, 77, 177);
        const PlayerPicture plain(town, {false, {}, {}, 0.5});
        const PlayerPicture padded(town, {false, {}, {}, 0.5, QSize(80, 50), background});
        QCOMPARE(padded.size(), QSize(80, 50));
        QCOMPARE(padded.scaledSize(), QSize(61, 47));
        const QImage out = padded.rows(0, 50);
        QCOMPARE(out.copy(0, 0, 61, 47), plain.rows(0, 47));
        for (int y = 0; y < 50; ++y)
            for (int x = 0; x < 80; ++x)
                if (x >= 61 || y >= 47)
                    QCOMPARE(out.pixel(x, y), background);
        // Padding to less than the picture pads nothing.
        QCOMPARE(PlayerPicture(town, {false, {}, {}, 0.5, QSize(10, 10)}).size(), QSize(61, 47));
    }

    void withNothingToChangeTheRowsAreTheTowns()
    {
        TownDocument town;
        const Layers layers = fill(town);
        QVERIFY(!PlayerPicture(town, {}).sameAsTown());
        // Its game master's layer hidden, the town is what the players get.
        QVERIFY(showLayer(town, layers.secret, false));
        const PlayerPicture picture(town, {});
        QVERIFY(picture.sameAsTown());
        QCOMPARE(picture.rows(0, kTown.height()), town.image());
        QCOMPARE(picture.rows(30, 17), town.image().copy(0, 30, kTown.width(), 17));
        // The last rows asked past the end are those there are.
        QCOMPARE(picture.rows(90, 10), town.image().copy(0, 90, kTown.width(), 3));
        QVERIFY(!PlayerPicture(town, {false, {}, QRect(0, 0, 50, 50)}).sameAsTown());
        QVERIFY(!PlayerPicture(town, {false, {}, {}, 1.0, QSize(200, 10)}).sameAsTown());
    }
};

QTEST_GUILESS_MAIN(TestPlayerPicture)
#include "test_player_picture.moc"
