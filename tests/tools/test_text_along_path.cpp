// Text Along Path: there while one path is selected, it asks for the text, the side and the
// distance, then waits with the pending label's pointer for a left click, which sets the label
// along the path centred at the point nearest the click, following the path, as one undo step.
// Cancel, Escape, another button, another tool or the Text Label command place nothing.
#include "label_script.h"

#include "canvas/tool_registry.h"
#include "canvas/tool_router.h"
#include "canvas/town_view.h"
#include "support/core/two_houses.h"
#include "tools/text_along_path.h"
#include "town/items/label_lettering.h"
#include "town/town_document.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QSpinBox>

#include <cmath>

using namespace burgolan;
using namespace burgolan::test;

namespace {

// A street with a bend: 100 pixels east, then 80 south, straight between its points.
const std::vector<QPointF> kStreet{{90, 110}, {190, 110}, {190, 190}};

enum class PathAnswer { Ok, Cancel, Escape };

// Fills in the real window and closes it the given way.
std::function<int(QDialog&)> answerAlongPath(PathAnswer how, const QString& text, CurveSide side = CurveSide::Centre,
                                             int distance = 0)
{
    return [=](QDialog& dialog) {
        auto* box = dialog.findChild<QLineEdit*>(QStringLiteral("TextPathText"));
        auto* sides = dialog.findChild<QComboBox*>(QStringLiteral("TextPathSide"));
        auto* distanceBox = dialog.findChild<QSpinBox*>(QStringLiteral("TextPathDistance"));
        auto* buttons = dialog.findChild<QDialogButtonBox*>(QStringLiteral("TextPathButtons"));
        QTest::keyClicks(box, text);
        sides->setCurrentIndex(sides->findData(int(side)));
        distanceBox->setValue(distance);
        if (how == PathAnswer::Ok)
            buttons->button(QDialogButtonBox::Ok)->click();
        else if (how == PathAnswer::Cancel)
            buttons->button(QDialogButtonBox::Cancel)->click();
        else {
            dialog.show();
            QTest::keyClick(box, Qt::Key_Escape);
        }
        return dialog.result();
    };
}

double distanceToSegment(QPointF p, QPointF a, QPointF b)
{
    const QPointF ab = b - a;
    const double t = std::clamp(QPointF::dotProduct(p - a, ab) / QPointF::dotProduct(ab, ab), 0.0, 1.0);
    const QPointF d = p - (a + t * ab);
    return std::hypot(d.x(), d.y());
}

double distanceToStreet(QPointF p, const std::vector<QPointF>& street)
{
    double nearest = 1e9;
    for (std::size_t k = 1; k < street.size(); ++k)
        nearest = std::min(nearest, distanceToSegment(p, street[k - 1], street[k]));
    return nearest;
}

// The pixels that differ between two pictures of one size.
std::vector<QPoint> changedPixels(const QImage& before, const QImage& after)
{
    std::vector<QPoint> changed;
    for (int y = 0; y < before.height(); ++y)
        for (int x = 0; x < before.width(); ++x)
            if (before.pixel(x, y) != after.pixel(x, y))
                changed.emplace_back(x, y);
    return changed;
}

// The two houses' town with the street on it, selected, and the selection tool in use, shown so
// that the canvas takes real pointer events.
struct AlongPathFixture {
    ScopedScriptedPlatform scripted;
    MainWindow window;
    ItemId street = 0;

    AlongPathFixture()
    {
        placeTwoHouses(window.document());
        PathItem path;
        path.points = kStreet;
        path.smoothness = 0;
        path.style.width = 10;
        path.style.edgeWidth = 0;
        path.style.colour = QColor(200, 30, 30);
        street = window.document().addItem(reshaped(path), QStringLiteral("Path"));
        window.menus().mSelect->trigger();
        window.selection().set({street});
        window.resize(900, 700);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }
    TownCanvas* canvas() { return window.PictureTown(); }
    TextAlongPath& tool() { return *window.findChild<TextAlongPath*>(); }
    const QImage& town() { return window.document().image(); }

