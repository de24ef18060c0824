// File > Export Picture: frmExportPicture's choice, then the save dialog, then the file: the game
// master's layer out unless asked in, the grid over it when asked, the town's size or pixels per
// grid cell, the whole town or a rectangle, PNG, JPEG or WebP; a cancel writes nothing.
#include "app/main_window.h"
#include "files/export_picture_window.h"
#include "support/scripted_platform.h"
#include "tools/grid_settings.h"
#include "town/items/item_edit.h"
#include "town/layers/layer_operations.h"
#include "town/town_document.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QImageReader>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>

using namespace burgolan;
using namespace burgolan::test;

namespace {

const QSize kTown(128, 96);
const QColor kTownInk(200, 30, 30);
const QColor kSecretInk(20, 160, 40);
const QPoint kTownAt(20, 20);
const QPoint kSecretAt(90, 60);
constexpr int kCell = 32;

// A white town with a stroke on its first layer and one on a game master's layer above.
void fill(TownDocument& town)
{
    QImage base(kTown, QImage::Format_RGB32);
    base.fill(Qt::white);
    town.replaceTown(base);
    town.addItem(StrokeItem{kTownInk, kTownInk, 6, {QPointF(kTownAt)}});
    const LayerId secret = addLayerAboveCurrent(town);
    town.addItem(StrokeItem{kSecretInk, kSecretInk, 6, {QPointF(kSecretAt)}});
    QVERIFY(setLayerGameMasterOnly(town, secret, true));
}

struct Choice {
    int format = 0; // the format box's row: PNG, JPEG, WebP
    bool gameMaster = false;
    bool grid = false;
    int cellPixels = 0; // 0: the town's size
    QRect area;         // empty: the whole town
};

// Answers frmExportPicture with `choice`.
std::function<int(QDialog&)> answer(const Choice& choice)
{
    return [choice](QDialog& window) {
        window.findChild<QComboBox*>(QStringLiteral("ExportFormat"))->setCurrentIndex(choice.format);
        window.findChild<QCheckBox*>(QStringLiteral("ExportGameMaster"))->setChecked(choice.gameMaster);
        window.findChild<QCheckBox*>(QStringLiteral("ExportGrid"))->setChecked(choice.grid);
        if (choice.cellPixels > 0) {
            window.findChild<QRadioButton*>(QStringLiteral("ExportCellSize"))->setChecked(true);
            window.findChild<QSpinBox*>(QStringLiteral("ExportCellPixels"))->setValue(choice.cellPixels);
        }
        if (!choice.area.isEmpty()) {
            window.findChild<QRadioButton*>(QStringLiteral("ExportArea"))->setChecked(true);
            window.findChild<QSpinBox*>(QStringLiteral("ExportLeft"))->setValue(choice.area.left());
            window.findChild<QSpinBox*>(QStringLiteral("ExportTop"))->setValue(choice.area.top());
            window.findChild<QSpinBox*>(QStringLiteral("ExportWidth"))->setValue(choice.area.width());
            window.findChild<QSpinBox*>(QStringLiteral("ExportHeight"))->setValue(choice.area.height());
        }
        return int(QDialog::Accepted);
    };
}

bool near(QRgb a, QColor b, int tolerance = 24)
{
    return std::abs(qRed(a) - b.red()) < tolerance && std::abs(qGreen(a) - b.green()) < tolerance
        && std::abs(qBlue(a) - b.blue()) < tolerance;
}

} // namespace

class ExportPictureTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        GridLook grid;
        grid.geometry.cell = kCell;
        grid.opacity = 100;
        saveGridLook(grid);
        saveGridShown(false);
    }

    void writesWhatWasChosen_data();
    void writesWhatWasChosen();
    void theGameMastersPictureIsTheTownItself();
    void aCancelWritesNothing();
    void windowSaysTheSize();
};

void ExportPictureTest::writesWhatWasChosen_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<bool>("gameMaster");
    QTest::addColumn<bool>("grid");
    QTest::addColumn<int>("cellPixels");
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("suffix");
    QTest::newRow("players, png") << 0 << false << false << 0 << QRect() << kTown << "png";
    QTest::newRow("with the game master's") << 0 << true << false << 0 << QRect() << kTown << "png";
    QTest::newRow("with the grid") << 0 << false << true << 0 << QRect() << kTown << "png";
    QTest::newRow("64 pixels a cell") << 0 << false << false << 64 << QRect() << kTown * 2 << "png";
    QTest::newRow("8 pixels a cell") << 0 << true << false << 8 << QRect() << kTown / 4 << "png";
    QTest::newRow("a rectangle") << 0 << true << false << 0 << QRect(10, 8, 100, 70) << QSize(100, 70) << "png";
    QTest::newRow("a rectangle at 48 a cell") << 0 << false << false << 48 << QRect(64, 32, 64, 64) << QSize(96, 96)
                                             << "png";
    QTest::newRow("jpeg") << 1 << false << false << 0 << QRect() << kTown << "jpg";
    QTest::newRow("webp with the game master's") << 2 << true << false << 0 << QRect() << kTown << "webp";
}

