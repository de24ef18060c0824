// Exporting a 20000 x 20000 town as a poster PDF (100 town pixels an inch, A4, 10 mm overlap)
// against writing the same pages' pixels as PNG files with our own PNG writer (Save Town's
// compression, each file flushed once as the PDF is); the ratio is the last line. Also reports the resident
// memory the export reaches against the town's own pixels: each sheet is drawn from its own
// rectangle of the town, so the export should need little beyond the town and a page.
#include "bench_support.h"

#include "core/files/bmp/save_file.h"
#include "core/files/bmp/town_image.h"
#include "core/files/png/png_encoder.h"
#include "core/print/page_painting.h"
#include "core/print/pdf_export.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <cmath>

using namespace burgolan;
using namespace burgolan::bench;

namespace {

constexpr int kSide = 20000;
QString g_folder;

// White ground, rivers, roads, thousands of small buildings in villages and a 50-pixel grid.
const QImage& town()
{
    static const QImage image = [] {
        QImage made = *createTownImage(kSide, kSide, qRgb(255, 255, 255));
        QRandomGenerator random(7);
        QPainter painter(&made);
        for (int i = 0; i < 12; ++i) {
            QPainterPath river;
            QPointF at(random.bounded(kSide), 0);
            river.moveTo(at);
            while (at.y() < kSide) {
                at += QPointF(random.bounded(800) - 400.0, 300 + random.bounded(300));
                river.lineTo(at);
            }
            painter.setPen(QPen(i < 4 ? QColor(111, 168, 214) : QColor(125, 100, 60), i < 4 ? 120 : 24));
            painter.drawPath(river);
        }
        painter.setPen(Qt::NoPen);
        for (int village = 0; village < 400; ++village) {
            const QPointF centre(random.bounded(kSide), random.bounded(kSide));
            for (int b = 0; b < 250; ++b) {
                const double angle = random.generateDouble() * 2 * M_PI;
                const double distance = 500 * std::sqrt(random.generateDouble());
                const QPointF at = centre + QPointF(std::cos(angle), std::sin(angle)) * distance;
                painter.setBrush(QColor::fromHsv(random.bounded(40), 90 + random.bounded(80), 120 + random.bounded(100)));
                painter.drawRect(QRectF(at, QSizeF(12 + random.bounded(20), 12 + random.bounded(20))));
            }
        }
        painter.setPen(QColor(0, 0, 0, 90));
        for (int k = 0; k < kSide; k += 50) {
            painter.drawLine(k, 0, k, kSide - 1);
            painter.drawLine(0, k, kSide - 1, k);
        }
        return made;
    }();
    return image;
}

PrintOptions posterOptions()
{
    PrintOptions options;
    options.mode = PrintMode::Poster;
    options.pixelsPerUnit = 100;
    options.overlapMm = 10;
    options.pdfPrinterPage = false;
    options.pdfPageSize = QPageSize::A4;
    return options;
}

const QPageLayout& page()
{
    static const QPageLayout layout = pdfPageLayout(posterOptions(), QPageLayout());
    return layout;
}

const PagePlan& plan()
{
    static const PagePlan pages = planPages(town().size(), sheetOf(page(), kPdfDpi), posterOptions(), 96, 0);
    return pages;
}

bool exportPdf()
{
    QString error;
    return writePdf(g_folder + QStringLiteral("/town.pdf"), town(), plan(), page(), {}, &error) == PdfOutcome::Written;
}

bool writePngPages()
{
    for (int i = 0; i < plan().count(); ++i) {
        const QImage part = townPart(town(), plan().page(i).town);
        const auto fill = [&part](QIODevice& device, QString* error) { return png::writePng(device, part, error); };
        if (!saveFileAtomically(g_folder + QStringLiteral("/page-%1.png").arg(i + 1), fill, nullptr))
            return false;
    }
    return true;
}

void BM_PdfAgainstPngPages(benchmark::State& state)
{
    town();
    const auto check = [&state](bool written) {
        if (!written)
            state.SkipWithError("write failed");
    };
    runPaired(state, comparison("pdf"), [&] { check(exportPdf()); }, [&] { check(writePngPages()); });
}
BENCHMARK(BM_PdfAgainstPngPages)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv); // fonts for the page labels
    benchmark::Initialize(&argc, argv);
    QTemporaryDir folder(QStringLiteral("/tmp/burgolan-bench-XXXXXX"));
    g_folder = folder.path();

    // Memory first, on a fresh process: the town, then one export with the peak started afresh.
    const double townBytes = double(town().sizeInBytes());
    const double before = double(residentBytes());
    resetPeakResident();
    exportPdf();
    const double peak = double(peakResidentBytes());
    const QRect first = plan().page(0).town;
    const double pageBytes = double(first.width()) * first.height() * 4;
    std::printf("%d x %d town, %d pages (%d rows, %d columns) of %d x %d pixels; PDF %.0f MB\n", kSide, kSide,
                plan().count(), plan().rows(), plan().columns(), first.width(), first.height(),
                QFileInfo(g_folder + QStringLiteral("/town.pdf")).size() / 1e6);
    std::printf("resident before the export %.0f MB, peak during it %.0f MB: %.3f x the town's pixels (%.0f MB); "
                "%.1f pages of pixels above the resident memory before it\n",
                before / 1e6, peak / 1e6, peak / townBytes, townBytes / 1e6, (peak - before) / pageBytes);

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const Paired& pdf = comparison("pdf");
    printInformation("medians: PDF export %.0f ms, PNG pages with our writer %.0f ms", pdf.oursMedian() * 1e3,
                     pdf.baselineMedian() * 1e3);
    printRatio("poster PDF export / the same pages as PNG files by our PNG writer (at most 1.5)", pdf.ratio());
    return 0;
}