    void ask(PathAnswer how, const QString& text, CurveSide side = CurveSide::Centre, int distance = 0)
    {
        scripted->modalAnswers.push_back(answerAlongPath(how, text, side, distance));
        window.menus().mTextOnPath->trigger();
    }
    // A click on the canvas where it shows the town point `at`.
    void click(QPointF at, Qt::MouseButton button = Qt::LeftButton)
    {
        const QPoint view = (at * canvas()->zoom()).toPoint();
        moveOn(canvas(), view);
        pressOn(canvas(), button, view);
        releaseOn(canvas(), button, view);
    }
    std::vector<LabelItem> labels() const
    {
        std::vector<LabelItem> found;
        for (const TownItem* item : window.document().items().ordered())
            if (const auto* label = std::get_if<LabelItem>(item))
                found.push_back(*label);
        return found;
    }
    LabelItem labelNow(ItemId id) const { return std::get<LabelItem>(*window.document().items().find(id)); }
    ItemId labelId() const
    {
        for (const ItemId id : window.document().items().ids())
            if (std::holds_alternative<LabelItem>(*window.document().items().find(id)))
                return id;
        return 0;
    }
};

} // namespace

class TestTextAlongPath : public QObject {
    Q_OBJECT

private slots:
    // There exactly while the selection is one path; a disabled item asks nothing.
    void itemFollowsTheSelection_data()
    {
        QTest::addColumn<QString>("selected");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("nothing") << "" << false;
        QTest::newRow("one path") << "path" << true;
        QTest::newRow("the path and a house") << "path house" << false;
        QTest::newRow("a house") << "house" << false;
    }
    void itemFollowsTheSelection()
    {
        QFETCH(QString, selected);
        QFETCH(bool, enabled);
        ScopedScriptedPlatform scripted;
        MainWindow window;
        const TwoHouses houses = placeTwoHouses(window.document());
        PathItem path;
        path.points = kStreet;
        const ItemId street = window.document().addItem(reshaped(path), QStringLiteral("Path"));
        QAction* item = window.menus().mTextOnPath;
        QVERIFY(!item->isEnabled());
        QCOMPARE(item->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+T")));
        std::vector<ItemId> ids;
        if (selected.contains(QLatin1String("path")))
            ids.push_back(street);
        if (selected.contains(QLatin1String("house")))
            ids.push_back(houses.red);
        window.selection().set(ids);
        QCOMPARE(item->isEnabled(), enabled);
        scripted->modalAnswers.push_back(answerAlongPath(PathAnswer::Cancel, QString()));
        item->trigger();
        QCOMPARE(scripted->modalRuns, enabled ? 1 : 0);

        // The path undone, the selection is empty again.
        window.document().undo();
        QVERIFY(!item->isEnabled());
    }

    // The window: the distance counts only beside the path, OK only with some text, and the side
    // and distance last chosen are offered again.
    void windowAsksTextSideAndDistance()
    {
        AlongPathFixture f;
        bool checked = false;
        f.scripted->modalAnswers.push_back([&](QDialog& dialog) {
            auto* box = dialog.findChild<QLineEdit*>(QStringLiteral("TextPathText"));
            auto* sides = dialog.findChild<QComboBox*>(QStringLiteral("TextPathSide"));
            auto* distance = dialog.findChild<QSpinBox*>(QStringLiteral("TextPathDistance"));
            QPushButton* ok =
                dialog.findChild<QDialogButtonBox*>(QStringLiteral("TextPathButtons"))->button(QDialogButtonBox::Ok);
            [&] {
                QCOMPARE(dialog.objectName(), QStringLiteral("frmTextPath"));
                QCOMPARE(dialog.windowTitle(), QStringLiteral("Text Along Path"));
                QVERIFY(box->text().isEmpty());
                QVERIFY(!ok->isEnabled());
                QCOMPARE(sides->currentData().toInt(), int(CurveSide::Centre));
                QVERIFY(!distance->isEnabled());
                QCOMPARE(distance->minimum(), 0);
                QCOMPARE(distance->maximum(), kMaxLabelDistance);
                QTest::keyClicks(box, QStringLiteral("Quay"));
                QVERIFY(ok->isEnabled());
                sides->setCurrentIndex(sides->findData(int(CurveSide::Below)));
                QVERIFY(distance->isEnabled());
                distance->setValue(12);
                checked = true;
            }();
            ok->click();
            return dialog.result();
        });
        f.window.menus().mTextOnPath->trigger();
        QVERIFY(checked);
        QVERIFY(f.tool().waiting());
        QCOMPARE(f.canvas()->mousePointer(), int(kIBeam));

        CurveSide offeredSide = CurveSide::Centre;
        int offeredDistance = -1;
        QString offeredText = QStringLiteral("unset");
        f.scripted->modalAnswers.push_back([&](QDialog& dialog) {
            offeredText = dialog.findChild<QLineEdit*>(QStringLiteral("TextPathText"))->text();
            offeredSide = CurveSide(dialog.findChild<QComboBox*>(QStringLiteral("TextPathSide"))->currentData().toInt());
            offeredDistance = dialog.findChild<QSpinBox*>(QStringLiteral("TextPathDistance"))->value();
            return int(QDialog::Rejected);
        });
        f.window.menus().mTextOnPath->trigger();
        QCOMPARE(offeredText, QString());
        QCOMPARE(offeredSide, CurveSide::Below);
        QCOMPARE(offeredDistance, 12);
        // Cancel drops the label that waited.
        QVERIFY(!f.tool().waiting());
        QCOMPARE(f.canvas()->mousePointer(), int(kSelectPointer));
    }

    // A left click sets the label along the path, centred at the point nearest the click, at any
    // zoom; only pixels near the path change, and Undo takes it back whole.
    void clickSetsTheLabelAlongThePath_data()
    {
        QTest::addColumn<double>("zoom");
        QTest::addColumn<QPointF>("click");
        QTest::addColumn<int>("side");
        QTest::addColumn<int>("distance");
        QTest::addColumn<QPointF>("nearest");
        QTest::addColumn<double>("centre"); // how far along the street `nearest` lies
        QTest::newRow("1:1, on the line") << 1.0 << QPointF(140, 125) << int(CurveSide::Centre) << 0
                                          << QPointF(140, 110) << 50.0;
        QTest::newRow("2:1, above") << 2.0 << QPointF(140, 95) << int(CurveSide::Above) << 8 << QPointF(140, 110)
                                    << 50.0;
        QTest::newRow("1:2, below, down the bend") << 0.5 << QPointF(216, 150) << int(CurveSide::Below) << 6
                                                   << QPointF(190, 150) << 140.0;
    }
    void clickSetsTheLabelAlongThePath()
    {
        QFETCH(double, zoom);
        QFETCH(QPointF, click);
        QFETCH(int, side);
        QFETCH(int, distance);
        QFETCH(QPointF, nearest);
        QFETCH(double, centre);
        AlongPathFixture f;
        f.window.townView()->zoomAt(zoom, QPointF(0, 0));
        QCOMPARE(f.canvas()->zoom(), zoom);
        const QImage before = f.town().copy();
        f.ask(PathAnswer::Ok, QStringLiteral("Mill"), CurveSide(side), distance);
        QVERIFY(f.labels().empty());
        QCOMPARE(f.town(), before);

        f.click(click);

        QVERIFY(!f.tool().waiting());
        QCOMPARE(f.canvas()->mousePointer(), int(kSelectPointer));
        const std::vector<LabelItem> labels = f.labels();
        QCOMPARE(labels.size(), std::size_t(1));
        const LabelItem& label = labels.front();
        QCOMPARE(label.text, QStringLiteral("Mill"));
        QCOMPARE(label.follows, f.street);
        QVERIFY(label.curve);
        QCOMPARE(label.curve->points, kStreet);
        QCOMPARE(int(label.curve->side), side);
        QCOMPARE(label.curve->distance, double(distance));
        QVERIFY2(std::abs(label.curve->centre - centre) <= 1, qPrintable(QString::number(label.curve->centre)));
        QCOMPARE(label.font, f.window.style().text.Font);
        QCOMPARE(label.ink, f.window.style().ForeColor);

        // The lettering lies along the path, its middle at the nearest point, on the side asked.
        const std::vector<QPoint> changed = changedPixels(before, f.town());
        QVERIFY(!changed.empty());
        QRect ink;
        const double height = QFontMetricsF(label.font).height();
        for (const QPoint& p : changed) {
            ink |= QRect(p, QSize(1, 1));
            const double away = distanceToStreet(QPointF(p) + QPointF(0.5, 0.5), kStreet);
            QVERIFY2(away <= distance + height + 2, qPrintable(QStringLiteral("%1,%2 is %3 away").arg(p.x()).arg(p.y()).arg(away)));
            if (distance > 0)
                QVERIFY2(away >= distance - 1, qPrintable(QStringLiteral("%1,%2 is %3 away").arg(p.x()).arg(p.y()).arg(away)));
        }
        const bool alongX = nearest.y() == kStreet.front().y();
        const double middle = alongX ? ink.center().x() + 0.5 : ink.center().y() + 0.5;
        QVERIFY2(std::abs(middle - (alongX ? nearest.x() : nearest.y())) <= 3, qPrintable(QString::number(middle)));
        if (CurveSide(side) == CurveSide::Above)
            QVERIFY(ink.bottom() < nearest.y());

        QCOMPARE(f.window.document().undoText(), QStringLiteral("Text Along Path"));
        const QImage after = f.town().copy();
        f.window.document().undo();
        QVERIFY(f.labels().empty());
        QCOMPARE(f.town(), before);
        QCOMPARE(f.window.document().undoText(), QStringLiteral("Path"));
        f.window.document().redo();
        QCOMPARE(f.town(), after);
    }

    // Every other way out places nothing, and a later left click is the selection tool's again.
    void otherWaysOutPlaceNothing_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("pointer");
        QTest::newRow("Cancel") << "cancel" << int(kSelectPointer);
        QTest::newRow("Escape in the window") << "escape window" << int(kSelectPointer);
        QTest::newRow("Escape on the town") << "escape town" << int(kSelectPointer);
        QTest::newRow("right button") << "right" << int(kSelectPointer);
        QTest::newRow("another tool") << "tool" << int(kPathPointer);
        QTest::newRow("Text Label, Nay") << "text label" << int(kSelectPointer);
        QTest::newRow("the path undone") << "undo" << int(kSelectPointer);
    }
    void otherWaysOutPlaceNothing()
    {
        QFETCH(QString, how);
        QFETCH(int, pointer);
        AlongPathFixture f;
        if (how == QLatin1String("cancel"))
            f.ask(PathAnswer::Cancel, QStringLiteral("Quay"));
        else if (how == QLatin1String("escape window"))
            f.ask(PathAnswer::Escape, QStringLiteral("Quay"));
        else {
            f.ask(PathAnswer::Ok, QStringLiteral("Quay"));
            QVERIFY(f.tool().waiting());
            if (how == QLatin1String("escape town")) {
                QTest::keyClick(f.canvas(), Qt::Key_Escape);
                // The waiting label took the key: the selection tool kept its selection.
                QCOMPARE(f.window.selection().ids(), std::vector<ItemId>{f.street});
            } else if (how == QLatin1String("right")) {
                f.click(QPointF(140, 110), Qt::RightButton);
            } else if (how == QLatin1String("tool")) {
                f.window.menus().mPath->trigger();
            } else if (how == QLatin1String("text label")) {
                textLabel(f.window, *f.scripted, TextAnswer::Nay);
            } else if (how == QLatin1String("undo")) {
                f.window.document().undo();
            }
        }
        QCOMPARE(f.scripted->modalRuns, how == QLatin1String("text label") ? 2 : 1);
        QVERIFY(!f.tool().waiting());
        QCOMPARE(f.canvas()->mousePointer(), pointer);
        const QImage before = f.town().copy();
        f.click(QPointF(140, 110));
        QVERIFY(f.labels().empty());
        QCOMPARE(f.town(), before);
    }

