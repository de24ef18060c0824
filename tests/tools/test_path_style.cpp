// Tools > Path Style... and Tools > Path Preset: the window sets the look the next path starts
// with, keeps the preset chosen in it as changed there, or, from the selection tool, restyles
// the selected paths as one undo step. Looks and presets are remembered between runs.
#include "path_fixture.h"

#include "canvas/town_canvas.h"
#include "tools/colour_button.h"
#include "tools/path_settings.h"
#include "town/selection/item_selection.h"
#include "town/town_document.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>

using namespace burgolan;
using namespace burgolan::test;

namespace {

const QColor kBlue(30, 60, 210);

template <typename Widget>
Widget* control(QDialog& dialog, const char* name)
{
    auto* widget = dialog.findChild<Widget*>(QString::fromLatin1(name));
    if (!widget)
        qFatal("frmPathStyle has no %s", name);
    return widget;
}

void choosePreset(QDialog& dialog, const QString& name)
{
    auto* presets = control<QComboBox>(dialog, "PathPreset");
    presets->setCurrentIndex(presets->findData(name));
}

const PathPreset& presetNamed(const std::vector<PathPreset>& presets, const QString& name)
{
    for (const PathPreset& preset : presets)
        if (preset.name == name)
            return preset;
    qFatal("no preset %s", qPrintable(name));
}

// A path drawn by the tool in its look from (50, 100) to (250, 100).
void drawStraightPath(PathFixture& f, double y = 100)
{
    f.click({50, y});
    f.click({250, y});
    f.key(Qt::Key_Return);
}

} // namespace

class TestPathStyle : public QObject {
    Q_OBJECT

private slots:
    void init() { programSettings()->clear(); }

    // The window opens on the tool's look; a preset chosen in it fills the controls, and OK makes
    // the look as shown the next path's and that preset's, for this run and the next.
    void windowSetsTheNextLookAndItsPreset()
    {
        PathFixture f;
        const PathLook river = defaultPathLook(QStringLiteral("River"));
        f.scripted->modalAnswers.push_back([&](QDialog& dialog) {
            [&] {
                QCOMPARE(dialog.objectName(), QStringLiteral("frmPathStyle"));
                QCOMPARE(control<QSpinBox>(dialog, "PathWidth")->value(), 10);
                QCOMPARE(control<ColourButton>(dialog, "PathColor")->colour(), kPathRed);
                QCOMPARE(control<QComboBox>(dialog, "PathPreset")->currentData().toString(), QString());
            }();
            choosePreset(dialog, QStringLiteral("River"));
            [&] {
                QCOMPARE(control<QSpinBox>(dialog, "PathWidth")->value(), int(river.style.width));
                QCOMPARE(control<QSpinBox>(dialog, "PathEdgeWidth")->value(), int(river.style.edgeWidth));
                QCOMPARE(control<QSpinBox>(dialog, "PathSmoothness")->value(), river.smoothness);
            }();
            control<QSpinBox>(dialog, "PathWidth")->setValue(70);
            return int(QDialog::Accepted);
        });
        f.window.menus().mPathStyle->trigger();
        QCOMPARE(f.scripted->modalRuns, 1);
        PathLook expected = river;
        expected.style.width = 70;
        QCOMPARE(f.tool.look(), expected);
        QCOMPARE(f.tool.presetName(), QStringLiteral("River"));
        QCOMPARE(presetNamed(f.tool.presets(), QStringLiteral("River")).look, expected);

        drawStraightPath(f);
        QCOMPARE(f.paths().front()->style, expected.style);
        QCOMPARE(f.paths().front()->smoothness, expected.smoothness);
        QCOMPARE(f.at(150, 100), river.style.colour);
        QCOMPARE(f.at(150, 100 + 34 + 3), river.style.edgeColour); // past the band, on the bank

        // The next run starts where this one left off.
        MainWindow again;
        const PathTool& next = *again.findChild<PathTool*>();
        QCOMPARE(next.look(), expected);
        QCOMPARE(next.presetName(), QStringLiteral("River"));
        QCOMPARE(presetNamed(next.presets(), QStringLiteral("River")).look, expected);
        QCOMPARE(presetNamed(next.presets(), QStringLiteral("Road")).look, defaultPathLook(QStringLiteral("Road")));
    }

    void cancelChangesNothing()
    {
        PathFixture f;
        f.scripted->modalAnswers.push_back([](QDialog& dialog) {
            choosePreset(dialog, QStringLiteral("Wall"));
            control<QSpinBox>(dialog, "PathWidth")->setValue(99);
            return int(QDialog::Rejected);
        });
        f.window.menus().mPathStyle->trigger();
        QCOMPARE(f.tool.look(), plainLook());
        QCOMPARE(presetNamed(f.tool.presets(), QStringLiteral("Wall")).look, defaultPathLook(QStringLiteral("Wall")));
    }

