// The bundled building lists: fixed-column lines that name loadable, magenta-keyed bitmaps.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QSet>
#include <QtTest>
#include <cstdlib>

namespace {

// Reads each bundled list from the source tree, cuts its lines at a fixed column and examines the
// bitmap each line names. The line ends are checked first because the splitting relies on them.
// Each bitmap is read twice, as raw bytes for its stored depth and through Qt for its size and
// pixels. A failed check leaves bundledList at once, so later lines of that list go unexamined,
// while the other list still runs.
constexpr int kNameColumns = 34;
constexpr QRgb kMagenta = 0xffff00ff;
// A pixel this close to magenta, but not magenta itself, is a smeared edge that would show
// as a pink fringe when the building is stamped.
constexpr int kNearMagenta = 64;

// Adds up the three channel differences, from 0 for magenta to 765 for pure green. For example
// (250, 10, 240) gives 5 + 10 + 15 = 30, which is below kNearMagenta and fails.
int magentaDistance(QRgb c) { return std::abs(qRed(c) - 255) + qGreen(c) + std::abs(qBlue(c) - 255); }

} // namespace

class TestBuildingSets : public QObject {
    Q_OBJECT
private slots:
    void bundledList_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("list");
        QTest::addColumn<int>("minimumEntries");
        QTest::newRow("colour") << "data/townfile/Color" << "ColorList.txt" << 40;
        QTest::newRow("parchment") << "data/townfile/Parchment" << "ParchmentList.txt" << 15;
    }

    void bundledList()
    {
        QFETCH(QString, folder);
        QFETCH(QString, list);
        QFETCH(int, minimumEntries);
        const QDir dir(QStringLiteral(BURGOLAN_SOURCE_DIR "/") + folder);
        QFile file(dir.filePath(list));
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
        const QByteArray text = file.readAll();

        // Every line ends in CR LF, the last one included; a blank line would be a broken entry.
        QVERIFY(text.endsWith("\r\n"));
        // Equal counts rule out a lone LF here and a lone CR on the next line, so splitting at LF
        // and chopping one character removes exactly the line end.
        QCOMPARE(text.count('\n'), text.count("\r\n"));
        QCOMPARE(text.count('\r'), text.count("\r\n"));
        QList<QByteArray> lines = text.split('\n');
        lines.removeLast(); // empty remainder after the final line end
        QVERIFY(lines.size() >= minimumEntries);

        QSet<QString> seen;
        for (QByteArray line : lines) {
            line.chop(1); // the CR
            // A line of exactly 34 bytes has a name but no room for a bitmap, hence the strict
            // comparison.
            QVERIFY2(line.size() > kNameColumns, line.constData());
            const QString name = QString::fromLatin1(line.left(kNameColumns));
            const QString bitmap = QString::fromLatin1(line.mid(kNameColumns)).trimmed();
            QVERIFY2(!name.trimmed().isEmpty() && !bitmap.isEmpty(), line.constData());
            // Only bitmaps must be unique; two entries may share a name.
            QVERIFY2(!seen.contains(bitmap), qPrintable(bitmap));
            seen.insert(bitmap);

            QFile raw(dir.filePath(bitmap));
            QVERIFY2(raw.open(QIODevice::ReadOnly), qPrintable(bitmap));
            const QByteArray header = raw.read(30);
            // Bytes 28 and 29 hold the bits per pixel, low byte first. They are read raw because a
            // loaded QImage may have another depth than the file.
            QVERIFY2(header.startsWith("BM") && header.size() == 30 && header[28] == 24 && header[29] == 0,
                     qPrintable(bitmap + " is not a 24-bit BMP"));

            const QImage image(dir.filePath(bitmap), "BMP");
            QVERIFY2(!image.isNull(), qPrintable(bitmap));
            QVERIFY2(image.width() >= 16 && image.width() <= 120 && image.height() >= 16 && image.height() <= 120,
                     qPrintable(bitmap));
            int magenta = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x) {
                    const QRgb c = image.pixel(x, y) | 0xff000000;
                    if (c == kMagenta)
                        ++magenta;
                    else
                        QVERIFY2(magentaDistance(c) >= kNearMagenta,
                                 qPrintable(QString("%1: near-magenta pixel at %2,%3").arg(bitmap).arg(x).arg(y)));
                }
            // Both kinds of pixel are required: some magenta to be left out and some other colour
            // to be stamped.
            QVERIFY2(magenta > 0, qPrintable(bitmap + " has no transparent pixel"));
            QVERIFY2(magenta < image.width() * image.height(), qPrintable(bitmap + " is empty"));
        }
    }
};

QTEST_GUILESS_MAIN(TestBuildingSets)
#include "test_building_sets.moc"
