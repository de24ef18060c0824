// File > Place Picture... puts a picture file on the town as one item, its transparency kept and
// magenta left a colour, in the middle of what the view shows, as one undo step, selected; a file
// that is no picture, or one the town would refuse, is refused for the same reason and changes
// nothing.
#include "app/main_window.h"
#include "app/menu_actions.h"
#include "canvas/town_view.h"
#include "support/core/png_bytes.h"
#include "support/core/picture_files.h"
#include "support/core/two_houses.h"
#include "support/scripted_platform.h"
#include "town/files/town_reader.h"
#include "town/town_document.h"
#include "town/town_file/ora_file.h"

#include <QAction>
#include <QBuffer>
#include <QImageWriter>
#include <QPainter>
#include <QScrollBar>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdlib>

using namespace burgolan;
using namespace burgolan::test;

namespace {

const QRgb kMagenta = qRgb(255, 0, 255);
// Blue at half opacity.
const QColor kHalfBlue(0, 0, 255, 128);

// A 10 x 6 picture: magenta, its top-left quarter half-clear blue and its right two columns clear.
QImage pictureWithAlpha()
{
    QImage picture(10, 6, QImage::Format_ARGB32);
    picture.fill(kMagenta);
    QPainter painter(&picture);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(0, 0, 5, 3, kHalfBlue);
    painter.fillRect(8, 0, 2, 6, Qt::transparent);
    return picture;
}

// Each channel within one of what `colour` at its alpha laid over `ground` gives.
bool blendsOver(QRgb shown, const QColor& colour, QRgb ground)
{
    const double a = colour.alphaF();
    const auto near = [a](int got, int over, int under) { return std::abs(got - (over * a + under * (1 - a))) <= 1.0; };
    return near(qRed(shown), colour.red(), qRed(ground)) && near(qGreen(shown), colour.green(), qGreen(ground))
        && near(qBlue(shown), colour.blue(), qBlue(ground));
}

struct PlaceFixture {
    ScopedScriptedPlatform scripted;
    MainWindow window;
    QTemporaryDir folder;

    // Writes `bytes` as file `name` and places it through File > Place Picture.
    void place(const QString& name, const QByteArray& bytes)
    {
        const QString path = folder.filePath(name);
        QVERIFY(testing::writeBytes(path, bytes));
        scripted->chooseFile(path);
        window.menus().mPlacePicture->trigger();
    }
    TownDocument& document() { return window.document(); }
};

} // namespace

class TestPlacePicture : public QObject {
    Q_OBJECT

private slots:
    // The two houses' town (300 x 200) fits the view whole; zoomed in and scrolled, the view
    // shows a part of it whose middle is the scroll bars' place plus half the view.
    void placesThePictureInTheMiddleOfTheView_data()
    {
        QTest::addColumn<bool>("scrolled");
        QTest::newRow("whole town shown") << false;
        QTest::newRow("zoomed in and scrolled") << true;
    }
    void placesThePictureInTheMiddleOfTheView()
    {
        QFETCH(bool, scrolled);
        PlaceFixture f;
        placeTwoHouses(f.document());
        QPoint middle(150, 100);
        if (scrolled) {
            TownView& view = *f.window.townView();
            view.zoomAt(4.0, QPointF(0, 0));
            f.window.TownHScroll()->setValue(200);
            f.window.TownVScroll()->setValue(120);
            QCOMPARE(f.window.TownHScroll()->value(), 200);
            QCOMPARE(f.window.TownVScroll()->value(), 120);
            middle = QPoint((200 + view.width() / 2) / 4, (120 + view.height() / 2) / 4);
        }
        f.place(QStringLiteral("overlay.png"), testing::qtPng(pictureWithAlpha()));
        QCOMPARE(f.scripted->messages.size(), std::size_t(0));

        const QPoint topLeft = middle - QPoint(5, 3);
        const QImage& town = f.document().image();
        QCOMPARE(town.pixel(topLeft + QPoint(7, 4)), kMagenta);
        QVERIFY(blendsOver(town.pixel(topLeft + QPoint(1, 1)), kHalfBlue, kGround));
        QCOMPARE(town.pixel(topLeft + QPoint(9, 5)), kGround);
        QCOMPARE(town.pixel(topLeft + QPoint(10, 5)), kGround);

        QCOMPARE(f.document().undoText(), QStringLiteral("Place Picture"));
        QCOMPARE(f.window.selection().ids(), std::vector<ItemId>{f.document().items().topmost()});
        QCOMPARE(f.window.statusBar()->currentMessage(),
                 QStringLiteral("Picture at %1, %2").arg(topLeft.x()).arg(topLeft.y()));

        f.document().undo();
        QCOMPARE(f.document().image().pixel(topLeft + QPoint(7, 4)), kGround);
        QVERIFY(f.window.selection().isEmpty());
    }

