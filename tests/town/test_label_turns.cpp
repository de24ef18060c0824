// The Rotate menu's turn of the selected labels, without widgets: each label not set along a
// curve is lettered again at the menu's angle (never added to the angle it had), its halo turning
// with it, together with the selected buildings in one step that undo takes back bit for bit.
#include "support/core/two_houses.h"
#include "town/items/following_labels.h"
#include "town/selection/item_operations.h"
#include "town/town_document.h"
#include "town/town_painter.h"

#include <QtTest>

using namespace burgolan;
using namespace burgolan::test;

namespace {

// The two houses' town with a haloed label over open ground, selected.
struct LabelTown {
    TownDocument document;
    ItemSelection selection{document};
    TwoHouses houses = placeTwoHouses(document);
    ItemId label = 0;

    LabelTown()
    {
        TextStyle style;
        style.Font = QFont(QStringLiteral("DejaVu Sans"), 12);
        style.HaloWidth = 2;
        style.HaloColor = QColor(255, 250, 200);
        printLabel(document, QPointF(120, 120), QStringLiteral("Mill Lane"), style, QColor(20, 20, 120));
        label = document.items().itemAt(QPoint(125, 128));
        selection.set({label});
    }
    const LabelItem& labelNow() const { return std::get<LabelItem>(*document.items().find(label)); }
};

} // namespace

Q_DECLARE_METATYPE(burgolan::TurnDirection)

class TestLabelTurns : public QObject {
    Q_OBJECT

private slots:
    // The eight menu rows and an angle of none of them.
    void turnsSelectedLabelsToTheMenuAngle_data()
    {
        QTest::addColumn<int>("degrees");
        QTest::addColumn<TurnDirection>("direction");
        QTest::addColumn<int>("angle");
        const auto ccw = TurnDirection::Counterclockwise;
        const auto cw = TurnDirection::Clockwise;
        QTest::newRow("0 CCW") << 0 << ccw << 0;
        QTest::newRow("45 CCW") << 45 << ccw << -45;
        QTest::newRow("90 CCW") << 90 << ccw << -90;
        QTest::newRow("135 CCW") << 135 << ccw << -135;
        QTest::newRow("180 CCW") << 180 << ccw << -180;
        QTest::newRow("135 CW") << 135 << cw << 135;
        QTest::newRow("90 CW") << 90 << cw << 90;
        QTest::newRow("45 CW") << 45 << cw << 45;
        QTest::newRow("free, no direction") << 37 << TurnDirection::None << 37;
    }
    void turnsSelectedLabelsToTheMenuAngle()
    {
        QFETCH(int, degrees);
        QFETCH(TurnDirection, direction);
        QFETCH(int, angle);
        LabelTown t;
        const QImage before = t.document.image().copy();
        const LabelItem level = t.labelNow();

        // Twice: the second turn gives the same label as the first.
        for (int again = 0; again < 2; ++again) {
            QVERIFY(turnSelectedItems(t.document, t.selection, degrees, direction));
            QCOMPARE(t.labelNow().angle, angle);
            LabelItem expected = level;
            expected.angle = angle;
            QVERIFY(t.labelNow().sheet == letteredAgain(t.document.size(), expected)->sheet);
        }
        QCOMPARE(t.labelNow().sheet == level.sheet, angle == 0);
        QCOMPARE(t.document.image() == before, angle == 0);
        QCOMPARE(t.document.undoText(), QStringLiteral("Turn"));
        t.document.undo();
        t.document.undo();
        QCOMPARE(t.labelNow().angle, 0);
        QVERIFY(t.labelNow().sheet == level.sheet);
        QCOMPARE(t.labelNow().sheetTopLeft, level.sheetTopLeft);
        QVERIFY(t.document.image() == before);
    }

    // A building and a label selected together turn in one step; a label set along a curve
    // stays as it is, and alone it is nothing the menu turns.
    void buildingsAndLabelsTurnInOneStepButCurvedLabelsStay()
    {
        LabelTown t;
        LabelItem curved = t.labelNow();
        curved.topLeft = QPointF(150, 60);
        curved.curve = LabelCurve{{{140, 80}, {200, 60}, {260, 80}}, 0, false, 60, CurveSide::Centre, 0};
        const ItemId curvedId = t.document.addItem(*letteredAgain(t.document.size(), curved), QStringLiteral("Label"));
        const LabelItem curvedBefore = std::get<LabelItem>(*t.document.items().find(curvedId));

        t.selection.set({curvedId});
        QVERIFY(!hasSelectedTurnableLabels(t.document, t.selection));
        QVERIFY(!turnSelectedItems(t.document, t.selection, 90, TurnDirection::Clockwise));

        const QImage before = t.document.image().copy();
        const QString stepBefore = t.document.undoText();
        t.selection.set({curvedId, t.label, t.houses.red});
        QVERIFY(hasSelectedTurnableLabels(t.document, t.selection));
        QVERIFY(turnSelectedItems(t.document, t.selection, 90, TurnDirection::Clockwise));
        QCOMPARE(t.labelNow().angle, 90);
        QCOMPARE(std::get<BuildingItem>(*t.document.items().find(t.houses.red)).turn,
                 (BuildingTurn{90, TurnDirection::Clockwise, false}));
        const LabelItem& curvedNow = std::get<LabelItem>(*t.document.items().find(curvedId));
        QCOMPARE(curvedNow.angle, 0);
        QVERIFY(curvedNow.sheet == curvedBefore.sheet);
        t.document.undo();
        QCOMPARE(t.document.undoText(), stepBefore);
        QVERIFY(t.document.image() == before);
    }
};

QTEST_MAIN(TestLabelTurns)
#include "test_label_turns.moc"
