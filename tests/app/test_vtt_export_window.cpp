// File > Export for Virtual Tabletop...: the window (scripted) shows the picture's size for the
// choices, warns of pictures a tabletop may refuse and notes a hexagonal grid; its choices reach
// the file, read back as JSON; "Buildings block sight" and the cell for a town without a grid
// are remembered; Cancel in the window, in the save dialog or in the progress writes nothing.
#include "app/main_window.h"
#include "app/menu_actions.h"
#include "app/vtt_commands.h"
#include "platform/settings.h"
#include "support/scripted_platform.h"
#include "tools/grid_settings.h"
#include "town/town_document.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

using namespace burgolan;
using namespace burgolan::test;

namespace {

QImage patterned(QSize size)
{
    QImage town(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            town.setPixel(x, y, qRgb(x % 256, y % 256, (x + y) % 256));
    return town;
}

void setGrid(GridShape shape, int cell, QPoint offset)
{
    GridLook look;
    look.geometry = {shape, cell, offset};
    saveGridLook(look);
}

// Runs the command with the window answered by `answer` and the save dialog by `path` (empty
// cancels); the file read back as JSON, empty when none was written.
QJsonObject runExport(MainWindow& window, ScriptedPlatform& scripted, const std::function<int(QDialog&)>& answer,
                      const QString& path)
{
    scripted.modalAnswers.push_back(answer);
    scripted.dialogAnswers.push_back([path](CommonDialog& dialog) {
        dialog.FileName = path;
        return !path.isEmpty();
    });
    window.menus().mExportVtt->trigger();
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

QImage picture(const QJsonObject& map)
{
    return QImage::fromData(QByteArray::fromBase64(map.value("image").toString().toLatin1()), "PNG");
}

int mapSize(const QJsonObject& map, const char* side)
{
    return map.value("resolution").toObject().value("map_size").toObject().value(side).toInt();
}

} // namespace

class TestVttExportWindow : public QObject {
    Q_OBJECT
private slots:
    void init() { programSettings()->clear(); }

    void windowShowsWhatComesOfIt_data()
    {
        QTest::addColumn<bool>("hex");
        QTest::addColumn<int>("preset"); // index of the pixels per cell: 0 own, 1..3 70/100/140, 4 typed
        QTest::addColumn<int>("typed");
        QTest::addColumn<QString>("size");
        QTest::addColumn<bool>("warned");
        // 1000 x 700 pixels of 20-pixel cells: 50 x 35 cells.
        QTest::newRow("own cell") << false << 0 << 0 << "1000 x 700 pixels, 50 x 35 cells" << false;
        QTest::newRow("140 a cell") << false << 3 << 0 << "7000 x 4900 pixels" << false;
        QTest::newRow("typed, too large for some") << false << 4 << 400 << "20000 x 14000 pixels" << true;
        QTest::newRow("hexagons") << true << 1 << 0 << "3500 x 2450 pixels" << false;
    }
    void windowShowsWhatComesOfIt()
    {
        QFETCH(bool, hex);
        QFETCH(int, preset);
        QFETCH(int, typed);
        QFETCH(QString, size);
        QFETCH(bool, warned);
        VttChoice start;
        VttExportWindow window(QSize(1000, 700), GridGeometry{hex ? GridShape::Hex : GridShape::Square, 20, {}}, start,
                               nullptr);
        window.PixelsPerGrid()->setCurrentIndex(preset);
        if (typed > 0)
            window.TypedPixels()->setValue(typed);
        QVERIFY2(window.PictureSize()->text().contains(size), qPrintable(window.PictureSize()->text()));
        QCOMPARE(!window.LargeWarning()->isHidden(), warned);
        QCOMPARE(!window.HexNote()->isHidden(), hex);
        QVERIFY(!window.NoGridCell()->isEnabled());
        QCOMPARE(window.TypedPixels()->isEnabled(), preset == 4);
        // Every caption with an access key has a field to go to, so none shows its "&".
        for (const QLabel* label : window.findChildren<QLabel*>())
            if (label->text().contains(QLatin1Char('&')))
                QVERIFY2(label->buddy(), qPrintable(label->text()));
    }

    void choicesReachTheFile()
    {
        ScopedScriptedPlatform scripted;
        setGrid(GridShape::Square, 20, QPoint(5, 0));
        MainWindow window;
        window.document().replaceTown(patterned(QSize(300, 200)));
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("map.dd2vtt"));
        const QJsonObject map = runExport(window, *scripted, [](QDialog& dialog) {
            auto& vtt = static_cast<VttExportWindow&>(dialog);
            vtt.PixelsPerGrid()->setCurrentIndex(vtt.PixelsPerGrid()->findData(100));
            vtt.OnlyRectangle()->setChecked(true);
            vtt.RectangleX()->setValue(45);
            vtt.RectangleY()->setValue(20);
            vtt.RectangleWidth()->setValue(60);
            vtt.RectangleHeight()->setValue(40);
            vtt.BlockSight()->setChecked(false);
            return int(QDialog::Accepted);
        }, path);
        QVERIFY(!map.isEmpty());
        QCOMPARE(map.value("resolution").toObject().value("pixels_per_grid").toInt(), 100);
        // Lines at x = 5 + 20k: the rectangle's 60 pixels from 45 take 3 cells, 40 from 20 two.
        QCOMPARE(mapSize(map, "x"), 3);
        QCOMPARE(mapSize(map, "y"), 2);
        QCOMPARE(picture(map).size(), QSize(300, 200));
        QCOMPARE(scripted->dialogsShown.back().DefaultExt, QStringLiteral("dd2vtt"));
        QVERIFY(!loadVttBlockSight()); // remembered off
    }

    void noGridTakesTheTypedCell()
    {
        ScopedScriptedPlatform scripted;
        MainWindow window;
        window.document().replaceTown(patterned(QSize(100, 90)));
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("map.dd2vtt"));
        const QJsonObject map = runExport(window, *scripted, [](QDialog& dialog) {
            auto& vtt = static_cast<VttExportWindow&>(dialog);
            if (!vtt.NoGridCell()->isEnabled() || !vtt.BlockSight()->isChecked())
                return int(QDialog::Rejected); // a town without a grid asks for its cell; sight on at first
            vtt.NoGridCell()->setValue(25);
            return int(QDialog::Accepted);
        }, path);
        QVERIFY(!map.isEmpty());
        QCOMPARE(map.value("resolution").toObject().value("pixels_per_grid").toInt(), 25);
        QCOMPARE(mapSize(map, "x"), 4);
        QCOMPARE(picture(map).copy(0, 0, 100, 90).convertToFormat(QImage::Format_RGB32), window.document().image());
        // Remembered for the next time.
        int shownCell = 0;
        scripted->modalAnswers.push_back([&shownCell](QDialog& dialog) {
            shownCell = static_cast<VttExportWindow&>(dialog).NoGridCell()->value();
            return int(QDialog::Rejected);
        });
        window.menus().mExportVtt->trigger();
        QCOMPARE(shownCell, 25);
    }

    void cancelWritesNothing_data()
    {
        QTest::addColumn<int>("where"); // 0 the window, 1 the save dialog, 2 the progress bar
        QTest::newRow("window") << 0;
        QTest::newRow("save dialog") << 1;
        QTest::newRow("progress") << 2;
    }
    void cancelWritesNothing()
    {
        QFETCH(int, where);
        ScopedScriptedPlatform scripted;
        setGrid(GridShape::Square, 10, QPoint());
        MainWindow window;
        window.document().replaceTown(patterned(QSize(3000, 2000)));
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("map.dd2vtt"));
        if (where == 2)
            scripted->cancelProgressAt = 1;
        runExport(window, *scripted, [where](QDialog&) { return int(where == 0 ? QDialog::Rejected : QDialog::Accepted); },
                  where == 1 ? QString() : path);
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
        QCOMPARE(scripted->dialogCalls.size(), where == 0 ? 0 : 1);
        QVERIFY(scripted->messages.empty());
        if (where == 2)
            QVERIFY(!scripted->progressReports.empty());
    }
};

QTEST_MAIN(TestVttExportWindow)
#include "test_vtt_export_window.moc"
