// Tools > Line the Street...: there while one path is selected; its window previews the houses in
// the canvas overlay only, and OK places them as one undo step, facing the street on the sides
// asked for, clear of crossing roads, the river, other buildings and each other. Cancel leaves the
// town exactly as it was.
#include "app/main_window.h"
#include "app/menu_actions.h"
#include "canvas/canvas_overlay.h"
#include "canvas/town_canvas.h"
#include "core/curve/curve_text.h"
#include "palette/building_palette.h"
#include "palette/load_building_list.h"
#include "support/list_fixture.h"
#include "support/scripted_platform.h"
#include "town/ground_fill.h"
#include "town/lining/street_lining.h"
#include "town/town_document.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QtTest>

#include <cmath>
#include <set>

using namespace burgolan;
using namespace burgolan::test;

namespace {

constexpr QRgb kTownGround = 0xfff0e8d4;

// A house with a red front along its bottom edge, on magenta.
QImage frontedHouse(int width, int height)
{
    QImage bitmap(width, height, QImage::Format_RGB32);
    bitmap.fill(qRgb(120, 110, 100));
    for (int x = 0; x < width; ++x)
        for (int y = height - 3; y < height; ++y)
            bitmap.setPixel(x, y, qRgb(220, 0, 0));
    bitmap.setPixel(0, 0, qRgb(255, 0, 255));
    return bitmap;
}

PathItem band(std::vector<QPointF> points, double width, int smoothness = 0)
{
    PathItem path;
    path.points = std::move(points);
    path.smoothness = smoothness;
    path.style.width = width;
    path.style.edgeWidth = 0;
    return reshaped(std::move(path));
}

double distanceTo(const PathItem& path, QPointF p)
{
    const CurveLine curve(path.shape->spans, path.loops());
    const QPointF on = curve.pointAt(curve.nearestAlong(p));
    return std::hypot(p.x() - on.x(), p.y() - on.y());
}

struct Answer {
    int sides = int(StreetSides::Both);
    int setback = 5;
    int gap = 8;
    int jitter = 3;
    bool ok = true;
};

// A 1200 x 800 town of one colour with a building list of three houses with red fronts.
struct LiningFixture {
    ScopedScriptedPlatform scripted;
    ListFixture list;
    MainWindow window;

    LiningFixture()
    {
        frontedHouse(12, 12).save(list.path(QStringLiteral("first.bmp")), "BMP");
        frontedHouse(30, 20).save(list.path(QStringLiteral("cottage.bmp")), "BMP");
        frontedHouse(40, 24).save(list.path(QStringLiteral("house.bmp")), "BMP");
        list.writeList(QStringLiteral("list.txt"), {listLine(QStringLiteral("First"), QStringLiteral("first.bmp")),
                                                    listLine(QStringLiteral("Cottage"), QStringLiteral("cottage.bmp")),
                                                    listLine(QStringLiteral("House"), QStringLiteral("house.bmp"))});
        window.palette().list_folder = list.folder();
        window.palette().list_file = list.path(QStringLiteral("list.txt"));
        load_building_list(window.palette());
        QImage town(1200, 800, QImage::Format_RGB32);
        town.fill(kTownGround);
        document().replaceTown(town, {}, kTownGround);
    }
    TownDocument& document() { return window.document(); }
    const CanvasOverlay& overlay() { return window.PictureTown()->overlay(); }
    ItemId add(TownItem item) { return document().addItem(std::move(item), QStringLiteral("Add")); }
    // Selects `street` with the selection tool and runs Line the Street with `answer`, calling
    // `during` while the window is open.
    void line(ItemId street, Answer answer, const std::function<void(QDialog&)>& during = {})
    {
        if (!window.menus().mSelect->isChecked())
            window.menus().mSelect->trigger();
        window.selection().set({street});
        scripted->modalAnswers.push_back([=](QDialog& dialog) {
            auto* sides = dialog.findChild<QComboBox*>(QStringLiteral("LiningSides"));
            sides->setCurrentIndex(sides->findData(answer.sides));
            dialog.findChild<QSpinBox*>(QStringLiteral("LiningSetback"))->setValue(answer.setback);
            dialog.findChild<QSpinBox*>(QStringLiteral("LiningGap"))->setValue(answer.gap);
            dialog.findChild<QSpinBox*>(QStringLiteral("LiningJitter"))->setValue(answer.jitter);
            if (during)
                during(dialog);
            auto* buttons = dialog.findChild<QDialogButtonBox*>(QStringLiteral("LiningButtons"));
            buttons->button(answer.ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)->click();
            return dialog.result();
        });
        window.menus().mLineStreet->trigger();
    }
    std::vector<BuildingItem> buildings()
    {
        std::vector<BuildingItem> found;
        for (const TownItem* item : document().items().ordered())
            if (const auto* building = std::get_if<BuildingItem>(item))
                found.push_back(*building);
        return found;
    }
};

// Mean town point of a house's red front and of the rest of it.
std::pair<QPointF, QPointF> frontAndBody(const BuildingItem& house)
{
    QPointF red, body;
    int reds = 0, bodies = 0;
    for (int y = 0; y < house.picture.height(); ++y)
        for (int x = 0; x < house.picture.width(); ++x) {
            const QRgb p = house.picture.pixel(x, y);
            if (qAlpha(p) != 255)
                continue;
            const QPointF at = QPointF(house.topLeft) + QPointF(x + 0.5, y + 0.5);
            if (qRed(p) > 180 && qGreen(p) < 60)
                red += at, ++reds;
            else
                body += at, ++bodies;
        }
    return {red / std::max(reds, 1), body / std::max(bodies, 1)};
}

// Whether any opaque pixel of `house` lies within `reach` of the vertical line x = `x`.
bool reachesColumn(const BuildingItem& house, double x, double reach)
{
    for (int py = 0; py < house.picture.height(); ++py)
        for (int px = 0; px < house.picture.width(); ++px)
            if (qAlpha(house.picture.pixel(px, py)) != 0 && std::abs(house.topLeft.x() + px + 0.5 - x) <= reach)
                return true;
    return false;
}

} // namespace

