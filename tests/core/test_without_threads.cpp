// Where no second thread can be started, every piece of work that would use one runs on this
// thread instead: saves in every format, opens, new towns and zoomed-out levels all finish
// rather than aborting or waiting forever for a thread that never started.
#include "core/bmp/bmp_reader.h"
#include "core/bmp/town_image.h"
#include "core/town_writer.h"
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

    // The two-band fill of a new town, the two-band read of a big BMP file, the read of a big
    // BMP in memory with its pages brought in ahead, and the two-band reduction of a big area,
    // each with nothing but this thread.
    void bigTownsOpenAndShrinkOnOneThread()
    {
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