    // A picture stored turned (a TIFF whose orientation says a quarter clockwise) is placed
    // upright, its transparency kept.
    void aTurnedPictureIsPlacedUpright()
    {
        PlaceFixture f;
        placeTwoHouses(f.document());
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "tiff");
        writer.setTransformation(QImageIOHandler::TransformationRotate90);
        QVERIFY(writer.write(pictureWithAlpha()));
        f.place(QStringLiteral("turned.tif"), bytes);
        QCOMPARE(f.scripted->messages.size(), std::size_t(0));

        const QPoint topLeft = QPoint(150, 100) - QPoint(3, 5); // upright: 6 x 10
        const QImage& town = f.document().image();
        QCOMPARE(town.pixel(topLeft + QPoint(1, 7)), kMagenta); // stored at (7, 4)
        QVERIFY(blendsOver(town.pixel(topLeft + QPoint(4, 1)), kHalfBlue, kGround)); // stored at (1, 1)
        QCOMPARE(town.pixel(topLeft + QPoint(0, 9)), kGround); // the clear columns are its last rows
        QCOMPARE(town.pixel(topLeft + QPoint(5, 8)), kGround);
    }

    // A picture wider than the town keeps the part that lies on it: saved, the town opens again
    // with it (a town file's member picture may not be larger than its town).
    void aPictureLargerThanTheTownKeepsThePartOnIt()
    {
        PlaceFixture f;
        placeTwoHouses(f.document());
        const QImage wide = testing::randomPicture(7000, 8, QImage::Format_RGB32, 3);
        f.place(QStringLiteral("wide.png"), testing::qtPng(wide));
        QCOMPARE(f.scripted->messages.size(), std::size_t(0));
        const QImage& town = f.document().image();
        // Its middle column 3500 lands on the town's middle column 150, its top row on row 96.
        for (int x : {0, 150, 299})
            QCOMPARE(town.pixel(x, 96), wide.pixel(x + 3350, 0));

        const QString path = f.folder.filePath(QStringLiteral("town.ora"));
        QString error;
        QVERIFY2(writeOraFile(path, town, f.document().items(), error), qPrintable(error));
        std::optional<OpenedOra> opened = readOraFile(path, error);
        QVERIFY2(opened, qPrintable(error));
        QCOMPARE(opened->items.count(), f.document().items().count());
        QCOMPARE(opened->town, town);
    }

    // What Open Town refuses is refused with its reason; a Burgolan town is no picture.
    void refusesWhatIsNoPicture_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason"); // empty: the reason Open Town gives
        const QByteArray png = testing::qtPng(pictureWithAlpha());
        QTest::newRow("cut off") << QStringLiteral("cut.png") << png.left(png.size() - 30) << QString();
        QTest::newRow("too large") << QStringLiteral("huge.png") << testing::plainRgbPng(40000, 1, 1) << QString();
        QTest::newRow("not a picture") << QStringLiteral("notes.png") << QByteArray("a list of streets\n") << QString();
        QTest::newRow("a Burgolan town") << QStringLiteral("town.ora") << QByteArray() << QStringLiteral("not a picture");
    }
    void refusesWhatIsNoPicture()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        PlaceFixture f;
        placeTwoHouses(f.document());
        if (bytes.isEmpty()) {
            QString error;
            const QString path = f.folder.filePath(name);
            QVERIFY(writeOraFile(path, f.document().image(), f.document().items(), error));
            bytes = testing::fileBytes(path);
        }
        const QImage before = f.document().image().copy();
        const std::size_t items = f.document().items().count();
        const QString undo = f.document().undoText();
        f.place(name, bytes);

        QCOMPARE(f.scripted->messages.size(), std::size_t(1));
        const Message& message = f.scripted->messages.front();
        QCOMPARE(message.title, QStringLiteral("Place Picture"));
        QVERIFY(!message.waitPointer);
        if (reason.isEmpty())
            QCOMPARE(message.details, readTownFile(f.folder.filePath(name)).error);
        else
            QVERIFY2(message.details.contains(reason), qPrintable(message.details));
        QVERIFY(!message.details.isEmpty());
        QCOMPARE(f.document().image(), before);
        QCOMPARE(f.document().items().count(), items);
        QCOMPARE(f.document().undoText(), undo);
    }
};

QTEST_MAIN(TestPlacePicture)
#include "test_place_picture.moc"