class TestLineStreet : public QObject {
    Q_OBJECT

private slots:
    // There exactly while the selection is one path; a disabled item asks nothing.
    void itemFollowsTheSelection_data()
    {
        QTest::addColumn<QString>("selected");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("nothing") << "" << false;
        QTest::newRow("one path") << "path" << true;
        QTest::newRow("two paths") << "path other" << false;
        QTest::newRow("the path and a house") << "path house" << false;
        QTest::newRow("a house") << "house" << false;
    }
    void itemFollowsTheSelection()
    {
        QFETCH(QString, selected);
        QFETCH(bool, enabled);
        LiningFixture f;
        const ItemId street = f.add(band({{100, 400}, {1100, 400}}, 20));
        const ItemId other = f.add(band({{100, 100}, {1100, 100}}, 20));
        const ItemId house = f.add(BuildingItem{frontedHouse(20, 20), QPoint(500, 600)});
        QAction* item = f.window.menus().mLineStreet;
        QCOMPARE(item->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+L")));
        QVERIFY(!item->isEnabled());
        std::vector<ItemId> ids;
        if (selected.contains(QLatin1String("path")))
            ids.push_back(street);
        if (selected.contains(QLatin1String("other")))
            ids.push_back(other);
        if (selected.contains(QLatin1String("house")))
            ids.push_back(house);
        f.window.selection().set(ids);
        QCOMPARE(item->isEnabled(), enabled);
        f.scripted->modalAnswers.push_back([](QDialog& dialog) { dialog.reject(); return int(QDialog::Rejected); });
        item->trigger();
        QCOMPARE(f.scripted->modalRuns, enabled ? 1 : 0);
    }

    // Both sides of a curved street: the window previews the houses in the overlay while the town
    // stays as it was, a changed value changes the preview, and OK places exactly the houses
    // last shown as one undo step, at the building scale, each facing the street, none on
    // another, from the list's houses only.
    void linesBothSidesOfACurvedStreetAsOneStep()
    {
        LiningFixture f;
        f.window.palette().setBuildingScale(150);
        const ItemId streetId =
            f.add(band({{60, 600}, {300, 250}, {650, 500}, {900, 200}, {1140, 450}}, 20, 80));
        const PathItem street = std::get<PathItem>(*f.document().items().find(streetId));
        const QImage before = f.document().image().copy();
        std::vector<QPoint> previewed;
        std::size_t firstPreview = 0;
        QString scaleNote;
        f.line(streetId, {}, [&](QDialog& dialog) {
            QCOMPARE(dialog.objectName(), QStringLiteral("frmLineStreet"));
            scaleNote = dialog.findChild<QLabel*>(QStringLiteral("LiningScale"))->text();
            firstPreview = f.overlay().items().size();
            dialog.findChild<QSpinBox*>(QStringLiteral("LiningGap"))->setValue(30);
            for (const OverlayItem& shown : f.overlay().items())
                previewed.push_back(shown.topLeft);
            QVERIFY(f.document().image() == before);
            QCOMPARE(f.document().items().count(), std::size_t(1));
        });
        QVERIFY(scaleNote.contains(QLatin1String("150 %")));
        QVERIFY(!previewed.empty());
        QVERIFY2(firstPreview > previewed.size(), "a wider gap places fewer houses");
        QVERIFY(f.overlay().items().empty());

        const std::vector<BuildingItem> houses = f.buildings();
        QCOMPARE(houses.size(), previewed.size());
        QCOMPARE(f.document().undoText(), QStringLiteral("Line the Street"));
        int left = 0, right = 0;
        std::set<QString> names;
        const CurveLine curve(street.shape->spans);
        for (std::size_t k = 0; k < houses.size(); ++k) {
            const BuildingItem& house = houses[k];
            QCOMPARE(house.topLeft, previewed[k]);
            QCOMPARE(house.scale, 150);
            names.insert(house.name);
            QVERIFY(house.picture.width() * house.picture.height() >= 18 * 18);
            const auto [front, body] = frontAndBody(house);
            QVERIFY2(distanceTo(street, front) < distanceTo(street, body),
                     qPrintable(QStringLiteral("house %1 turns its back on the street").arg(k)));
            for (std::size_t j = 0; j < k; ++j)
                QVERIFY2(!opaqueOverlap(house, houses[j]), qPrintable(QStringLiteral("houses %1 and %2 overlap").arg(j).arg(k)));
            const double along = curve.nearestAlong(body);
            const QPointF d = curve.directionAt(along);
            (QPointF::dotProduct(body - curve.pointAt(along), QPointF(d.y(), -d.x())) > 0 ? left : right)++;
        }
        QVERIFY(left > 3 && right > 3);
        // Without a scatter set, the whole list.
        QCOMPARE(names, (std::set<QString>{QStringLiteral("First"), QStringLiteral("Cottage"), QStringLiteral("House")}));

        f.document().undo();
        QCOMPARE(f.document().items().count(), std::size_t(1));
        QVERIFY(f.document().image() == before);
        f.document().redo();
        QCOMPARE(f.buildings().size(), houses.size());
    }

    // Where a crossing road, the river or a building already there would be covered, the house is
    // passed over and the lining goes on beyond; the ground laid under everything blocks nothing.
    void passesOverCrossingRoadsTheRiverAndBuildings()
    {
        LiningFixture f;
        f.add(groundPath(f.document().size(), QColor(132, 170, 96)));
        const ItemId street = f.add(band({{0, 400}, {1200, 400}}, 20));
        f.add(band({{300, 0}, {300, 800}}, 20));  // a crossing road
        f.add(band({{800, 0}, {800, 800}}, 90));  // the river
        const BuildingItem there{frontedHouse(60, 60), QPoint(530, 330)};
        f.add(there);
        f.line(street, {});
        const std::vector<BuildingItem> all = f.buildings();
        const std::vector<BuildingItem> houses(all.begin() + 1, all.end());
        std::set<int> stretches; // which stretch between the obstacles holds houses, each side
        for (const BuildingItem& house : houses) {
            QVERIFY2(!reachesColumn(house, 300, 10), qPrintable(QStringLiteral("a house at %1 on the road").arg(house.topLeft.x())));
            QVERIFY2(!reachesColumn(house, 800, 45), qPrintable(QStringLiteral("a house at %1 in the river").arg(house.topLeft.x())));
            QVERIFY(!opaqueOverlap(house, there));
            const int x = house.topLeft.x();
            stretches.insert((x < 300 ? 0 : x < 800 ? 1 : 2) + (house.topLeft.y() < 400 ? 0 : 3));
        }
        QCOMPARE(stretches.size(), std::size_t(6));
    }

    // Cancel, after the preview has changed, leaves the town, its items, its history and the
    // overlay as they were.
    void cancelLeavesTheTownAsItWas()
    {
        LiningFixture f;
        const ItemId street = f.add(band({{100, 400}, {1100, 400}}, 20));
        const QImage before = f.document().image().copy();
        const QString undoBefore = f.document().undoText();
        bool previewed = false;
        Answer cancel;
        cancel.ok = false;
        cancel.gap = 20;
        f.line(street, cancel, [&](QDialog&) { previewed = !f.overlay().items().empty(); });
        QVERIFY(previewed);
        QVERIFY(f.document().image() == before);
        QCOMPARE(f.document().items().count(), std::size_t(1));
        QCOMPARE(f.document().undoText(), undoBefore);
        QVERIFY(f.overlay().items().empty());
    }

    // Houses come from the scatter set while any are marked; a locked current layer refuses
    // without asking, as other tools do.
    void takesTheScatterSetAndRefusesALockedLayer()
    {
        LiningFixture f;
        const ItemId street = f.add(band({{100, 400}, {1100, 400}}, 20));
        f.window.palette().toggleScatterMark(2);
        f.line(street, {});
        const std::vector<BuildingItem> houses = f.buildings();
        QVERIFY(houses.size() > 10);
        for (const BuildingItem& house : houses)
            QCOMPARE(house.name, QStringLiteral("House"));

        // The street stays selected on its layer; the current layer is another one, locked.
        LayerLook look;
        look.name = QStringLiteral("Locked");
        look.locked = true;
        QVERIFY(f.document().apply(AddLayer{0, look, 1}, QStringLiteral("Add Layer")));
        f.document().setCurrentLayer(f.document().items().topLayer());
        const int runs = f.scripted->modalRuns;
        QVERIFY(f.window.menus().mLineStreet->isEnabled());
        f.window.menus().mLineStreet->trigger();
        QCOMPARE(f.scripted->modalRuns, runs);
        QCOMPARE(f.document().items().count(), houses.size() + 1);
        QVERIFY(!f.window.statusBar()->currentMessage().isEmpty());
    }
};

QTEST_MAIN(TestLineStreet)
#include "test_line_street.moc"
