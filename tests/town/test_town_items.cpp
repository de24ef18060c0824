// The town is its base with every item drawn over it in order. Whatever is added, taken back by
// undo and put back by redo, the town's pixels equal a fresh drawing of the base and the items,
// and an undo gives back exactly the pixels the step found.
#include "core/grid/grid_paint.h"
#include "core/text_halo.h"
#include "support/core/item_pictures.h"
#include "support/core/random_edits.h"
#include "town/grid_stamp.h"
#include "town/items/town_items.h"
#include "town/town_document.h"
#include "town/town_painter.h"

#include <QPainter>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QtTest>

#include <set>
#include <vector>

using namespace burgolan;
using burgolan::testing::keyedBuilding;
using burgolan::testing::noisePicture;
using burgolan::testing::RandomEdits;

namespace {

// The base and the items drawn afresh, in order, each whole.
QImage fresh(const TownDocument& document, const QImage& base)
{
    QImage picture = base.copy();
    document.items().drawAll(picture);
    return picture;
}

// Plays `steps` random edits, undos and redos, checking the town after each.
class Script {
public:
    Script(TownDocument& document, QImage base, quint32 seed) : document_(document), base_(std::move(base)), edits_(document, seed) {}

    bool run(int steps, QString& fault)
    {
        for (int k = 0; k < steps; ++k) {
            const QString what = step();

            const QImage again = fresh(document_, base_);
            if (document_.image() != again) {
                QPoint at;
                for (int y = 0; y < again.height() && at.isNull(); ++y)
                    for (int x = 0; x < again.width(); ++x)
                        if (again.pixel(x, y) != document_.image().pixel(x, y)) {
                            at = QPoint(x, y);
                            break;
                        }
                fault = QStringLiteral("step %1 (%2): the town differs from its base and items drawn afresh, first at %3, %4: %5 against %6")
                            .arg(k).arg(what).arg(at.x()).arg(at.y()).arg(document_.image().pixel(at), 0, 16).arg(again.pixel(at), 0, 16);
                return false;
            }
            if (what.startsWith(QLatin1String("ids:"))) {
                fault = QStringLiteral("step %1: %2").arg(k).arg(what.mid(5));
                return false;
            }
            if (what == QLatin1String("redo gave other pixels")) {
                fault = QStringLiteral("step %1: redo did not give back the pixels the step made").arg(k);
                return false;
            }
            if (what == QLatin1String("undo") && !before_.empty() && undoneChecked_ && document_.image() != undoneExpected_) {
                fault = QStringLiteral("step %1: undo did not give back the pixels the step found").arg(k);
                return false;
            }
        }
        return true;
    }

private:
    QString step()
    {
        // What the town was before a new step is what its undo must give back.
        const int steps = document_.history().index();
        const QImage before = document_.image().copy();
        const Listing listedBefore = listing();
        undoneChecked_ = false;
        const RandomEdits::Kind kind = edits_.next();
        QImage redoExpected;
        Listing listedExpected;
        if (kind == RandomEdits::Kind::Undo) {
            redone_.push_back({document_.image().copy(), listedBefore});
            undoneExpected_ = before_.back().pixels;
            listedExpected = before_.back().listed;
            before_.pop_back();
            undoneChecked_ = true;
        } else if (kind == RandomEdits::Kind::Redo) {
            before_.push_back({document_.image().copy(), listedBefore});
            redoExpected = redone_.back().pixels;
            listedExpected = redone_.back().listed;
            redone_.pop_back();
        }
        const QString what = edits_.perform();
        if (kind == RandomEdits::Kind::Redo && document_.image() != redoExpected)
            return QStringLiteral("redo gave other pixels");
        // Every item keeps its id: undo and redo give back the same ids, in the same order, on
        // the same items; a reorder changes the order only.
        if ((kind == RandomEdits::Kind::Undo || kind == RandomEdits::Kind::Redo) && listing() != listedExpected)
            return QStringLiteral("ids: %1 did not give back the items under their ids").arg(what);
        if (what == QLatin1String("reorder") && byId(listing()) != byId(listedBefore))
            return QStringLiteral("ids: a reorder changed which id names which item");
        if (kind == RandomEdits::Kind::Edit && document_.history().index() > steps) {
            before_.push_back({before, listedBefore});
            redone_.clear();
        }
        return what;
    }

