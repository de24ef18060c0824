// The Layers panel and the layer commands in the real main window: every change of the panel is
// one undo step of the document and shows in the town's pixels, the panel follows undo, the
// Edit menu's Add Layer and Move to Layer, picking an item makes its layer current, a refused
// drawing says why, and the panel lies beside the client area, which keeps its size.
#include "app/main_window.h"
#include "app/menu_actions.h"
#include "canvas/tool_router.h"
#include "canvas/town_canvas.h"
#include "support/core/two_houses.h"
#include "support/scripted_platform.h"
#include "town/items/item_edit.h"
#include "town/town_document.h"
#include "town/town_file/ora_file.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QDockWidget>
#include <QLineEdit>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QCheckBox>
#include <QtTest>

using namespace burgolan;
using namespace burgolan::test;

namespace {

enum Column { Visible, Locked, Name };

// The two houses' town in the main window; the blue house can be put on a layer of its own.
struct LayersFixture {
    ScopedScriptedPlatform scripted;
    MainWindow window;
    TwoHouses houses;
    LayersFixture() { houses = placeTwoHouses(window.document()); }

    TownDocument& document() { return window.document(); }
    const MenuActions& menus() const { return window.menus(); }
    QDockWidget* panel() const { return window.findChild<QDockWidget*>(QStringLiteral("dockLayers")); }
    QTableView* list() const { return window.findChild<QTableView*>(QStringLiteral("layerList")); }
    QAbstractItemModel* model() const { return list()->model(); }
    QPushButton* button(const char* name) const { return window.findChild<QPushButton*>(QString::fromLatin1(name)); }
    QSpinBox* opacity() const { return window.findChild<QSpinBox*>(QStringLiteral("layerOpacity")); }
    QRgb at(int x, int y) const { return window.document().image().pixel(x, y); }

    // The names in the panel, top first.
    QStringList rows() const
    {
        QStringList names;
        for (int row = 0; row < model()->rowCount(); ++row)
            names << model()->index(row, Name).data().toString();
        return names;
    }
    QString selectedRow() const
    {
        const QModelIndexList selected = list()->selectionModel()->selectedRows(Name);
        return selected.size() == 1 ? selected.first().data().toString() : QString();
    }
    LayerId layerNamed(const QString& name) const
    {
        for (const TownLayer& layer : window.document().items().layers())
            if (layer.look.name == name)
                return layer.id;
        return 0;
    }
    // Clicks the Add button and moves the blue house onto the new layer ("Layer 2", above "Town").
    LayerId blueOnItsOwnLayer()
    {
        button("layerAdd")->click();
        const LayerId layer = layerNamed(QStringLiteral("Layer 2"));
        document().apply(MoveToLayer{houses.blue, layer}, QStringLiteral("Move to Layer"));
        return layer;
    }
    void check(int row, int column, bool on)
    {
        model()->setData(model()->index(row, column), on ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
    }
    void click(QPoint town)
    {
        window.router().press(pointerAt(town, Qt::LeftButton));
        window.router().release(pointerAt(town, Qt::LeftButton));
    }
    void show()
    {
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }
};

// Where the blue house lies over the red one.
const QPoint kOverlap(52, 52);
// Only the red house.
const QPoint kRedOnly(42, 42);

} // namespace

class TestLayersPanel : public QObject {
    Q_OBJECT

private slots:
    void addPutsALayerAboveTheCurrentOne()
    {
        LayersFixture f;
        QCOMPARE(f.rows(), QStringList{QStringLiteral("Town")});
        QVERIFY(!f.button("layerDelete")->isEnabled());

        f.button("layerAdd")->click();
        QCOMPARE(f.rows(), (QStringList{QStringLiteral("Layer 2"), QStringLiteral("Town")}));
        QCOMPARE(f.document().currentLayer(), f.layerNamed(QStringLiteral("Layer 2")));
        QCOMPARE(f.selectedRow(), QStringLiteral("Layer 2"));
        QCOMPARE(f.document().undoText(), QStringLiteral("Add Layer"));
        QVERIFY(f.button("layerDelete")->isEnabled());

        // Choosing the bottom row makes it current: the next layer goes just above it.
        f.list()->setCurrentIndex(f.model()->index(1, Name));
        QCOMPARE(f.document().currentLayer(), f.layerNamed(QStringLiteral("Town")));
        f.menus().mAddLayer->trigger();
        QCOMPARE(f.rows(), (QStringList{QStringLiteral("Layer 2"), QStringLiteral("Layer 3"), QStringLiteral("Town")}));
        QCOMPARE(f.selectedRow(), QStringLiteral("Layer 3"));
        // The menu's command shows the panel.
        QVERIFY(f.menus().mLayers->isChecked());
        QVERIFY(f.panel()->isVisibleTo(&f.window));

        f.menus().mUndo->trigger();
        QCOMPARE(f.rows(), (QStringList{QStringLiteral("Layer 2"), QStringLiteral("Town")}));
        QVERIFY(!f.selectedRow().isEmpty());
        // Another town brings its own layers.
        placeTwoHouses(f.document());
        QCOMPARE(f.rows(), QStringList{QStringLiteral("Town")});
        QCOMPARE(f.selectedRow(), QStringLiteral("Town"));
        QVERIFY(!f.button("layerDelete")->isEnabled());
    }

