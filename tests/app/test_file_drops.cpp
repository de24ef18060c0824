// Files dropped on the main window and a town named on the command line.
#include "app/file_drops.h"
#include "app/main_window.h"
#include "app/start_up.h"
#include "palette/building_palette.h"
#include "palette/palette_panel.h"
#include "platform/platform_fd_path.h"
#include "support/list_fixture.h"
#include "support/open_wait.h"
#include "support/scripted_platform.h"

#include <QApplication>
#include <QFile>
#include <QDropEvent>
#include <QMimeData>
#include <QSignalSpy>
#include <QUrl>
#include <QtTest>

#include <cstdio>
#include <memory>

using namespace burgolan;
using namespace burgolan::test;

namespace {

QMimeData* files(const QStringList& paths)
{
    auto* data = new QMimeData;
    QList<QUrl> urls;
    for (const QString& path : paths)
        urls << QUrl::fromLocalFile(path);
    data->setUrls(urls);
    return data;
}

// Drags `data` to `at` (window pixels) and drops it there; true when the window took it.
bool dropOn(MainWindow& window, QMimeData* data, QPoint at)
{
    QDragEnterEvent enter(at, Qt::CopyAction, data, Qt::LeftButton, {});
    QApplication::sendEvent(&window, &enter);
    QDragMoveEvent move(at, Qt::CopyAction, data, Qt::LeftButton, {});
    QApplication::sendEvent(&window, &move);
    if (!move.isAccepted())
        return false;
    QDropEvent drop(at, Qt::CopyAction, data, Qt::LeftButton, {});
    QApplication::sendEvent(&window, &drop);
    return drop.isAccepted();
}

} // namespace

class TestFileDrops : public QObject {
    Q_OBJECT

    ListFixture fixture_;

    QString town(const QString& name, QSize size)
    {
        QImage picture(size, QImage::Format_RGB32);
        picture.fill(Qt::darkBlue);
        const QString path = fixture_.path(name);
        picture.save(path);
        return path;
    }

private slots:
    void whatADropWouldDo_data()
    {
        QTest::addColumn<QStringList>("paths");
        QTest::addColumn<bool>("overPalette");
        QTest::addColumn<int>("kind");
        const QString bmp = town(QStringLiteral("a.bmp"), {5, 5});
        const QString png = town(QStringLiteral("b.png"), {5, 5});
        fixture_.writeList(QStringLiteral("list.txt"), {});
        const QString list = fixture_.path(QStringLiteral("list.txt"));
        const int refused = int(FileDrop::Kind::Refused);
        QTest::newRow("bmp on the town") << QStringList{bmp} << false << int(FileDrop::Kind::Town);
        QTest::newRow("png on the palette") << QStringList{png} << true << int(FileDrop::Kind::Town);
        QTest::newRow("list on the palette") << QStringList{list} << true << int(FileDrop::Kind::BuildingList);
        QTest::newRow("list on the town") << QStringList{list} << false << refused;
        QTest::newRow("two pictures") << QStringList{bmp, png} << false << refused;
        QTest::newRow("a file that is gone") << QStringList{fixture_.path(QStringLiteral("gone.bmp"))} << false
                                             << refused;
        QTest::newRow("a folder") << QStringList{fixture_.folder()} << false << refused;
    }
    void whatADropWouldDo()
    {
        QFETCH(QStringList, paths);
        QFETCH(bool, overPalette);
        QFETCH(int, kind);
        std::unique_ptr<QMimeData> data(files(paths));
        QCOMPARE(int(fileDrop(*data, overPalette).kind), kind);
    }