    // Each item's id and frame, in drawing order.
    using Listing = std::vector<std::pair<ItemId, QRect>>;
    Listing listing() const
    {
        Listing listed;
        for (const ItemId id : document_.items().ids())
            listed.emplace_back(id, document_.items().boundsOf(id));
        return listed;
    }
    static Listing byId(Listing listed)
    {
        std::sort(listed.begin(), listed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        return listed;
    }
    struct Kept {
        QImage pixels;
        Listing listed;
    };

    TownDocument& document_;
    QImage base_;
    RandomEdits edits_;
    std::vector<Kept> before_;
    std::vector<Kept> redone_;
    QImage undoneExpected_;
    bool undoneChecked_ = false;
};

} // namespace

class TestTownItems : public QObject {
    Q_OBJECT
private slots:
    void townIsItsBaseWithItsItemsDrawnOver_data()
    {
        QTest::addColumn<bool>("colourBase");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<quint32>("seed");
        QTest::newRow("new town's colour") << true << QSize(301, 207) << 1u;
        QTest::newRow("opened picture") << false << QSize(290, 333) << 2u;
        QTest::newRow("opened picture wider than a tile row") << false << QSize(700, 150) << 3u;
        QTest::newRow("new town, another script") << true << QSize(256, 256) << 4u;
    }
    void townIsItsBaseWithItsItemsDrawnOver()
    {
        QFETCH(bool, colourBase);
        QFETCH(QSize, size);
        QFETCH(quint32, seed);
        const QRgb paper = qRgb(250, 245, 230);
        QImage base = colourBase ? QImage(size, QImage::Format_RGB32) : noisePicture(size, seed);
        if (colourBase)
            base.fill(paper);
        TownDocument document;
        document.replaceTown(base.copy(), {}, colourBase ? std::optional<QRgb>(paper) : std::nullopt);
        Script script(document, base, seed);
        QString fault;
        QVERIFY2(script.run(120, fault), qPrintable(fault));
        QVERIFY(document.items().count() > 0);
    }

    // A long stroke and a grid are kept as items, never as pixels: the history's memory stays
    // far below the town's, and no step of them clears the history.
    void longStrokeAndGridKeepTheHistory()
    {
        TownDocument document;
        QImage town(2000, 2000, QImage::Format_RGB32);
        town.fill(Qt::white);
        document.replaceTown(town, {}, qRgb(255, 255, 255));
        document.setHistoryBudget(4 << 20); // smaller than the stroke's or the grid's rectangle
        stampPicture(document, QPoint(10, 10), keyedBuilding(20, 20, qRgb(200, 0, 0)));
        std::vector<QPointF> diagonal;
        for (int k = 0; k < 1000; ++k)
            diagonal.push_back(QPointF(k * 2.0, k * 2.0));
        document.beginEdit(QStringLiteral("Draw"));
        paintDabs(document, diagonal, 4, Qt::blue, Qt::blue);
        document.endEdit();
        GridLook grid;
        grid.geometry = GridGeometry{GridShape::Square, 50, QPoint(0, 0)};
        stampGrid(document, grid);
        QCOMPARE(document.history().count(), 3);
        QVERIFY(document.historyBytes() < (1 << 20));
        document.undo();
        document.undo();
        document.undo();
        QCOMPARE(document.image(), town);
    }

    // Item steps count against the history's budget: the oldest make room for a new one, and one
    // larger than the whole budget is drawn, says it cannot be kept, and ends the history.
    void historyBudgetHoldsForItemSteps()
    {
        TownDocument document;
        QImage town(400, 300, QImage::Format_RGB32);
        town.fill(Qt::white);
        document.replaceTown(town, {}, qRgb(255, 255, 255));
        document.setHistoryBudget(64 << 10);
        QSignalSpy notKept(&document, &TownDocument::editNotKept);
        for (int k = 0; k < 3; ++k) {
            std::vector<QPointF> dabs(1500, QPointF(20 + 40 * k, 20));
            document.beginEdit(QStringLiteral("Draw"));
            paintDabs(document, dabs, 3, Qt::blue, Qt::blue);
            document.endEdit();
        }
        QCOMPARE(document.history().count(), 2); // three strokes of 24 KB each do not fit in 64 KB
        QVERIFY(document.historyBytes() <= document.historyBudget());
        QCOMPARE(notKept.count(), 0);

        TextStyle style;
        style.Font.setPixelSize(120);
        document.beginEdit(QStringLiteral("Label"));
        printLabel(document, QPointF(10, 100), QStringLiteral("Harbour"), style, Qt::black);
        document.endEdit();
        QCOMPARE(notKept.count(), 1);
        QCOMPARE(notKept.first().first().toString(), QStringLiteral("Label"));
        QVERIFY(!document.canUndo());
        QCOMPARE(document.items().count(), std::size_t(4)); // drawn all the same
        QVERIFY(document.image() != town);
    }

