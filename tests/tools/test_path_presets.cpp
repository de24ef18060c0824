// The presets the Path tool ships and what is remembered of them: areas fill with patterns that
// exist, walls and hedges block sight, and a hand-edited settings file cannot give a look that
// no control could.
#include "core/curve/path_curve.h"
#include "platform/settings.h"
#include "tools/path_settings.h"
#include "town/items/path_patterns.h"

#include <QtTest>

using namespace burgolan;

Q_DECLARE_METATYPE(burgolan::PathFill)

class TestPathPresets : public QObject {
    Q_OBJECT

private slots:
    void init() { programSettings()->clear(); }

    void everyPresetIsDrawable_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("blocksSight");
        QTest::addColumn<QString>("pattern"); // empty: a band, not an area
        QTest::newRow("Road") << "Road" << false << "";
        QTest::newRow("Lane") << "Lane" << false << "";
        QTest::newRow("Trail") << "Trail" << false << "";
        QTest::newRow("River") << "River" << false << "";
        QTest::newRow("Stream") << "Stream" << false << "";
        QTest::newRow("Wall") << "Wall" << true << "";
        QTest::newRow("Hedge") << "Hedge" << true << "";
        QTest::newRow("Field") << "Field" << false << "fields";
        QTest::newRow("Pond") << "Pond" << false << "water";
        QTest::newRow("Woods") << "Woods" << false << "woods";
        QTest::newRow("Square") << "Square" << false << "cobbles";
    }
    void everyPresetIsDrawable()
    {
        QFETCH(QString, name);
        QFETCH(bool, blocksSight);
        QFETCH(QString, pattern);
        const auto& presets = defaultPathPresets();
        const auto found = std::find_if(presets.begin(), presets.end(), [&](const PathPreset& p) { return p.name == name; });
        QVERIFY(found != presets.end());
        const PathStyle& style = found->look.style;
        QCOMPARE(style.blocksSight, blocksSight);
        QCOMPARE(style.pattern, pattern);
        QCOMPARE(style.fill, pattern.isEmpty() ? PathFill::None : PathFill::Pattern);
        if (!pattern.isEmpty())
            QVERIFY(!pathPattern(pattern).isNull());
        QVERIFY(style.width >= 1 && style.width <= kMaxPathWidth);
        QVERIFY(!style.dashed() || style.dash + style.gap >= kMinPathDashPeriod);
        QVERIFY(found->look.smoothness >= 0 && found->look.smoothness <= kMaxSmoothness);
        QCOMPARE(pathPresetCaption(name), name);
    }

    void theMenusOrderIsTheTables()
    {
        QStringList names;
        for (const PathPreset& preset : defaultPathPresets())
            names << preset.name;
        QCOMPARE(names, QStringList({"Road", "Lane", "Trail", "River", "Stream", "Wall", "Hedge", "Field", "Pond",
                                     "Woods", "Square"}));
        QVERIFY(defaultPathLook(QStringLiteral("Trail")).style.dashed());
        QVERIFY(defaultPathLook(QStringLiteral("Road")).style.edgeWidth > 0);
        QVERIFY(defaultPathLook(QStringLiteral("River")).style.edgeWidth > 0);
        QVERIFY(defaultPathLook(QStringLiteral("River")).style.width > defaultPathLook(QStringLiteral("Road")).style.width);
    }

    void firstStartDrawsRoads()
    {
        const LastPathLook last = loadLastPathLook();
        QCOMPARE(last.look, defaultPathLook(QStringLiteral("Road")));
        QCOMPARE(last.preset, QStringLiteral("Road"));
        QCOMPARE(loadPathPresets().size(), defaultPathPresets().size());
    }

    void aChangedPresetAndTheLastLookComeBack()
    {
        PathPreset pond{QStringLiteral("Pond"), defaultPathLook(QStringLiteral("Pond"))};
        pond.look.style.pattern = QStringLiteral("grass");
        pond.look.style.edgeColour = QColor(1, 2, 3);
        pond.look.smoothness = 12;
        savePathPreset(pond);
        PathLook trail = defaultPathLook(QStringLiteral("Trail"));
        trail.style.ends = PathEnds::Square;
        trail.style.dash = 3;
        saveLastPathLook({trail, QString()});

        const std::vector<PathPreset> presets = loadPathPresets();
        QCOMPARE(presets[8].name, QStringLiteral("Pond"));
        QCOMPARE(presets[8].look, pond.look);
        QCOMPARE(presets[0].look, defaultPathLook(QStringLiteral("Road")));
        const LastPathLook last = loadLastPathLook();
        QCOMPARE(last.look, trail);
        QCOMPARE(last.preset, QString());
    }

    // A value out of range is pulled in; one that is no value at all falls back to the shipped one.
    void handEditedValuesAreTamed_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<double>("width");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<int>("smoothness");
        QTest::addColumn<PathFill>("fill");
        const PathLook road = defaultPathLook(QStringLiteral("Road"));
        QTest::newRow("huge width") << "Width" << "99999" << kMaxPathWidth << road.style.colour << road.smoothness << PathFill::None;
        QTest::newRow("no width") << "Width" << "wide" << road.style.width << road.style.colour << road.smoothness << PathFill::None;
        QTest::newRow("bad colour") << "Color" << "grey-ish" << road.style.width << road.style.colour << road.smoothness << PathFill::None;
        QTest::newRow("smoothness") << "Smoothness" << "-4" << road.style.width << road.style.colour << 0 << PathFill::None;
        // A pattern fill needs a pattern there is: Road has none, so its fill is a colour.
        QTest::newRow("pattern fill") << "Fill" << "pattern" << road.style.width << road.style.colour << road.smoothness << PathFill::Colour;
    }
    void handEditedValuesAreTamed()
    {
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(double, width);
        QFETCH(QColor, colour);
        QFETCH(int, smoothness);
        QFETCH(PathFill, fill);
        programSettings()->setValue(QStringLiteral("PathPresets/Road/") + key, value);
        const PathLook look = loadPathPresets().front().look;
        QCOMPARE(look.style.width, width);
        QCOMPARE(look.style.colour, colour);
        QCOMPARE(look.smoothness, smoothness);
        QCOMPARE(look.style.fill, fill);
    }

    void unknownPatternsAndTooShortDashesFallBack()
    {
        programSettings()->setValue(QStringLiteral("PathPresets/Field/Pattern"), QStringLiteral("lava"));
        programSettings()->setValue(QStringLiteral("PathTool/Dash"), 0.5);
        programSettings()->setValue(QStringLiteral("PathTool/Gap"), 0.5);
        programSettings()->setValue(QStringLiteral("PathTool/Preset"), QStringLiteral("Motorway"));
        QCOMPARE(loadPathPresets()[7].look.style.pattern, QStringLiteral("fields"));
        const LastPathLook last = loadLastPathLook();
        QVERIFY(!last.look.style.dashed());
        QCOMPARE(last.preset, QString());
    }
};

QTEST_MAIN(TestPathPresets)
#include "test_path_presets.moc"
