// Where no second thread can be started, every piece of work that would use one runs on this
// thread instead: saves in every format, opens, new towns and zoomed-out levels all finish
// rather than aborting or waiting forever for a thread that never started.
#include "core/files/bitmap_file.h"
#include "town/files/town_reader.h"
#include "core/files/bmp/town_image.h"
#include "core/files/convert_here.h"
#include "town/files/town_writer.h"
#include "core/image_list.h"
#include "core/rotation/bmp_rotate.h"
#include "core/text_halo.h"
#include "support/core/no_threads.h"
#include "support/core/picture_files.h"
#include "town/view_pyramid.h"

#include <QBuffer>
#include <QImageWriter>
#include <QTemporaryDir>
#include <QTest>

using namespace burgolan;
using namespace burgolan::testing;

namespace {

// Exit codes of the work in the child.
enum Outcome { Done = 0, Refused = 1, ThreadStarted = 2, ReadBackDiffers = 3 };

} // namespace

// A thread that cannot start is made with an address-space cap, which the sanitizers' shadow
// memory does not fit.
#ifdef BURGOLAN_SANITIZED
#define SKIP_UNDER_SANITIZERS() QSKIP("the sanitizers reserve more address space than the cap leaves")
#else
#define SKIP_UNDER_SANITIZERS()
#endif

