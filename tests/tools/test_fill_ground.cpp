// Tools > Fill Ground...: a colour or a pattern over the whole town, laid at the bottom of the
// bottom layer under everything already drawn, as one undo step; a locked bottom layer refuses.
#include "app/main_window.h"
#include "platform/settings.h"
#include "support/scripted_platform.h"
#include "town/items/path_patterns.h"
#include "town/town_document.h"

#include <QAction>
#include <QtTest>

using namespace burgolan;
using namespace burgolan::test;

namespace {

const QColor kMeadow(90, 160, 70);
const QColor kRed(200, 30, 30);
const QColor kBlue(30, 60, 210);

// A dot of `colour` (a one-point path) at `at`, `size` pixels across.
PathItem dot(QPointF at, const QColor& colour, double size = 20)
{
    PathItem path;
    path.points = {at};
    path.style.width = size;
    path.style.colour = colour;
    path.style.edgeWidth = 0;
    return reshaped(std::move(path));
}

// A town with two layers: a red dot on the bottom one, a blue dot on the top one (current).
struct GroundFixture {
    ScopedScriptedPlatform scripted;
    MainWindow window;
    TownDocument& document = window.document();
    LayerId bottom = 0;
    GroundFixture()
    {
        bottom = document.items().layers().front().id;
        document.setCurrentLayer(bottom);
        document.addItem(TownItem(dot({100, 100}, kRed)));
        QVERIFY(document.apply(AddLayer{0, LayerLook{QStringLiteral("Roofs")}, 1}));
        document.setCurrentLayer(document.items().topLayer());
        document.addItem(TownItem(dot({300, 100}, kBlue)));
    }
    QColor at(int x, int y) const { return document.image().pixelColor(x, y); }
    const PathItem* bottomItem() const
    {
        return std::get_if<PathItem>(document.items().ordered().front());
    }
};

} // namespace

class TestFillGround : public QObject {
    Q_OBJECT

private slots:
    void init() { programSettings()->clear(); }

    // Each choice covers every town pixel but those the items cover, corners and edges too.
    void groundLiesUnderEverything_data()
    {
        QTest::addColumn<int>("entry"); // 0: a colour; then the patterns in order
        QTest::newRow("a colour") << 0;
        QTest::newRow("water") << 1 + int(pathPatternNames().indexOf(QStringLiteral("water")));
        QTest::newRow("cobbles") << 1 + int(pathPatternNames().indexOf(QStringLiteral("cobbles")));
    }
    void groundLiesUnderEverything()
    {
        QFETCH(int, entry);
        GroundFixture f;
        const std::size_t before = f.document.items().count();
        f.scripted->listAnswers.push_back([entry](const QStringList&) { return entry; });
        f.scripted->dialogAnswers.push_back([](CommonDialog& dialog) {
            dialog.Color = kMeadow;
            return true;
        });
        f.window.menus().mFillGround->trigger();
        QCOMPARE(f.scripted->listsShown.front().size(), pathPatternNames().size() + 1);
        QCOMPARE(f.scripted->dialogCalls.size(), entry == 0 ? 1 : 0);

        QCOMPARE(f.document.items().count(), before + 1);
        const PathItem* ground = f.bottomItem();
        QVERIFY(ground);
        QVERIFY(ground->filled());
        QCOMPARE(f.document.items().layerOf(f.document.items().ids().front()), f.bottom);
        QCOMPARE(f.document.undoText(), QStringLiteral("Fill Ground"));

        const QImage tile = entry == 0 ? QImage() : pathPattern(pathPatternNames()[entry - 1]);
        const auto groundAt = [&](int x, int y) {
            return tile.isNull() ? kMeadow : tile.pixelColor(x % tile.width(), y % tile.height());
        };
        const int w = f.document.width(), h = f.document.height();
        for (const QPoint p : {QPoint(0, 0), QPoint(w - 1, 0), QPoint(w - 1, h - 1), QPoint(0, h - 1),
                               QPoint(w / 2, h - 1), QPoint(500, 400)})
            QCOMPARE(f.at(p.x(), p.y()), groundAt(p.x(), p.y()));
        QCOMPARE(f.at(100, 100), kRed);  // the bottom layer's own item lies over it
        QCOMPARE(f.at(300, 100), kBlue); // and so does the layer above

        f.document.undo();
        QCOMPARE(f.document.items().count(), before);
        QCOMPARE(f.at(500, 400), QColor(Qt::white));
        QCOMPARE(f.at(100, 100), kRed);
        QCOMPARE(f.document.undoText(), QStringLiteral(""));
    }

    // Cancelling the list or the colour dialog changes nothing.
    void cancelledFillsNothing_data()
    {
        QTest::addColumn<bool>("atList");
        QTest::newRow("list") << true;
        QTest::newRow("colour") << false;
    }
    void cancelledFillsNothing()
    {
        QFETCH(bool, atList);
        GroundFixture f;
        const std::size_t before = f.document.items().count();
        f.scripted->listAnswers.push_back([atList](const QStringList&) { return atList ? -1 : 0; });
        f.scripted->dialogAnswers.push_back([](CommonDialog&) { return false; });
        f.window.menus().mFillGround->trigger();
        QCOMPARE(f.document.items().count(), before);
        QCOMPARE(f.at(500, 400), QColor(Qt::white));
    }

    void aLockedBottomLayerRefuses()
    {
        GroundFixture f;
        LayerLook look = f.document.items().findLayer(f.bottom)->look;
        look.locked = true;
        QVERIFY(f.document.apply(ChangeLayer{f.bottom, look}));
        const std::size_t before = f.document.items().count();
        f.scripted->listAnswers.push_back([](const QStringList&) { return 1; });
        f.window.menus().mFillGround->trigger();
        QCOMPARE(f.document.items().count(), before);
        QCOMPARE(f.scripted->messages.size(), std::size_t(1));
        QVERIFY(f.scripted->messages.front().text.contains(QLatin1String("locked")));
    }
};

QTEST_MAIN(TestFillGround)
#include "test_fill_ground.moc"