    // A label that would lie wholly off the town is not placed, and leaves no undo step.
    void labelOffTheTownIsNotPlaced()
    {
        AlongPathFixture f;
        PathItem outside;
        outside.points = {{-400, -120}, {-100, -120}};
        outside.smoothness = 0;
        const ItemId id = f.window.document().addItem(reshaped(outside), QStringLiteral("Path"));
        QVERIFY(id != 0);
        f.window.selection().set({id});
        QVERIFY(f.window.menus().mTextOnPath->isEnabled());
        f.ask(PathAnswer::Ok, QStringLiteral("Far Away"));
        const QImage before = f.town().copy();
        const int steps = f.window.document().history().count();
        f.click(QPointF(20, 10));
        QVERIFY(!f.tool().waiting());
        QVERIFY(f.labels().empty());
        QCOMPARE(f.town(), before);
        QCOMPARE(f.window.document().history().count(), steps);
    }

    // One label waits at a time: each command drops the other's.
    void oneLabelWaitsAtATime()
    {
        AlongPathFixture f;
        textLabel(f.window, *f.scripted, TextAnswer::Aye, QStringLiteral("Quay"));
        f.ask(PathAnswer::Ok, QStringLiteral("Mill"));
        QVERIFY(!f.window.labels().pending());
        QVERIFY(textCursor(f.window)->isHidden());
        QCOMPARE(f.canvas()->mousePointer(), int(kIBeam));
        f.click(QPointF(140, 120));
        QCOMPARE(f.labels().size(), std::size_t(1));
        QVERIFY(f.labels().front().curve);

        f.window.selection().set({f.street});
        f.ask(PathAnswer::Ok, QStringLiteral("Mill"));
        textLabel(f.window, *f.scripted, TextAnswer::Aye, QStringLiteral("Quay"));
        QVERIFY(!f.tool().waiting());
        f.click(QPointF(100, 160));
        QCOMPARE(f.labels().size(), std::size_t(2));
        QVERIFY(f.labels().back().level());
        QCOMPARE(f.labels().back().text, QStringLiteral("Quay"));
    }

