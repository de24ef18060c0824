// Reads the public-domain BMP Suite (tests/data/bmpsuite): good files must match their
// reference pictures, bad files must be refused with a reason, questionable ones either.
#include "town/files/town_reader.h"
#include "support/core/picture_files.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QTest>

using namespace burgolan;

namespace {

QString suiteDir()
{
    return QStringLiteral(BURGOLAN_SOURCE_DIR "/tests/data/bmpsuite");
}

// reference.tsv: BMP path -> reference picture path, both relative to the suite folder.
QHash<QString, QString> references()
{
    QHash<QString, QString> map;
    QFile file(suiteDir() + "/reference.tsv");
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return map;
    file.readLine(); // column names
    while (!file.atEnd()) {
        const QStringList cells = QString::fromUtf8(file.readLine()).trimmed().split('\t');
        if (cells.size() == 2)
            map.insert(cells[0], cells[1]);
    }
    return map;
}

QStringList suiteFiles(const QString& folder)
{
    return QDir(suiteDir() + '/' + folder).entryList({"*.bmp"}, QDir::Files, QDir::Name);
}

int bitsPerPixel(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray head = file.read(30);
    return head.size() == 30 ? quint8(head[28]) | quint8(head[29]) << 8 : 0;
}

// Largest difference of any channel between two same-size pictures, or -1 if their sizes differ.
int largestDifference(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return -1;
    int worst = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto* pa = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* pb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            worst = std::max({worst, std::abs(qRed(pa[x]) - qRed(pb[x])),
                              std::abs(qGreen(pa[x]) - qGreen(pb[x])), std::abs(qBlue(pa[x]) - qBlue(pb[x]))});
        }
    }
    return worst;
}

bool allOpaque(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(row[x]) != 255)
                return false;
        }
    }
    return true;
}

} // namespace

class TestBmpSuite : public QObject {
    Q_OBJECT

private slots:
    void goodFileMatchesReference_data();
    void goodFileMatchesReference();
    void badFileIsRefused_data();
    void badFileIsRefused();
    void questionableFileOpensOrIsRefused_data();
    void questionableFileOpensOrIsRefused();
};

void TestBmpSuite::goodFileMatchesReference_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("reference");
    const QHash<QString, QString> map = references();
    const QStringList good = suiteFiles("g");
    QVERIFY(!good.isEmpty());
    for (const QString& name : good) {
        const QString file = "g/" + name;
        QTest::newRow(qPrintable(file)) << file << map.value(file);
    }
}

void TestBmpSuite::goodFileMatchesReference()
{
    QFETCH(QString, file);
    QFETCH(QString, reference);
    QVERIFY2(!reference.isEmpty(), "every good file has a reference picture");
    const QString path = suiteDir() + '/' + file;
    const TownReadResult result = readTownFile(path);
    QVERIFY2(result.ok(), qPrintable(result.error));
    QCOMPARE(result.image->format(), QImage::Format_RGB32);
    QVERIFY(allOpaque(*result.image));

    const QImage expected = QImage(suiteDir() + '/' + reference).convertToFormat(QImage::Format_RGB32);
    QVERIFY(!expected.isNull());
    // 16-bit channels of 5 or 6 bits may be scaled to 8 bits a little differently.
    const int allowed = bitsPerPixel(path) == 16 ? 3 : 0;
    const int difference = largestDifference(*result.image, expected);
    QVERIFY2(difference >= 0, "size differs from the reference");
    QVERIFY2(difference <= allowed, qPrintable(QString("channels differ by up to %1").arg(difference)));
}

void TestBmpSuite::badFileIsRefused_data()
{
    QTest::addColumn<QString>("file");
    const QStringList bad = suiteFiles("b");
    QVERIFY(!bad.isEmpty());
    for (const QString& name : bad)
        QTest::newRow(qPrintable(name)) << "b/" + name;
}

void TestBmpSuite::badFileIsRefused()
{
    QFETCH(QString, file);
    const TownReadResult result = readTownFile(suiteDir() + '/' + file);
    QVERIFY2(!result.ok(), "a damaged file was opened");
    QVERIFY(!result.error.isEmpty());
}