    // Whatever the steps hold, the history stays within its budget: the pictures of the buildings
    // it holds out of the town (a turned or mirrored building's are its own), and the bookkeeping
    // of steps that hold no pixels at all (a long run of arrow-key moves).
    void historyStaysWithinItsBudget_data()
    {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<int>("rounds");
        QTest::addColumn<int>("budget");
        QTest::newRow("deleted buildings") << QStringLiteral("delete") << 20 << (1 << 20);
        QTest::newRow("mirrored buildings") << QStringLiteral("mirror") << 20 << (1 << 20);
        QTest::newRow("moves of one building") << QStringLiteral("move") << 2000 << (64 << 10);
    }
    void historyStaysWithinItsBudget()
    {
        QFETCH(QString, edit);
        QFETCH(int, rounds);
        QFETCH(int, budget);
        TownDocument document;
        QImage town(400, 300, QImage::Format_RGB32);
        town.fill(Qt::white);
        document.replaceTown(town, {}, qRgb(255, 255, 255));
        document.setHistoryBudget(budget);
        // A building with pictures of its own, as a turn gives it: 128 KiB.
        const auto building = [](int k) {
            return BuildingItem{keyedBuilding(128, 128, qRgb(40 + k % 200, 90, 30)), QPoint(10 + k % 200, 20),
                                noisePicture(QSize(128, 128), quint32(k + 1))};
        };
        document.addItem(building(0), QStringLiteral("Stamp"));
        for (int k = 1; k <= rounds; ++k) {
            const ItemId id = document.items().topmost();
            if (edit == QLatin1String("delete")) {
                QVERIFY(document.removeItems({id}, QStringLiteral("Delete")));
                document.addItem(building(k), QStringLiteral("Stamp"));
            } else if (edit == QLatin1String("mirror")) {
                QVERIFY(document.replaceItems({{id, building(k)}}, QStringLiteral("Mirror")));
            } else {
                QVERIFY(document.moveItems({id}, QPoint(k % 2 ? 1 : -1, 0), QStringLiteral("Move")));
            }
        }
        // The distinct pictures the steps hold out of the town.
        std::set<const uchar*> seen;
        std::int64_t heldPictures = 0;
        for (int k = 0; k < document.history().count(); ++k)
            for (const ItemEdit& edit : static_cast<const TownEdit*>(document.history().command(k))->record()->edits) {
                const TownItem* item = nullptr;
                if (const auto* add = std::get_if<AddItem>(&edit))
                    item = &add->item;
                if (const auto* replace = std::get_if<ReplaceItem>(&edit))
                    item = &replace->item;
                if (const auto* held = item ? std::get_if<BuildingItem>(item) : nullptr)
                    for (const QImage* picture : {&held->picture, &held->original})
                        if (seen.insert(picture->constBits()).second)
                            heldPictures += picture->sizeInBytes();
            }
        QVERIFY2(heldPictures <= document.historyBudget(),
                 qPrintable(QStringLiteral("the history holds %1 KiB of pictures").arg(heldPictures >> 10)));
        // Every step kept holds at least the record of one change.
        QVERIFY2(document.history().count() * std::int64_t(sizeof(ItemEdit)) <= document.historyBudget(),
                 qPrintable(QStringLiteral("%1 steps kept").arg(document.history().count())));
        QVERIFY(document.historyBytes() <= document.historyBudget());
        // The latest steps are still there to undo.
        QVERIFY(document.canUndo());
        QVERIFY(document.history().count() > 1);
    }