void ExportPictureTest::writesWhatWasChosen()
{
    QFETCH(int, format);
    QFETCH(bool, gameMaster);
    QFETCH(bool, grid);
    QFETCH(int, cellPixels);
    QFETCH(QRect, area);
    QFETCH(QSize, size);
    QFETCH(QString, suffix);

    QTemporaryDir dir;
    ScopedScriptedPlatform scripted;
    MainWindow window;
    fill(window.document());
    scripted->modalAnswers.push_back(answer({format, gameMaster, grid, cellPixels, area}));
    scripted->chooseFile(dir.filePath(QStringLiteral("map")));
    window.menus().mExportPicture->trigger();

    QCOMPARE(scripted->dialogCalls, QStringList{QStringLiteral("save")});
    QVERIFY(scripted->messages.empty());
    const QString path = dir.filePath(QStringLiteral("map.") + suffix);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QFileInfo(path).fileName()});
    QImageReader reader(path);
    QCOMPARE(QString::fromLatin1(reader.format()), suffix == QLatin1String("jpg") ? QStringLiteral("jpeg") : suffix);
    const QImage written = reader.read().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(written.size(), size);

    // Town pixels to the picture's: the rectangle's corner at (0, 0), scaled.
    const QRect shown = area.isEmpty() ? QRect(QPoint(0, 0), kTown) : area;
    const double scale = cellPixels > 0 ? double(cellPixels) / kCell : 1.0;
    const auto at = [&](QPoint town) {
        return written.pixel(int((town.x() - shown.left() + 0.5) * scale), int((town.y() - shown.top() + 0.5) * scale));
    };
    if (shown.contains(kSecretAt))
        QCOMPARE(near(at(kSecretAt), kSecretInk), gameMaster);
    if (shown.contains(kTownAt))
        QVERIFY(near(at(kTownAt), kTownInk));
    // A grid line runs down x = 2 cells, through white town.
    if (scale == 1.0 && area.isEmpty())
        QCOMPARE(near(written.pixel(2 * kCell, kCell / 2 + 3), Qt::black, 60), grid);
}

void ExportPictureTest::theGameMastersPictureIsTheTownItself()
{
    QTemporaryDir dir;
    ScopedScriptedPlatform scripted;
    MainWindow window;
    fill(window.document());
    scripted->modalAnswers.push_back(answer({0, true, false, 0, QRect(5, 7, 111, 80)}));
    scripted->chooseFile(dir.filePath(QStringLiteral("map.png")));
    window.menus().mExportPicture->trigger();
    const QImage written(dir.filePath(QStringLiteral("map.png")));
    QCOMPARE(written.convertToFormat(QImage::Format_RGB32), window.document().image().copy(5, 7, 111, 80));
}

void ExportPictureTest::aCancelWritesNothing()
{
    QTemporaryDir dir;
    ScopedScriptedPlatform scripted;
    MainWindow window;
    fill(window.document());
    scripted->modalAnswers.push_back([](QDialog&) { return int(QDialog::Rejected); });
    window.menus().mExportPicture->trigger();
    QCOMPARE(scripted->modalRuns, 1);
    QVERIFY(scripted->dialogCalls.isEmpty());

    scripted->modalAnswers.push_back(answer({}));
    scripted->dialogAnswers.push_back([](CommonDialog&) { return false; });
    window.menus().mExportPicture->trigger();
    QCOMPARE(scripted->dialogCalls, QStringList{QStringLiteral("save")});
    QVERIFY(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

void ExportPictureTest::windowSaysTheSize()
{
    ExportPictureWindow window(QSize(1000, 600), 50);
    auto* size = window.findChild<QLabel*>(QStringLiteral("ExportSize"));
    QCOMPARE(size->text(), QStringLiteral("1000 x 600 pixels"));
    window.findChild<QRadioButton*>(QStringLiteral("ExportCellSize"))->setChecked(true);
    window.findChild<QSpinBox*>(QStringLiteral("ExportCellPixels"))->setValue(70);
    QCOMPARE(size->text(), QStringLiteral("1400 x 840 pixels"));
    window.findChild<QRadioButton*>(QStringLiteral("ExportArea"))->setChecked(true);
    window.findChild<QSpinBox*>(QStringLiteral("ExportLeft"))->setValue(900);
    window.findChild<QSpinBox*>(QStringLiteral("ExportWidth"))->setValue(300); // cut at the town's edge
    QCOMPARE(window.choice().area, QRect(900, 0, 100, 600));
    QCOMPARE(size->text(), QStringLiteral("140 x 840 pixels"));
}

QTEST_MAIN(ExportPictureTest)
#include "test_export_picture.moc"
