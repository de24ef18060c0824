// A big town's players' picture is written as a PNG strip by strip: the write takes memory for
// its strips only, never a second copy of the town, and the file holds the town without the game
// master's stroke.
#include "core/files/bmp/town_image.h"
#include "support/core/process_memory.h"
#include "town/export/picture_export.h"
#include "town/export/player_picture.h"
#include "town/items/item_edit.h"
#include "town/layers/layer_operations.h"
#include "town/town_document.h"

#include <QImageReader>
#include <QTemporaryDir>
#include <QTest>

using namespace burgolan;
using burgolan::test::resetResidentPeak;
using burgolan::test::statusKiB;

class PlayerExportMemoryTest : public QObject {
    Q_OBJECT
private slots:
    void aBigTownIsWrittenWithoutASecondCopy()
    {
        constexpr int kSide = 16384; // 1 GiB of pixels
        std::optional<QImage> base = createTownImage(kSide, kSide, qRgb(255, 255, 255));
        QVERIFY(base);
        TownDocument town;
        town.replaceTown(std::move(*base), {}, qRgb(255, 255, 255));
        town.addItem(StrokeItem{Qt::red, Qt::red, 20, {QPointF(100, 100)}});
        const LayerId secret = addLayerAboveCurrent(town);
        town.addItem(StrokeItem{Qt::green, Qt::green, 20, {QPointF(kSide - 100, kSide - 100)}});
        QVERIFY(setLayerGameMasterOnly(town, secret, true));

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("players.png"));
        const bool peakReset = resetResidentPeak();
        const qint64 residentBefore = statusKiB("VmRSS:");
        QString error;
        {
            const PlayerPicture picture(town, PlayerPictureOptions{});
            QVERIFY2(writePlayerPicture(picture, PictureFormat::Png, path, &error), qPrintable(error));
        }
        const qint64 growthMiB = (statusKiB("VmHWM:") - residentBefore) / 1024;
        qInfo("the write's peak: %lld MiB over the town", growthMiB);
#ifdef BURGOLAN_SANITIZED
        Q_UNUSED(peakReset); // the sanitizers' allocator keeps freed blocks a while
#else
        if (!peakReset)
            qInfo("the resident peak cannot be reset here: the bound is not checked");
        else
            QVERIFY2(growthMiB < 200, qPrintable(QStringLiteral("%1 MiB more at the peak").arg(growthMiB)));
#endif

        // The file's corners: the town's stroke in, the game master's out.
        QImageReader reader(path);
        reader.setAllocationLimit(0);
        QCOMPARE(reader.size(), QSize(kSide, kSide));
        reader.setClipRect(QRect(0, 0, 200, 200));
        QCOMPARE(reader.read().pixel(100, 100) & RGB_MASK, qRgb(255, 0, 0) & RGB_MASK);
        QImageReader corner(path);
        corner.setAllocationLimit(0);
        corner.setClipRect(QRect(kSide - 200, kSide - 200, 200, 200));
        QCOMPARE(corner.read().pixel(100, 100) & RGB_MASK, qRgb(255, 255, 255) & RGB_MASK);
    }
};

QTEST_GUILESS_MAIN(PlayerExportMemoryTest)
#include "test_player_export_memory.moc"