    // A click picks the topmost item under the pointer by what it shows: a building by its
    // opaque pixels, so a click on its transparent corner reaches what lies below.
    void pointerPicksTheTopmostItemByItsPixels()
    {
        TownDocument document;
        QImage town(200, 150, QImage::Format_RGB32);
        town.fill(Qt::white);
        document.replaceTown(town, {}, qRgb(255, 255, 255));
        paintDabs(document, {QPointF(40, 40), QPointF(60, 40)}, 6, Qt::black, Qt::black);
        const ItemId stroke = document.items().topmost();
        stampPicture(document, QPoint(30, 30), keyedBuilding(30, 30, qRgb(200, 0, 0))); // corner 10 x 10 clear
        const ItemId house = document.items().topmost();
        QCOMPARE(document.items().itemAt(QPoint(50, 50)), house);
        QCOMPARE(document.items().itemAt(QPoint(33, 33)), ItemId(0)); // clear corner, off the dabs
        QCOMPARE(document.items().itemAt(QPoint(36, 37)), stroke);  // the house's clear corner, over the dab
        QCOMPARE(document.items().itemAt(QPoint(150, 100)), ItemId(0));
        document.moveItems({house}, QPoint(100, 80), QStringLiteral("Move"));
        QCOMPARE(document.items().itemAt(QPoint(50, 50)), ItemId(0));
        QCOMPARE(document.items().itemAt(QPoint(150, 130)), house);
        QCOMPARE(document.items().itemAt(QPoint(36, 37)), stroke);
    }

    // A wide town's grid is drawn in bands of rows; taking back a building across a band's
    // edge draws the grid there again exactly as the bands drew it.
    void gridAcrossBandsRedrawsExactly()
    {
        TownDocument document;
        QImage town(5000, 4000, QImage::Format_RGB32);
        town.fill(Qt::white);
        document.replaceTown(town, {}, qRgb(255, 255, 255));
        QVERIFY(drawBandRows(town.width()) < town.height());
        GridLook grid;
        grid.geometry = GridGeometry{GridShape::Hex, 37, QPoint(5, 2)};
        grid.colour = QColor(30, 60, 200);
        grid.opacity = 55;
        stampGrid(document, grid);
        const QImage gridded = document.image().copy();
        document.setHistoryBudget(std::int64_t(1) << 30);
        const int edge = drawBandRows(town.width());
        // Across the band's edge, and along the town's edges where the grid's lines are cut.
        stampPicture(document, QPoint(2500, edge - 40), keyedBuilding(90, 80, qRgb(200, 0, 0)));
        const QImage small = keyedBuilding(12, 9, qRgb(0, 120, 0));
        for (int k = 0; k < 60; ++k) {
            stampPicture(document, QPoint(-4, 41 * k + 7), small);
            stampPicture(document, QPoint(83 * k + 3, town.height() - 5), small);
        }
        QVERIFY(document.image() != gridded);
        for (int k = 0; k < 121; ++k)
            document.undo();
        QVERIFY(document.canUndo()); // the grid's own step
        QVERIFY(document.image() == gridded);
    }

    // What an edit announces covers exactly what it changed, along a stroke and not its bounding
    // box, and undo announces the same.
    void strokeAnnouncesItsDabsOnly()
    {
        TownDocument document;
        QImage town(1000, 1000, QImage::Format_RGB32);
        town.fill(Qt::white);
        document.replaceTown(town, {}, qRgb(255, 255, 255));
        QSignalSpy spy(&document, &TownDocument::changed);
        std::vector<QPointF> diagonal;
        for (int k = 0; k < 300; ++k)
            diagonal.push_back(QPointF(k * 3.0 + 0.5, k * 3.0));
        const QImage before = document.image().copy();
        paintDabs(document, diagonal, 3, Qt::black, Qt::red);
        const QImage after = document.image().copy();
        for (bool undoing : {false, true}) {
            QRegion announced;
            qint64 area = 0;
            for (const auto& signal : spy) {
                announced += signal.at(0).toRect();
                area += qint64(signal.at(0).toRect().width()) * signal.at(0).toRect().height();
            }
            QVERIFY2(area < 1000 * 1000 / 20, qPrintable(QString::number(area)));
            for (int y = 0; y < 1000; ++y)
                for (int x = 0; x < 1000; ++x)
                    if (before.pixel(x, y) != after.pixel(x, y))
                        QVERIFY2(announced.contains(QPoint(x, y)), undoing ? "undo" : "paint");
            spy.clear();
            if (!undoing)
                document.undo();
        }
        QCOMPARE(document.image(), before);
    }
};

QTEST_MAIN(TestTownItems)
#include "test_town_items.moc"
