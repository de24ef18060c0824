#include "palette/building_palette.h"
#include "canvas/town_canvas.h"
#include "support/drawing_fixture.h"
#include "tools/brush_preview.h"
#include "tools/drawing_mode.h"
#include "tools/drawing_options_window.h"
#include "tools/preset_box.h"

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QScrollBar>
#include <QtTest>

using namespace burgolan;
using namespace burgolan::test;

namespace {

// The drawing fixture with what the options window shows of the brush colour.
struct OptionsFixture : DrawingFixture {
    QColor swatch() { return options().Shape1()->palette().color(QPalette::Window); }
    QStringList valueTexts()
    {
        return {options().ColorScrollValue(0)->text(), options().ColorScrollValue(1)->text(),
                options().ColorScrollValue(2)->text()};
    }
    // The brush colour shows everywhere at once: swatch, value labels, the brush's colours.
    void expectColour(const QColor& colour)
    {
        QCOMPARE(swatch(), colour);
        QCOMPARE(valueTexts(), (QStringList{QString::number(colour.red()), QString::number(colour.green()),
                                            QString::number(colour.blue())}));
        QCOMPARE(style.ForeColor, colour);
        QCOMPARE(style.FillColor, colour);
    }
    bool previewBlack(int x, int y)
    {
        return options().pic_brushsize()->image().pixelColor(x, y) == QColor(Qt::black);
    }
};

bool topmostBand(const QWidget* widget)
{
    return widget->windowFlags().testFlag(Qt::WindowStaysOnTopHint)
        && (!widget->windowHandle() || widget->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
}

} // namespace

class TestDrawingOptions : public QObject {
    Q_OBJECT
private slots:
    void loadingSetsWaterAndRadiusFour()
    {
        OptionsFixture f;
        DrawingOptionsWindow* o = &f.options();
        QCOMPARE(o->windowTitle(), QStringLiteral("Drawing Options"));
        QCOMPARE(o->size(), QSize(308, 75));
        QCOMPARE(o->window(), o);
        QVERIFY(o->windowFlags().testFlag(Qt::Tool));
        QCOMPARE(o->AlwaysOnTop(), -1);
        QVERIFY(topmostBand(o));
        QCOMPARE(f.mode.brush().brush_size, 4);
        QCOMPARE(o->BrushSize()->value(), 26);
        f.expectColour(kWaterColour);
        QVERIFY(!o->Check1()->isChecked());
        // A black disc of radius 4 at (27, 27).
        QVERIFY(f.previewBlack(27, 27));
        QVERIFY(f.previewBlack(30, 27));
        QVERIFY(!f.previewBlack(33, 27));
    }

    void controlsAtTheirPlaces_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("place");
        QTest::newRow("Shape1") << "Shape1" << QRect(8, 4, 64, 56);
        QTest::newRow("ColorScroll0") << "ColorScroll0" << QRect(85, 13, 61, 10);
        QTest::newRow("ColorScroll1") << "ColorScroll1" << QRect(85, 24, 61, 10);
        QTest::newRow("ColorScroll2") << "ColorScroll2" << QRect(85, 35, 61, 10);
        QTest::newRow("pic_water") << "pic_water" << QRect(179, 10, 40, 19);
        QTest::newRow("pic_path") << "pic_path" << QRect(179, 30, 40, 19);
        QTest::newRow("pic_brushsize") << "pic_brushsize" << QRect(230, 4, 56, 56);
        QTest::newRow("BrushSize") << "BrushSize" << QRect(286, 4, 13, 56);
        QTest::newRow("Check1") << "Check1" << QRect(103, 55, 103, 17);
    }
    void controlsAtTheirPlaces()
    {
        QFETCH(QString, name);
        QFETCH(QRect, place);
        OptionsFixture f;
        auto* control = f.options().findChild<QWidget*>(name);
        QVERIFY(control);
        QCOMPARE(control->geometry(), place);
    }

    // Every bar change applies the whole colour at once; the value labels follow.
    void barChangeAppliesWholeColour_data()
    {
        QTest::addColumn<int>("bar");
        QTest::addColumn<int>("action");
        QTest::addColumn<int>("value");
        QTest::addColumn<QColor>("expected");
        QTest::newRow("red to 0") << 0 << -1 << 0 << QColor(0, 176, 214);
        QTest::newRow("green to 255") << 1 << -1 << 255 << QColor(121, 255, 214);
        QTest::newRow("blue large step") << 2 << int(QAbstractSlider::SliderPageStepSub) << 0 << QColor(121, 176, 209);
        QTest::newRow("red small step") << 0 << int(QAbstractSlider::SliderSingleStepAdd) << 0 << QColor(122, 176, 214);
    }
    void barChangeAppliesWholeColour()
    {
        QFETCH(int, bar);
        QFETCH(int, action);
        QFETCH(int, value);
        QFETCH(QColor, expected);
        OptionsFixture f;
        if (action < 0)
            f.options().ColorScroll(bar)->setValue(value);
        else
            f.options().ColorScroll(bar)->triggerAction(QAbstractSlider::SliderAction(action));
        f.expectColour(expected);
    }