// Questionable files this reader decodes on purpose (2-bit palettes, OS/2 headers, cut-short or
// oversized palettes, odd colour masks, run-length deltas and early ends, which leave palette
// index 0) and the picture each must give. Colour profiles are ignored, so files whose reference
// shows them are only required to open or be refused cleanly; pixels with alpha are laid over
// white (the reference painted over it).
struct Expected {
    const char* reference;
    int tolerance;
    bool overWhite = false;
};
const QHash<QString, Expected>& mustMatch()
{
    static const QHash<QString, Expected> table = {
        {"q/pal2.bmp", {"html/pal2.png", 0}},
        {"q/pal2color.bmp", {"html/pal2color.png", 0}},
        {"q/pal8offs.bmp", {"html/pal8.png", 0}},
        {"q/pal8os2-hs.bmp", {"html/pal8.png", 0}},
        {"q/pal8os2-sz.bmp", {"html/pal8.png", 0}},
        {"q/pal8os2sp.bmp", {"html/pal8.png", 0}},
        {"q/pal8os2v2.bmp", {"html/pal8.png", 0}},
        {"q/pal8os2v2-16.bmp", {"html/pal8.png", 0}},
        {"q/pal8os2v2-40sz.bmp", {"html/pal8.png", 0}},
        {"q/pal8os2v2-sz.bmp", {"html/pal8.png", 0}},
        {"q/pal8oversizepal.bmp", {"html/pal8.png", 0}},
        {"q/pal4rlecut.bmp", {"html/pal4rlecut-0.png", 0}},
        {"q/pal4rletrns.bmp", {"html/pal4rletrns-0.png", 0}},
        {"q/pal8rlecut.bmp", {"html/pal8rlecut-0.png", 0}},
        {"q/pal8rletrns.bmp", {"html/pal8rletrns-0.png", 0}},
        {"q/rgb16-231.bmp", {"html/rgb16-231.png", 0}},
        {"q/rgb16-3103.bmp", {"html/rgb16-3103.png", 0}},
        {"q/rgb16faketrns.bmp", {"html/rgb16.png", 0}},
        {"q/rgb24largepal.bmp", {"html/rgb24.png", 0}},
        {"q/rgb32-111110.bmp", {"html/rgb24.png", 1}}, // 11-bit channels rounded, not cut
        {"q/rgb32-7187.bmp", {"html/rgb32-7187.png", 0}},
        {"q/rgb32-xbgr.bmp", {"html/rgb24.png", 0}},
        {"q/rgb32fakealpha.bmp", {"html/rgb24.png", 0}},
        {"q/rgb32h52.bmp", {"html/rgb24.png", 0}},
        {"q/rgba32-61754.bmp", {"html/rgba32-61754.png", 1, true}},
        {"q/rgba32-81284.bmp", {"html/rgba32-81284.png", 1, true}},
    };
    return table;
}

void TestBmpSuite::questionableFileOpensOrIsRefused_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("reference"); // empty: refusing is fine too
    QTest::addColumn<int>("tolerance");
    QTest::addColumn<bool>("overWhite");
    const QStringList questionable = suiteFiles("q");
    QVERIFY(!questionable.isEmpty());
    for (const QString& name : questionable) {
        const QString file = "q/" + name;
        const auto expected = mustMatch().constFind(file);
        if (expected != mustMatch().cend())
            QTest::newRow(qPrintable(file)) << file << QString(expected->reference) << expected->tolerance
                                            << expected->overWhite;
        else
            QTest::newRow(qPrintable(file)) << file << QString() << 0 << false;
    }
}

void TestBmpSuite::questionableFileOpensOrIsRefused()
{
    QFETCH(QString, file);
    QFETCH(QString, reference);
    QFETCH(int, tolerance);
    QFETCH(bool, overWhite);
    const TownReadResult result = readTownFile(suiteDir() + '/' + file);
    if (reference.isEmpty() && !result.ok()) {
        QVERIFY(!result.error.isEmpty());
        qInfo("refused: %s", qPrintable(result.error));
        return;
    }
    QVERIFY2(result.ok(), qPrintable(result.error));
    QCOMPARE(result.image->format(), QImage::Format_RGB32);
    QVERIFY(allOpaque(*result.image));
    if (reference.isEmpty()) {
        qInfo("opened");
        return;
    }
    const QImage drawn(suiteDir() + '/' + reference);
    const QImage expected = overWhite ? testing::paintedOver(drawn, 0xffffffffu) : drawn.convertToFormat(QImage::Format_RGB32);
    const int difference = largestDifference(*result.image, expected);
    QVERIFY2(difference >= 0, "size differs from the reference");
    QVERIFY2(difference <= tolerance, qPrintable(QString("channels differ by up to %1").arg(difference)));
}

QTEST_GUILESS_MAIN(TestBmpSuite)
#include "test_bmp_suite.moc"