    void renameEditsTheNameInTheList()
    {
        LayersFixture f;
        f.show();
        f.menus().mLayers->trigger();
        f.list()->setFocus();
        f.list()->setCurrentIndex(f.model()->index(0, Visible));
        // F2 renames from whichever column of the row was clicked.
        QTest::keyClick(f.list(), Qt::Key_F2);
        auto* editor = f.list()->viewport()->findChild<QLineEdit*>();
        QVERIFY(editor);
        QCOMPARE(f.list()->currentIndex().column(), int(Name));
        editor->selectAll();
        QTest::keyClicks(editor, QStringLiteral("Ground"));
        QTest::keyClick(editor, Qt::Key_Return);
        // The editor hands its text over from the event loop.
        QTRY_COMPARE(f.rows(), QStringList{QStringLiteral("Ground")});
        QCOMPARE(f.document().undoText(), QStringLiteral("Rename Layer"));
        // An empty name is refused.
        QVERIFY(!f.model()->setData(f.model()->index(0, Name), QStringLiteral("  ")));
        QCOMPARE(f.rows(), QStringList{QStringLiteral("Ground")});
        f.menus().mUndo->trigger();
        QCOMPARE(f.rows(), QStringList{QStringLiteral("Town")});

        // A layer just added has its name open for typing.
        f.button("layerAdd")->click();
        auto* fresh = f.list()->viewport()->findChild<QLineEdit*>();
        QVERIFY(fresh && fresh->isVisible());
        QCOMPARE(fresh->text(), QStringLiteral("Layer 2"));
        fresh->selectAll();
        QTest::keyClicks(fresh, QStringLiteral("Water"));
        QTest::keyClick(fresh, Qt::Key_Return);
        QTRY_COMPARE(f.rows(), (QStringList{QStringLiteral("Water"), QStringLiteral("Town")}));
    }

    void hideTakesTheLayerOffTheTownAndTheTownFileKeepsIt()
    {
        LayersFixture f;
        f.blueOnItsOwnLayer();
        QCOMPARE(f.at(kOverlap.x(), kOverlap.y()), kBlue);
        f.check(0, Visible, false);
        QCOMPARE(f.at(kOverlap.x(), kOverlap.y()), kRed);
        QCOMPARE(f.document().undoText(), QStringLiteral("Hide Layer"));
        QCOMPARE(f.model()->index(0, Visible).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));

        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("town.ora"));
        QString error;
        QVERIFY2(writeOraFile(file, f.document().image(), f.document().items(), error), qPrintable(error));
        const auto opened = readOraFile(file, error);
        QVERIFY2(opened, qPrintable(error));
        QVERIFY(!opened->items.layers().back().look.visible);
        QCOMPARE(opened->town.pixel(kOverlap), kRed);