    // Reset puts back the preset's shipped look over the user's changes.
    void resetGivesTheShippedLookBack()
    {
        PathFixture f;
        PathLook wide = defaultPathLook(QStringLiteral("Road"));
        wide.style.width = 40;
        f.tool.changePreset(QStringLiteral("Road"), wide);
        f.scripted->modalAnswers.push_back([](QDialog& dialog) {
            choosePreset(dialog, QStringLiteral("Road"));
            [&] { QCOMPARE(control<QSpinBox>(dialog, "PathWidth")->value(), 40); }();
            control<QPushButton>(dialog, "PathPresetReset")->click();
            return int(QDialog::Accepted);
        });
        f.window.menus().mPathStyle->trigger();
        QCOMPARE(f.tool.look(), defaultPathLook(QStringLiteral("Road")));
        QCOMPARE(loadPathPresets().front().look, defaultPathLook(QStringLiteral("Road")));
    }

    // From the selection tool the window restyles the selected paths, points kept, as one step;
    // the next path's look stays. Open paths have no fill to choose.
    void selectionToolRestylesTheSelectedPaths()
    {
        PathFixture f;
        drawStraightPath(f, 100);
        drawStraightPath(f, 200);
        TownDocument& document = f.window.document();
        f.window.selection().set(document.items().ids());
        f.window.menus().mSelect->trigger();
        f.scripted->modalAnswers.push_back([](QDialog& dialog) {
            [&] {
                QCOMPARE(control<QSpinBox>(dialog, "PathWidth")->value(), 10);
                QVERIFY(!control<QComboBox>(dialog, "PathFill")->isEnabled());
            }();
            control<QSpinBox>(dialog, "PathWidth")->setValue(20);
            control<ColourButton>(dialog, "PathColor")->setColour(kBlue);
            return int(QDialog::Accepted);
        });
        f.window.menus().mPathStyle->trigger();
        for (const PathItem* path : f.paths()) {
            QCOMPARE(path->style.width, 20.0);
            QCOMPARE(path->style.colour, kBlue);
            QCOMPARE(path->points.size(), std::size_t(2));
        }
        QCOMPARE(f.at(150, 108), kBlue);
        QCOMPARE(f.at(150, 208), kBlue);
        QCOMPARE(document.undoText(), QStringLiteral("Path Style"));
        QCOMPARE(f.tool.look(), plainLook());

        document.undo();
        QCOMPARE(f.at(150, 100), kPathRed);
        QCOMPARE(f.at(150, 108), QColor(Qt::white));
        QCOMPARE(f.at(150, 208), QColor(Qt::white));
        QCOMPARE(document.undoText(), QStringLiteral("Path"));

        // From another tool the same selection is left alone.
        f.window.menus().mPath->trigger();
        f.scripted->modalAnswers.push_back([](QDialog& dialog) {
            control<QSpinBox>(dialog, "PathWidth")->setValue(33);
            return int(QDialog::Accepted);
        });
        f.window.menus().mPathStyle->trigger();
        QCOMPARE(f.tool.look().style.width, 33.0);
        QCOMPARE(f.paths().front()->style.width, 10.0);
    }

    // Tools > Path Preset: the next path starts as the preset, with the Path tool chosen.
    void presetMenuStartsTheNextPath()
    {
        PathFixture f;
        f.window.menus().mSelect->trigger();
        auto* wall = f.window.findChild<QAction*>(QStringLiteral("mPathPresetWall"));
        QVERIFY(wall);
        QVERIFY(f.window.menus().mPathPreset->actions().contains(wall));
        wall->trigger();
        QVERIFY(f.window.menus().mPath->isChecked());
        QCOMPARE(f.tool.look(), defaultPathLook(QStringLiteral("Wall")));
        drawStraightPath(f);
        QVERIFY(f.paths().front()->style.blocksSight);
        QCOMPARE(f.paths().front()->style.ends, PathEnds::Square);
        QCOMPARE(loadLastPathLook().preset, QStringLiteral("Wall"));
    }

    // An area preset fills its path once it is closed, and Enter closes it too.
    void anAreaPresetIsClosedByEnter()
    {
        PathFixture f;
        f.window.findChild<QAction*>(QStringLiteral("mPathPresetPond"))->trigger();
        for (const QPointF at : {QPointF(100, 100), QPointF(300, 100), QPointF(300, 300), QPointF(100, 300)})
            f.click(at);
        f.key(Qt::Key_Return);
        QCOMPARE(f.paths().size(), std::size_t(1));
        QVERIFY(f.paths().front()->filled());
        QCOMPARE(f.paths().front()->style.pattern, QStringLiteral("water"));
        QVERIFY(f.at(200, 200) != QColor(Qt::white));
    }
};

QTEST_MAIN(TestPathStyle)
#include "test_path_style.moc"
