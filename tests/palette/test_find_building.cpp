// Find Building: typing part of a name lists the entries that hold it; Enter or a click makes one
// the current building as a click in the palette does, scrolled into view; Escape chooses
// nothing; the palette itself keeps every entry where it was.
#include "app/main_window.h"
#include "app/menu_actions.h"
#include "palette/building_palette.h"
#include "palette/find_building.h"
#include "palette/find_building_box.h"
#include "palette/load_building_list.h"
#include "palette/palette_panel.h"
#include "platform/settings.h"
#include "support/list_fixture.h"
#include "support/scripted_platform.h"

#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QtTest>

using namespace burgolan;
using namespace burgolan::test;

namespace {

struct FindFixture {
    ScopedScriptedPlatform scripted;
    ListFixture list;
    MainWindow window;
    FindFixture()
    {
        QStringList lines;
        for (int k = 0; k < 40; ++k) {
            const QString file = QStringLiteral("b%1.bmp").arg(k);
            list.writeBitmap(file, {30, 30}, QColor::fromHsv(k * 9, 200, 200));
            const QString name = k == 33 ? QStringLiteral("Windmill") : k == 7 ? QStringLiteral("Water Mill")
                                                                             : QStringLiteral("House %1").arg(k);
            lines << listLine(name, file);
        }
        list.writeList(QStringLiteral("forty.txt"), lines);
        window.palette().list_folder = list.folder();
        window.palette().list_file = list.path(QStringLiteral("forty.txt"));
        load_building_list(window.palette());
        window.show();
    }
    FindBuildingBox* box() { return window.findChild<FindBuildingBox*>(); }
};

} // namespace

class TestFindBuilding : public QObject {
    Q_OBJECT
private slots:
    void init() { programSettings()->clear(); }

    void findsByAPartOfTheName()
    {
        FindFixture f;
        QCOMPARE(entriesNamed(f.window.palette(), QStringLiteral(" MILL ")), (std::vector<int>{7, 33}));
        QCOMPARE(entriesNamed(f.window.palette(), QStringLiteral("wind")), std::vector<int>{33});
        QVERIFY(entriesNamed(f.window.palette(), QStringLiteral("castle")).empty());
        QCOMPARE(entriesNamed(f.window.palette(), QString()).size(), std::size_t(40));
    }

    void chosenAsAClickChoosesAndScrolledIntoView()
    {
        FindFixture f;
        PalettePanel& panel = *f.window.ListHolder();
        const QPoint placeOf33 = panel.DisplayList(33)->pos();
        f.window.menus().mFindBuilding->trigger();
        FindBuildingBox* box = f.box();
        QVERIFY(box && box->isVisible());
        QTest::keyClicks(box->SearchText(), QStringLiteral("mill"));
        QCOMPARE(box->Matches()->count(), 2);
        QTest::keyClick(box->SearchText(), Qt::Key_Down);
        QTest::keyClick(box->SearchText(), Qt::Key_Return);
        QVERIFY(!box->isVisible());
        QCOMPARE(f.window.palette().current_building, 33);
        // In view: the entry's picture lies within the part of the list the scroll bar shows.
        const int top = panel.DisplayList(33)->mapTo(&panel, QPoint(0, 0)).y();
        const int value = panel.ScrollList()->value();
        QVERIFY2(top >= value && top + 30 <= value + panel.ScrollList()->height(),
                 qPrintable(QStringLiteral("picture at %1, list shows %2..%3").arg(top).arg(value).arg(value + panel.ScrollList()->height())));
        QCOMPARE(panel.DisplayList(33)->pos(), placeOf33); // the palette moved nothing

        // A click chooses too; Escape chooses nothing.
        f.window.menus().mFindBuilding->trigger();
        box->SearchText()->setText(QStringLiteral("water"));
        QListWidgetItem* water = box->Matches()->item(0);
        QTest::mouseClick(box->Matches()->viewport(), Qt::LeftButton, {}, box->Matches()->visualItemRect(water).center());
        QCOMPARE(f.window.palette().current_building, 7);
        f.window.menus().mFindBuilding->trigger();
        QTest::keyClick(box->SearchText(), Qt::Key_Escape);
        QVERIFY(!box->isVisible());
        QCOMPARE(f.window.palette().current_building, 7);
    }

    // Scrolled down to the list's last entry, the red frame two pixels around its picture shows
    // whole, its bottom edge too.
    void theLastEntryShowsItsWholeFrame()
    {
        FindFixture f;
        PalettePanel& panel = *f.window.ListHolder();
        f.window.menus().mFindBuilding->trigger();
        QTest::keyClicks(f.box()->SearchText(), QStringLiteral("house 39"));
        QCOMPARE(f.box()->Matches()->count(), 1);
        QTest::keyClick(f.box()->SearchText(), Qt::Key_Return);
        QCOMPARE(f.window.palette().current_building, 39);
        const QRect frame = panel.CurrentBuilding()->geometry();
        QCOMPARE(frame, panel.DisplayList(39)->geometry().adjusted(-2, -2, 2, 2));
        const int value = panel.ScrollList()->value();
        QVERIFY(value > 0);
        QVERIFY2(frame.top() >= value && frame.bottom() < value + panel.ScrollList()->height(),
                 qPrintable(QStringLiteral("frame at %1..%2, list shows %3..%4").arg(frame.top()).arg(frame.bottom())
                                .arg(value).arg(value + panel.ScrollList()->height() - 1)));
    }
};

QTEST_MAIN(TestFindBuilding)
#include "test_find_building.moc"