        f.check(0, Visible, true);
        QCOMPARE(f.document().undoText(), QStringLiteral("Show Layer"));
        QCOMPARE(f.at(kOverlap.x(), kOverlap.y()), kBlue);
    }

    void aLockedLayerIsNotPicked()
    {
        LayersFixture f;
        f.menus().mSelect->trigger();
        f.check(0, Locked, true);
        QCOMPARE(f.document().undoText(), QStringLiteral("Lock Layer"));
        f.click(kRedOnly);
        QVERIFY(f.window.selection().isEmpty());
        f.check(0, Locked, false);
        QCOMPARE(f.document().undoText(), QStringLiteral("Unlock Layer"));
        f.click(kRedOnly);
        QCOMPARE(f.window.selection().ids(), std::vector<ItemId>{f.houses.red});
    }

    void opacityBlendsTheCurrentLayer()
    {
        LayersFixture f;
        f.blueOnItsOwnLayer();
        QCOMPARE(f.opacity()->value(), 100);
        f.opacity()->setValue(0);
        QCOMPARE(f.at(kOverlap.x(), kOverlap.y()), kRed);
        f.opacity()->setValue(50);
        const QRgb half = f.at(kOverlap.x(), kOverlap.y());
        QVERIFY(half != kRed && half != kBlue);
        QVERIFY(qAbs(qRed(half) - (qRed(kRed) + qRed(kBlue)) / 2) <= 2);
        QCOMPARE(f.document().items().findLayer(f.document().currentLayer())->look.opacity, 50);
        QCOMPARE(f.document().undoText(), QStringLiteral("Layer Opacity"));
        // The box shows the current layer's opacity.
        f.list()->setCurrentIndex(f.model()->index(1, Name));
        QCOMPARE(f.opacity()->value(), 100);
        f.menus().mUndo->trigger();
        f.menus().mUndo->trigger();
        QCOMPARE(f.at(kOverlap.x(), kOverlap.y()), kBlue);
    }

    // The town as shown keeps the game master's layer; only the players' pictures leave it out.
    void gameMasterOnlyMarksTheCurrentLayer()
    {
        LayersFixture f;
        const LayerId blue = f.blueOnItsOwnLayer();
        auto* gameMaster = f.window.findChild<QCheckBox*>(QStringLiteral("layerGameMaster"));
        QVERIFY(gameMaster && !gameMaster->isChecked());
        gameMaster->click();
        QVERIFY(f.document().items().findLayer(blue)->look.gameMasterOnly);
        QCOMPARE(f.document().undoText(), QStringLiteral("Game Master's Layer"));
        QCOMPARE(f.at(kOverlap.x(), kOverlap.y()), kBlue);
        // The box follows the current layer, and undo.
        f.list()->setCurrentIndex(f.model()->index(1, Name));
        QVERIFY(!gameMaster->isChecked());
        f.list()->setCurrentIndex(f.model()->index(0, Name));
        QVERIFY(gameMaster->isChecked());
        f.menus().mUndo->trigger();
        QVERIFY(!gameMaster->isChecked());
        QVERIFY(!f.document().items().findLayer(blue)->look.gameMasterOnly);
    }

    void draggingARowMovesTheLayer_data()
    {
        QTest::addColumn<bool>("drop");
        QTest::newRow("moveRows") << false;
        QTest::newRow("drop of a dragged row") << true;
    }
    void draggingARowMovesTheLayer()
    {
        QFETCH(bool, drop);
        LayersFixture f;
        f.blueOnItsOwnLayer();
        // Layer 2 (row 0) below Town: the red house now lies over the blue one.
        if (drop) {
            std::unique_ptr<QMimeData> data(f.model()->mimeData({f.model()->index(0, Name)}));
            QVERIFY(data);
            QVERIFY(f.model()->dropMimeData(data.get(), Qt::MoveAction, 2, 0, {}));
        } else {
            QVERIFY(f.model()->moveRows({}, 0, 1, {}, 2));
        }
        QCOMPARE(f.rows(), (QStringList{QStringLiteral("Town"), QStringLiteral("Layer 2")}));
        QCOMPARE(f.at(kOverlap.x(), kOverlap.y()), kRed);
        QCOMPARE(f.document().undoText(), QStringLiteral("Move Layer"));
        QCOMPARE(f.selectedRow(), QStringLiteral("Layer 2"));
        // A row dropped on its own place changes nothing.
        QVERIFY(!f.model()->moveRows({}, 0, 1, {}, 1));
        f.menus().mUndo->trigger();
        QCOMPARE(f.rows(), (QStringList{QStringLiteral("Layer 2"), QStringLiteral("Town")}));
        QCOMPARE(f.at(kOverlap.x(), kOverlap.y()), kBlue);
    }

    void deleteTakesTheLayerWithItsItemsAndUndoBringsThemBack()
    {
        LayersFixture f;
        const LayerId layer = f.blueOnItsOwnLayer();
        f.button("layerDelete")->click();
        QCOMPARE(f.rows(), QStringList{QStringLiteral("Town")});
        QVERIFY(!f.document().items().find(f.houses.blue));
        QCOMPARE(f.at(kOverlap.x(), kOverlap.y()), kRed);
        QCOMPARE(f.document().undoText(), QStringLiteral("Delete Layer"));
        QCOMPARE(f.selectedRow(), QStringLiteral("Town"));
        QVERIFY(!f.button("layerDelete")->isEnabled());

        f.menus().mUndo->trigger();
        QCOMPARE(f.rows(), (QStringList{QStringLiteral("Layer 2"), QStringLiteral("Town")}));
        QCOMPARE(f.document().items().layerOf(f.houses.blue), layer);
        QCOMPARE(f.at(kOverlap.x(), kOverlap.y()), kBlue);
    }

    void moveToLayerMovesTheSelection()
    {
        LayersFixture f;
        QVERIFY(!f.menus().mMoveToLayer->isEnabled());
        f.button("layerAdd")->click();
        f.window.selection().set({f.houses.red});
        QVERIFY(f.menus().mMoveToLayer->isEnabled());

        // Cancelled: nothing moves.
        f.menus().mMoveToLayer->trigger();
        QCOMPARE(f.scripted->listsShown.back(), (QStringList{QStringLiteral("Layer 2"), QStringLiteral("Town")}));
        QCOMPARE(f.document().items().layerOf(f.houses.red), f.layerNamed(QStringLiteral("Town")));

        f.scripted->listAnswers.push_back([](const QStringList& names) { return int(names.indexOf(QStringLiteral("Layer 2"))); });
        f.menus().mMoveToLayer->trigger();
        QCOMPARE(f.scripted->listTitles.back(), QStringLiteral("Move to Layer"));
        QCOMPARE(f.document().items().layerOf(f.houses.red), f.layerNamed(QStringLiteral("Layer 2")));
        QCOMPARE(f.document().undoText(), QStringLiteral("Move to Layer"));
        // Above the blue house now.
        QCOMPARE(f.at(kOverlap.x(), kOverlap.y()), kRed);
    }

    void pickingAnItemMakesItsLayerCurrent()
    {
        LayersFixture f;
        const LayerId blueLayer = f.blueOnItsOwnLayer();
        f.list()->setCurrentIndex(f.model()->index(1, Name));
        f.menus().mSelect->trigger();
        f.click(kOverlap);
        QCOMPARE(f.window.selection().ids(), std::vector<ItemId>{f.houses.blue});
        QCOMPARE(f.document().currentLayer(), blueLayer);
        QCOMPARE(f.selectedRow(), QStringLiteral("Layer 2"));
        f.click(kRedOnly);
        QCOMPARE(f.selectedRow(), QStringLiteral("Town"));
    }

    void refusedDrawingSaysWhyInTheStatusBar_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("why");
        QTest::newRow("hidden") << int(Visible) << QStringLiteral("is hidden");
        QTest::newRow("locked") << int(Locked) << QStringLiteral("is locked");
    }
    void refusedDrawingSaysWhyInTheStatusBar()
    {
        QFETCH(int, column);
        QFETCH(QString, why);
        LayersFixture f;
        f.check(0, column, column == Locked);
        const QImage before = f.document().image();
        f.menus().mDrawing->trigger();
        f.click(QPoint(150, 150));
        QCOMPARE(f.document().image(), before);
        QVERIFY2(f.window.statusBar()->currentMessage().contains(why), qPrintable(f.window.statusBar()->currentMessage()));
        QVERIFY(f.window.statusBar()->currentMessage().contains(QStringLiteral("\"Town\"")));
    }

    void showingThePanelKeepsTheClientArea()
    {
        LayersFixture f;
        QVERIFY(!f.menus().mLayers->isChecked());
        f.show();
        QVERIFY(!f.panel()->isVisible());
        const QSize client = f.window.client()->size();
        const QRect view = f.window.PictureTownHolder()->geometry();
        const int width = f.window.width();

        f.menus().mLayers->trigger();
        QVERIFY(f.panel()->isVisible());
        QTRY_VERIFY(f.window.width() > width);
        QTRY_COMPARE(f.window.client()->size(), client);
        QCOMPARE(f.window.PictureTownHolder()->geometry(), view);
        QVERIFY(f.panel()->geometry().left() >= f.window.client()->geometry().right());

        f.menus().mLayers->trigger();
        QVERIFY(!f.panel()->isVisible());
        QTRY_COMPARE(f.window.width(), width);
        QTRY_COMPARE(f.window.client()->size(), client);
    }
};

QTEST_MAIN(TestLayersPanel)
#include "test_layers_panel.moc"