    void droppedPictureOpensAndListLoads()
    {
        ScopedScriptedPlatform scripted;
        MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QPoint overTown = window.PictureTownHolder()->mapTo(&window, QPoint(50, 50));
        const QPoint overPalette = window.ListHolder()->mapTo(&window, QPoint(50, 50));

        const QString path = town(QStringLiteral("dropped.png"), {64, 48});
        std::unique_ptr<QMimeData> picture(files({path}));
        QVERIFY(dropOn(window, picture.get(), overTown));
        QVERIFY(waitForOpen(window));
        QCOMPARE(window.document().fileName(), path);
        QCOMPARE(window.document().size(), QSize(64, 48));

        fixture_.writeBitmap(QStringLiteral("hut.bmp"), {12, 8}, Qt::red);
        fixture_.writeList(QStringLiteral("huts.txt"), {listLine(QStringLiteral("Hut"), QStringLiteral("hut.bmp"))});
        std::unique_ptr<QMimeData> list(files({fixture_.path(QStringLiteral("huts.txt"))}));
        QVERIFY(!dropOn(window, list.get(), overTown)); // a list belongs on the palette
        QVERIFY(dropOn(window, list.get(), overPalette));
        QCOMPARE(window.palette().list_file, fixture_.path(QStringLiteral("huts.txt")));
        QCOMPARE(window.ListHolder()->DisplayList(0)->Tag, fixture_.path(QStringLiteral("hut.bmp")));
        QVERIFY(scripted->messages.empty());
    }

    void commandLineTownOpensOrWarns_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("readable") << "readable";
        QTest::newRow("damaged") << "damaged";
        QTest::newRow("name not UTF-8") << "not UTF-8";
        QTest::newRow("two towns named") << "two towns";
    }
    void commandLineTownOpensOrWarns()
    {
        QFETCH(QString, how);
        const bool readable = how != QStringLiteral("damaged");
        ScopedScriptedPlatform scripted;
        QString path = town(QStringLiteral("start.bmp"), {90, 70});
        CommandLineTowns towns{QFile::encodeName(path), {}};
        if (!readable) {
            path = fixture_.path(QStringLiteral("broken.bmp"));
            QFile broken(path);
            QVERIFY(broken.open(QIODevice::WriteOnly));
            broken.write("BM not a picture");
            towns.town = QFile::encodeName(path);
        } else if (how == QStringLiteral("not UTF-8")) {
            if (!FileOpenedByName::reachesEveryName())
                QSKIP("This build opens files by the names Qt holds only (no /proc/self/fd: BURGOLAN_PORTABLE)");
            // Qt cannot name this file; the system can.
            towns.town = QFile::encodeName(fixture_.folder()) + "/caf\xe9.bmp";
            QCOMPARE(::rename(QFile::encodeName(path).constData(), towns.town.constData()), 0);
        } else if (how == QStringLiteral("two towns")) {
            towns.notOpened = QStringList{QStringLiteral("second.bmp")};
        }
        start_up(towns);
        MainWindow* window = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* main = qobject_cast<MainWindow*>(top))
                window = main;
        QVERIFY(window);
        const std::unique_ptr<MainWindow> owned(window);
        // The window is up, with its own town, before the named one is even asked for: the read
        // starts from the event loop.
        QVERIFY(window->isVisible());
        QVERIFY(!window->townOpener().busy());
        QCOMPARE(window->document().size(), QSize(800, 600));
        QSignalSpy ended(&window->townOpener(), &TownOpener::finished);
        QVERIFY(ended.wait(60000));
        // The test's folder has no default building list: that warning comes first, and is not ours.
        QStringList said;
        for (const Message& message : scripted->messages)
            if (!message.text.contains(QStringLiteral("required file")))
                said << message.title + QStringLiteral(": ") + message.text;
        if (how == QStringLiteral("not UTF-8")) {
            QCOMPARE(said, QStringList());
            QCOMPARE(window->document().size(), QSize(90, 70));
            QVERIFY(!window->document().hasFile()); // Save Town As asks where
        } else if (readable) {
            QCOMPARE(window->document().fileName(), path);
            QCOMPARE(window->document().size(), QSize(90, 70));
            const QStringList expected = how == QStringLiteral("two towns")
                ? QStringList{QStringLiteral("File Warning: ") + notOpenedText({QStringLiteral("second.bmp")})}
                : QStringList();
            QCOMPARE(said, expected);
        } else {
            QCOMPARE(said, QStringList{QStringLiteral("File Warning: There is a problem with your file. Not loaded.")});
            QVERIFY(!window->document().hasFile());
            QCOMPARE(window->document().size(), QSize(800, 600));
        }
    }
};

QTEST_MAIN(TestFileDrops)
#include "test_file_drops.moc"
