// The largest town goes to PDF a sheet at a time: each page drawn from its own rectangle of the
// town, a fitted page from a reduction of it, and never a second full-size picture.
#include "core/files/bmp/town_image.h"
#include "core/print/pdf_export.h"
#include "support/core/process_memory.h"

#include <QDir>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace burgolan;
using burgolan::test::resetResidentPeak;
using burgolan::test::statusKiB;

namespace {

constexpr int kSide = kMaxTownSide;
// Corner blocks of the town: red, blue / green, black, on white.
constexpr int kBlock = 4000;

QImage largestTown()
{
    std::optional<QImage> town = createTownImage(kSide, kSide, qRgb(255, 255, 255));
    if (!town)
        return {};
    QPainter painter(&*town);
    painter.fillRect(0, 0, kBlock, kBlock, Qt::red);
    painter.fillRect(kSide - kBlock, 0, kBlock, kBlock, Qt::blue);
    painter.fillRect(0, kSide - kBlock, kBlock, kBlock, Qt::green);
    painter.fillRect(kSide - kBlock, kSide - kBlock, kBlock, kBlock, Qt::black);
    return std::move(*town);
}

bool near(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) < 16 && std::abs(qGreen(a) - qGreen(b)) < 16
        && std::abs(qBlue(a) - qBlue(b)) < 16;
}

QImage renderFirstPage(const QString& pdf, const QString& folder)
{
    QProcess render;
    render.start(QStandardPaths::findExecutable(QStringLiteral("pdftoppm")),
                 {QStringLiteral("-r"), QStringLiteral("20"), QStringLiteral("-f"), QStringLiteral("1"),
                  QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-png"), QStringLiteral("-singlefile"),
                  pdf, QDir(folder).filePath(QStringLiteral("first"))});
    if (!render.waitForFinished(300000) || render.exitCode() != 0)
        return {};
    return QImage(QDir(folder).filePath(QStringLiteral("first.png"))).convertToFormat(QImage::Format_RGB32);
}

} // namespace

class TestPdfExport : public QObject {
    Q_OBJECT
private slots:
    // A 4.3 GB town fitted on one A4 sheet, or as a poster at 300 pixels an inch: the resident
    // memory grows by a few pages at most, never by anything like the town.
    void largestTownExportsWithoutACopy_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("pages");
        QTest::newRow("fit to page") << int(PrintMode::Fit) << 1;
        // 178 x 265 mm inside the band: 2102 x 3129 pixels a page less 118 shared.
        QTest::newRow("poster at 300 an inch") << int(PrintMode::Poster) << 17 * 11;
    }
    void largestTownExportsWithoutACopy()
    {
        QFETCH(int, mode);
        QFETCH(int, pages);
        if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
            QSKIP("pdftoppm (poppler-utils) is not installed");
        const QImage town = largestTown();
        QVERIFY(!town.isNull());
        PrintOptions options;
        options.mode = PrintMode(mode);
        options.pixelsPerUnit = 300;
        options.pdfPrinterPage = false;
        const QPageLayout page = pdfPageLayout(options, QPageLayout());
        const PagePlan plan = planPages(town.size(), sheetOf(page, kPdfDpi), options, 96, 0);
        QCOMPARE(plan.count(), pages);

        QTemporaryDir folder;
        const QString pdf = folder.filePath(QStringLiteral("largest.pdf"));
        int reported = 0;
        const bool peakReset = resetResidentPeak();
        const qint64 residentBefore = statusKiB("VmRSS:");
        QString error;
        const PdfOutcome outcome = writePdf(pdf, town, plan, page, [&reported](int done) {
            reported = done;
            return true;
        }, &error);
        const qint64 peakGrowth = statusKiB("VmHWM:") - residentBefore;
        QVERIFY2(outcome == PdfOutcome::Written, qPrintable(error));
        QCOMPARE(reported, pages);

        // The first sheet starts with the red corner; a fitted one shows all four corners.
        const QImage first = renderFirstPage(pdf, folder.path());
        QVERIFY(!first.isNull());
        const QPointF topLeft = QPointF(10 + 0.5, 10 + 0.5) / 25.4 * 20
            + plan.page(0).target.topLeft() / kPdfDpi * 20;
        QVERIFY(near(first.pixel((topLeft + QPointF(2, 2)).toPoint()), qRgb(255, 0, 0)));
        if (mode == int(PrintMode::Fit)) {
            const QPointF bottomRight = topLeft + QPointF(plan.page(0).target.width(), plan.page(0).target.height())
                / kPdfDpi * 20;
            QVERIFY(near(first.pixel((bottomRight - QPointF(3, 3)).toPoint()), qRgb(0, 0, 0)));
            QVERIFY(near(first.pixel(QPointF(bottomRight.x() - 3, topLeft.y() + 3).toPoint()), qRgb(0, 0, 255)));
            QVERIFY(near(first.pixel(QPointF(topLeft.x() + 3, bottomRight.y() - 3).toPoint()), qRgb(0, 255, 0)));
        }
#ifdef BURGOLAN_SANITIZED
        Q_UNUSED(peakReset);
        Q_UNUSED(peakGrowth);
#else
        if (!peakReset)
            QSKIP("The resident peak cannot be reset here; the pages were checked.");
        const qint64 townKiB = qint64(kSide) * kSide * 4 / 1024;
        QVERIFY2(peakGrowth <= 300 * 1024, qPrintable(QStringLiteral("%1 MiB more while exporting a %2 MiB town")
                                                          .arg(peakGrowth / 1024).arg(townKiB / 1024)));
#endif
    }
};

QTEST_MAIN(TestPdfExport)
#include "test_pdf_export.moc"