class TestWithoutThreads : public QObject {
    Q_OBJECT

private slots:
    void saveWorks_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("png") << "town.png"; // deflates two strips side by side
        QTest::newRow("bmp") << "town.bmp";
        QTest::newRow("jpeg") << "town.jpg";
        QTest::newRow("webp") << "town.webp"; // Qt converts big pictures on its thread pool
    }
    void saveWorks()
    {
        SKIP_UNDER_SANITIZERS();
        QFETCH(QString, name);
        if (name.endsWith(QStringLiteral(".webp")) && !QImageWriter::supportedImageFormats().contains("webp"))
            QSKIP("Qt's WebP plugin is not installed");
        QTemporaryDir folder;
        const QString path = folder.filePath(name);
        // Two strips and more for the PNG writer, which deflates them side by side.
        const QImage town = townPicture(1500, 1200, 3);
        const int code = exitCodeWithoutThreads([&] {
            if (threadStarts())
                return int(ThreadStarted);
            if (!saveTownFile(path, town, nullptr))
                return int(Refused);
            const TownReadResult read = readTownFile(path);
            const int tolerance = name.endsWith(QStringLiteral(".jpg")) ? 96 : 0;
            return int(read.ok() && largestChannelDifference(*read.image, town) <= tolerance ? Done : ReadBackDiffers);
        });
        QCOMPARE(code, int(Done));
    }

    // Band by band, the same pixels as Qt's own conversion: every band boundary in place.
    void convertHereMatchesQt_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("format");
        QTest::newRow("16-bit, odd width") << QSize(1001, 333) << int(QImage::Format_RGBA64);
        QTest::newRow("indexed") << QSize(700, 500) << int(QImage::Format_Indexed8);
        QTest::newRow("24-bit, rows of 3 bytes a pixel") << QSize(513, 400) << int(QImage::Format_RGB888);
        QTest::newRow("one wide row per band") << QSize(70000, 3) << int(QImage::Format_ARGB32);
        QTest::newRow("small: converted whole") << QSize(100, 100) << int(QImage::Format_Grayscale16);
    }
    void convertHereMatchesQt()
    {
        QFETCH(QSize, size);
        QFETCH(int, format);
        const QImage noise = randomPicture(size.width(), size.height(), QImage::Format_ARGB32, 7);
        const QImage picture = format == QImage::Format_Indexed8
            ? noise.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither)
            : noise.convertToFormat(QImage::Format(format));
        const QImage expected = picture.convertToFormat(QImage::Format_RGB32);
        const QImage converted = convertHere(picture, QImage::Format_RGB32);
        QCOMPARE(converted.format(), QImage::Format_RGB32);
        QCOMPARE(converted, expected);
    }

    // Building pictures of any format, a 16-bit one among them, come in as 32-bit pixels.
    void buildingPicturesConvertOnOneThread()
    {
        SKIP_UNDER_SANITIZERS();
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("deep.png"));
        QImage picture(1000, 700, QImage::Format_RGBA64); // 700K pixels: Qt would use its pool
        picture.fill(QColor(10, 200, 30));
        picture.setPixelColor(999, 699, QColor(250, 0, 5));
        QVERIFY(picture.save(path));
        const int code = exitCodeWithoutThreads([&] {
            if (threadStarts())
                return int(ThreadStarted);
            const BitmapRead read = readBuildingBitmap(path);
            return int(read.ok() && read.image.format() == QImage::Format_RGB32
                               && read.image.pixel(0, 0) == qRgb(10, 200, 30) && read.image.pixel(999, 699) == qRgb(250, 0, 5)
                           ? Done
                           : ReadBackDiffers);
        });
        QCOMPARE(code, int(Done));
    }

    // A big building keyed for the palette, turned, and keyed again, and a big label's halo, each
    // converted on this thread: Qt would convert such pictures on its pool.
    void bigBuildingsAndLabelsConvertOnOneThread()
    {
        SKIP_UNDER_SANITIZERS();
        QImage bitmap(1000, 700, QImage::Format_RGB888);
        bitmap.fill(qRgb(255, 0, 255));
        bitmap.setPixel(500, 350, qRgb(10, 200, 30));
        QImage sheet(1000, 700, QImage::Format_ARGB32);
        sheet.fill(Qt::transparent);
        sheet.setPixel(500, 350, qRgb(0, 0, 0));
        const int code = exitCodeWithoutThreads([&] {
            if (threadStarts())
                return int(ThreadStarted);
            const QImage keyed = keyMagenta(bitmap);
            const QImage turned = keyMagenta(rotateBuilding(bitmap, bitmap.size(), 90, TurnDirection::Clockwise));
            QImage halo = sheet;
            addHalo(halo, 2, Qt::white);
            const bool done = keyed.pixel(0, 0) == 0 && keyed.pixel(500, 350) == qRgb(10, 200, 30)
                              && turned.size() == QSize(700, 1000) && qAlpha(turned.pixel(0, 0)) == 0
                              && halo.pixel(502, 350) == qRgb(255, 255, 255);
            return int(done ? Done : ReadBackDiffers);
        });
        QCOMPARE(code, int(Done));
    }

    // The two-band fill of a new town, the two-band read of a big BMP file, the read of a big
    // BMP in memory with its pages brought in ahead, and the two-band reduction of a big area,
    // each with nothing but this thread.
    void bigTownsOpenAndShrinkOnOneThread()
    {
        SKIP_UNDER_SANITIZERS();
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("big.bmp"));
        QImage picture = townPicture(3000, 3000, 4); // 27 MB of BMP: read in two bands
        QVERIFY(saveTownFile(path, picture, nullptr));
        const int code = exitCodeWithoutThreads([&] {
            if (threadStarts())
                return int(ThreadStarted);
            const std::optional<QImage> blank = createTownImage(4096, 2600, qRgb(10, 20, 30)); // 42 MB: filled in two bands
            if (!blank || blank->pixel(4095, 2599) != qRgb(10, 20, 30) || blank->pixel(0, 0) != qRgb(10, 20, 30))
                return int(ReadBackDiffers);
            const TownReadResult read = readTownFile(path);
            if (!read.ok() || !sameColours(*read.image, picture))
                return int(ReadBackDiffers);
            // From memory the rows come one by one while PagesAhead would bring the pages in.
            QBuffer bytes;
            bytes.setData(fileBytes(path));
            bytes.open(QIODevice::ReadOnly);
            const TownReadResult fromMemory = readTownImage(bytes);
            if (!fromMemory.ok() || !sameColours(*fromMemory.image, picture))
                return int(ReadBackDiffers);
            QImage reduced(1500, 1500, QImage::Format_RGB32);
            reduced.fill(Qt::black);
            reduceArea(*read.image, reduced, 2, reduced.rect());
            return int(reduced == reducedBlocks(*read.image, 2, reduced.rect()) && reduced.pixel(1499, 1499) != qRgb(0, 0, 0)
                           ? Done
                           : ReadBackDiffers);
        });
        QCOMPARE(code, int(Done));
    }
};

QTEST_GUILESS_MAIN(TestWithoutThreads)
#include "test_without_threads.moc"