    // The label goes with its path (the document carries it), and the selection tool's
    // double-click edits its text along the curve.
    void placedLabelKeepsFollowingThePath()
    {
        AlongPathFixture f;
        f.ask(PathAnswer::Ok, QStringLiteral("Mill"), CurveSide::Above, 4);
        f.click(QPointF(140, 100));
        const ItemId id = f.labelId();
        QVERIFY(id != 0);
        const double centre = f.labelNow(id).curve->centre;

        f.window.document().moveItems({f.street}, QPoint(6, -4), QStringLiteral("Move"));
        PathItem bent = std::get<PathItem>(*f.window.document().items().find(f.street));
        QCOMPARE(f.labelNow(id).curve->points, bent.points);
        bent.points[1] += QPointF(0, 30);
        QVERIFY(f.window.document().replaceItems({{f.street, reshaped(bent)}}, QStringLiteral("Move Point")));
        QCOMPARE(f.labelNow(id).curve->points, bent.points);
        QCOMPARE(f.labelNow(id).curve->centre, centre);

        const QPointF onLetter = letterBoxes(f.labelNow(id)).front().boundingRect().center();
        // Edit Label, its text changed.
        f.scripted->modalAnswers.push_back([](QDialog& dialog) -> int {
            dialog.findChild<QLineEdit*>(QStringLiteral("LabelText"))->setText(QStringLiteral("Mill Road"));
            dialog.findChild<QPushButton*>(QStringLiteral("OK"))->click();
            return QDialog::Accepted;
        });
        f.window.router().doubleClick(pointerAt(onLetter, Qt::LeftButton));
        const LabelItem edited = f.labelNow(id);
        QCOMPARE(edited.text, QStringLiteral("Mill Road"));
        QVERIFY(edited.curve);
        QCOMPARE(edited.curve->points, bent.points);
        QCOMPARE(edited.curve->side, CurveSide::Above);
        QCOMPARE(edited.follows, f.street);
        QCOMPARE(letterBoxes(edited).size(), std::size_t(9));
    }
};

QTEST_MAIN(TestTextAlongPath)
#include "test_text_along_path.moc"