    void presetsByBoxOrLabel_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QColor>("expected");
        QTest::newRow("pic_path") << "pic_path" << kPathColour;
        QTest::newRow("st_path") << "st_path" << kPathColour;
        QTest::newRow("pic_water") << "pic_water" << kWaterColour;
        QTest::newRow("st_water") << "st_water" << kWaterColour;
    }
    void presetsByBoxOrLabel()
    {
        QFETCH(QString, target);
        QFETCH(QColor, expected);
        OptionsFixture f;
        f.options().ColorScroll(0)->setValue(1);
        f.options().ColorScroll(1)->setValue(2);
        f.options().ColorScroll(2)->setValue(3);
        auto* widget = f.options().findChild<QWidget*>(target);
        QVERIFY(widget);
        QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(5, 5));
        f.expectColour(expected);
        // A press that ends off the box is no click.
        f.options().ColorScroll(0)->setValue(1);
        QTest::mousePress(widget, Qt::LeftButton, {}, QPoint(5, 5));
        QTest::mouseRelease(widget, Qt::LeftButton, {}, QPoint(-30, 5));
        QCOMPARE(f.options().ColorScroll(0)->value(), 1);
    }

    // A preset that moves no bar applies nothing: the canvas keeps a text colour set after
    // the last bar change, until some bar moves again.
    void presetWithoutChangeKeepsTextColour()
    {
        OptionsFixture f;
        const QColor text(200, 10, 20);
        f.style.ForeColor = text;
        QTest::mouseClick(f.options().pic_water(), Qt::LeftButton);
        QCOMPARE(f.style.ForeColor, text);
        QCOMPARE(f.style.FillColor, kWaterColour);

        QTest::mouseClick(f.options().pic_path(), Qt::LeftButton);
        f.expectColour(kPathColour);
        f.style.ForeColor = text;
        QTest::mouseClick(f.options().pic_path(), Qt::LeftButton);
        QCOMPARE(f.style.ForeColor, text);

        f.options().ColorScroll(1)->setValue(101);
        f.expectColour(QColor(116, 101, 68));
    }

    void brushSizeFromBar_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("radius");
        QTest::newRow("top") << 0 << 30;
        QTest::newRow("bottom") << 30 << 0;
        QTest::newRow("middle") << 13 << 17;
    }
    void brushSizeFromBar()
    {
        QFETCH(int, value);
        QFETCH(int, radius);
        OptionsFixture f;
        f.options().BrushSize()->setValue(value);
        QCOMPARE(int(f.mode.brush().brush_size), radius);
        // The preview is a black disc of that radius, cut off by the box's edges.
        // Radius 0 shows whatever a circle of radius 0 draws.
        const int in = std::min(radius - 1, 27);
        if (radius > 0) {
            QVERIFY(f.previewBlack(27 - in, 27));
            QVERIFY(f.previewBlack(27, 27 + in));
        }
        if (radius + 2 <= 27)
            QVERIFY(!f.previewBlack(27 + radius + 2, 27));
        QVERIFY(!f.previewBlack(0, 0));
        // Thumb dragging follows the same path: the bar's value changes once per step.
        f.options().BrushSize()->triggerAction(QAbstractSlider::SliderSingleStepSub);
        QCOMPARE(int(f.mode.brush().brush_size), std::abs(30 - f.options().BrushSize()->value()));
    }

    void roughEdgesFollowsTheBox()
    {
        OptionsFixture f;
        f.options().Check1()->click();
        QVERIFY(f.mode.brush().rough_edges);
        f.options().Check1()->click();
        QVERIFY(!f.mode.brush().rough_edges);
    }

    void alwaysOnTopKeepsValue_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<bool>("topmost");
        QTest::newRow("-1") << -1 << true;
        QTest::newRow("0") << 0 << false;
        QTest::newRow("1") << 1 << false;
        QTest::newRow("-2") << -2 << false;
    }
    void alwaysOnTopKeepsValue()
    {
        QFETCH(int, value);
        QFETCH(bool, topmost);
        OptionsFixture f;
        const QRect before = f.options().geometry();
        f.options().setProperty("AlwaysOnTop", QVariant::fromValue(qint16(value)));
        QCOMPARE(f.options().property("AlwaysOnTop").value<qint16>(), qint16(value));
        QCOMPARE(topmostBand(&f.options()), topmost);
        QVERIFY(f.options().isVisible());
        QCOMPARE(f.options().geometry(), before);
    }

    // A modal window opened while the options window shows sits above it: the options window
    // leaves the topmost band while it is blocked and comes back when the modal closes.
    void modalWindowsGoAbove()
    {
        OptionsFixture f;
        QDialog modal(&f.window);
        modal.setWindowModality(Qt::ApplicationModal);
        modal.show();
        QTRY_COMPARE(f.options().AlwaysOnTop(), 0);
        QVERIFY(!topmostBand(&f.options()));
        QVERIFY(f.options().isVisible());
        modal.hide();
        QTRY_COMPARE(f.options().AlwaysOnTop(), -1);
        QVERIFY(topmostBand(&f.options()));
    }
};

QTEST_MAIN(TestDrawingOptions)
#include "test_drawing_options.moc"
