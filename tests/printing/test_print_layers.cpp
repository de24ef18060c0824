// Printing, the preview and PDF export follow the layers and the grid: the game master's layers
// stay off paper unless Print Options put them in, the grid is drawn over the town when asked,
// and a poster's blank sheets are left out (never all of them) and counted; with the choices at
// their start values and no game master's layer, the sheets show the town's own pixels.
#include "app/main_window.h"
#include "core/print/page_layout.h"
#include "core/print/sheet_choice.h"
#include "platform/settings.h"
#include "printing/preview_window.h"
#include "printing/print_options_window.h"
#include "printing/print_settings.h"
#include "support/scripted_platform.h"
#include "tools/grid_settings.h"
#include "town/items/item_edit.h"
#include "town/layers/layer_operations.h"
#include "town/town_document.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace burgolan;
using namespace burgolan::test;

namespace {

const QSize kTown(2000, 1500);
const QColor kTownInk(200, 30, 30);
const QColor kSecretInk(20, 160, 40);
const QPoint kTownAt(125, 125); // cell middles, off the grid lines
const QPoint kSecretAt(325, 275);
constexpr int kCell = 50;

// A white town with a stroke near its top-left corner and, when `secret`, one on a game master's
// layer beside it: everything else is blank.
void fill(TownDocument& town, bool secret = true)
{
    QImage base(kTown, QImage::Format_RGB32);
    base.fill(Qt::white);
    town.replaceTown(base);
    town.addItem(StrokeItem{kTownInk, kTownInk, 20, {QPointF(kTownAt)}});
    const LayerId layer = addLayerAboveCurrent(town);
    town.addItem(StrokeItem{kSecretInk, kSecretInk, 20, {QPointF(kSecretAt)}});
    if (secret)
        QVERIFY(setLayerGameMasterOnly(town, layer, true));
}

bool near(QRgb a, QColor b, int tolerance = 30)
{
    return std::abs(qRed(a) - b.red()) < tolerance && std::abs(qGreen(a) - b.green()) < tolerance
        && std::abs(qBlue(a) - b.blue()) < tolerance;
}

int pixelsNear(const QImage& image, QColor colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += near(image.pixel(x, y), colour) ? 1 : 0;
    return count;
}

PrintOptions chosen(PrintMode mode, bool gameMaster, bool grid)
{
    PrintOptions options;
    options.mode = mode;
    options.pixelsPerUnit = 100;
    options.overlapMm = 0;
    options.gameMasterLayers = gameMaster;
    options.grid = grid;
    options.pdfPrinterPage = false;
    options.pdfPageSize = QPageSize::A4;
    return options;
}

// The whole town as the recorded sheets show it, at 1:1.
QImage recordedTown(const RecordedDocument& document)
{
    if (document.pixels)
        return document.pixels(QRect(QPoint(0, 0), document.townSize), document.townSize);
    return document.town;
}

std::vector<QImage> renderPdf(const QString& pdf, int dpi, const QString& folder)
{
    const QString prefix = QDir(folder).filePath(QStringLiteral("page"));
    QProcess render;
    render.start(QStandardPaths::findExecutable(QStringLiteral("pdftoppm")),
                 {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"), pdf, prefix});
    if (!render.waitForFinished(300000) || render.exitCode() != 0)
        return {};
    std::vector<QImage> pages;
    const QDir dir(folder);
    for (const QString& name : dir.entryList({QStringLiteral("page-*.png")}, QDir::Files, QDir::Name))
        pages.push_back(QImage(dir.filePath(name)).convertToFormat(QImage::Format_RGB32));
    return pages;
}

} // namespace

class TestPrintLayers : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        programSettings()->clear();
        GridLook grid;
        grid.geometry.cell = kCell;
        grid.opacity = 100;
        saveGridLook(grid);
    }

    void startValues()
    {
        const PrintOptions options = loadPrintOptions();
        QVERIFY(!options.gameMasterLayers);
        QVERIFY(!options.grid);
        QVERIFY(options.skipBlankSheets);
    }

    void printedSheetsFollowTheLayersAndTheGrid_data();
    void printedSheetsFollowTheLayersAndTheGrid();
    void theNaturalPageLeavesTheGameMasterOut();
    void pdfLeavesTheGameMasterOut();
    void blankPosterSheetsAreSkippedAndCounted_data();
    void blankPosterSheetsAreSkippedAndCounted();
    void sheetsToPrintNeverSkipsThemAll();
    void thePreviewShowsThePrintedTownAndSheets();
};

void TestPrintLayers::printedSheetsFollowTheLayersAndTheGrid_data()
{
    QTest::addColumn<bool>("secretLayer");
    QTest::addColumn<bool>("gameMaster");
    QTest::addColumn<bool>("grid");
    QTest::addColumn<bool>("townItself"); // the sheets show town.image() as printing always did
    QTest::newRow("start values, no secret layer") << false << false << false << true;
    QTest::newRow("start values") << true << false << false << false;
    QTest::newRow("game master's layers asked for") << true << true << false << true;
    QTest::newRow("the grid") << true << false << true << false;
    QTest::newRow("the grid and the game master's") << true << true << true << false;
}

void TestPrintLayers::printedSheetsFollowTheLayersAndTheGrid()
{
    QFETCH(bool, secretLayer);
    QFETCH(bool, gameMaster);
    QFETCH(bool, grid);
    QFETCH(bool, townItself);
    savePrintOptions(chosen(PrintMode::Fit, gameMaster, grid));
    ScopedScriptedPlatform scripted;
    MainWindow window;
    fill(window.document(), secretLayer);
    scripted->printerAnswer = [](CommonDialog&, QPrinter&) { return true; };
    window.menus().mPrint->trigger();

    QCOMPARE(scripted->documents.size(), size_t(1));
    const RecordedDocument& printed = scripted->documents[0];
    QCOMPARE(printed.pages.size(), size_t(1));
    QCOMPARE(!printed.pixels, townItself);
    if (townItself)
        QVERIFY(printed.town.constBits() == window.document().image().constBits());
    const QImage town = recordedTown(printed);
    QCOMPARE(town.size(), kTown);
    QVERIFY(near(town.pixel(kTownAt), kTownInk));
    QCOMPARE(near(town.pixel(kSecretAt), kSecretInk), !secretLayer || gameMaster);
    // A grid line runs down x = 10 cells through white town; the cells stay white.
    QCOMPARE(near(town.pixel(10 * kCell, 1025), Qt::black, 80), grid);
    QVERIFY(near(town.pixel(10 * kCell + kCell / 2, 1025), Qt::white));
}

void TestPrintLayers::theNaturalPageLeavesTheGameMasterOut()
{
    ScopedScriptedPlatform scripted;
    MainWindow window;
    fill(window.document());
    scripted->printerAnswer = [](CommonDialog&, QPrinter&) { return true; };
    window.menus().mPrint->trigger();
    QCOMPARE(scripted->documents.size(), size_t(1));
    const RecordedDocument& printed = scripted->documents[0];
    QCOMPARE(printed.pictures.size(), size_t(1));
    const QImage& picture = printed.pictures[0].picture;
    QCOMPARE(printed.pictures[0].at, QPoint(0, 0));
    QVERIFY(picture.constBits() != window.document().image().constBits());
    QVERIFY(near(picture.pixel(kTownAt), kTownInk));
    QVERIFY(near(picture.pixel(kSecretAt), Qt::white));
}

void TestPrintLayers::pdfLeavesTheGameMasterOut()
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
        QSKIP("pdftoppm (poppler-utils) is not installed");
    for (const bool gameMaster : {false, true}) {
        savePrintOptions(chosen(PrintMode::Fit, gameMaster, false));
        QTemporaryDir dir;
        ScopedScriptedPlatform scripted;
        MainWindow window;
        fill(window.document());
        scripted->chooseFile(dir.filePath(QStringLiteral("town.pdf")));
        window.menus().mExportPdf->trigger();
        QVERIFY(scripted->messages.empty());
        QTemporaryDir pages;
        const std::vector<QImage> rendered = renderPdf(dir.filePath(QStringLiteral("town.pdf")), 40, pages.path());
        QCOMPARE(rendered.size(), size_t(1));
        QVERIFY(pixelsNear(rendered[0], kTownInk) > 10);
        QCOMPARE(pixelsNear(rendered[0], kSecretInk) > 10, gameMaster);
    }
}

void TestPrintLayers::blankPosterSheetsAreSkippedAndCounted_data()
{
    QTest::addColumn<bool>("skip");
    QTest::addColumn<bool>("gameMaster");
    QTest::addColumn<int>("sheets");
    QTest::addColumn<QString>("count");
    // A4 at 100 pixels an inch takes 2 rows of 3 sheets; both strokes lie on the first.
    QTest::newRow("skipped") << true << false << 1 << QStringLiteral("PDF: 1 page (5 blank sheets skipped)");
    QTest::newRow("with the game master's") << true << true << 1
                                            << QStringLiteral("PDF: 1 page (5 blank sheets skipped)");
    QTest::newRow("kept") << false << false << 6 << QStringLiteral("PDF: 6 pages (2 rows, 3 columns)");
}

void TestPrintLayers::blankPosterSheetsAreSkippedAndCounted()
{
    QFETCH(bool, skip);
    QFETCH(bool, gameMaster);
    QFETCH(int, sheets);
    QFETCH(QString, count);
    PrintOptions options = chosen(PrintMode::Poster, gameMaster, false);
    options.skipBlankSheets = skip;
    savePrintOptions(options);
    QTemporaryDir dir;
    ScopedScriptedPlatform scripted;
    MainWindow window;
    fill(window.document());

    QString shown;
    scripted->modalAnswers.push_back([&](QDialog& dialog) {
        shown = dialog.findChild<QLabel*>(QStringLiteral("PdfPages"))->text();
        return int(QDialog::Rejected);
    });
    window.menus().mPrintOptions->trigger();
    QCOMPARE(shown, count);

    scripted->chooseFile(dir.filePath(QStringLiteral("town.pdf")));
    window.menus().mExportPdf->trigger();
    QVERIFY(scripted->messages.empty());
    QCOMPARE(scripted->progressSteps, std::vector<int>{sheets});
}

void TestPrintLayers::sheetsToPrintNeverSkipsThemAll()
{
    const QPageLayout a4(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                         QPageLayout::Millimeter);
    PrintOptions options = chosen(PrintMode::Poster, false, false);
    const PagePlan plan = planPages(kTown, sheetOf(a4, kPdfDpi), options, 96, 0);
    QCOMPARE(plan.count(), 6);
    QImage white(kTown, QImage::Format_RGB32);
    white.fill(Qt::white);
    const BlankPart blank = [&white](const QRect& part) { return allOneColour(white, part, qRgb(255, 255, 255)); };
    QCOMPARE(sheetsToPrint(plan, options, blank).size(), size_t(6));
    white.setPixel(1999, 1499, qRgb(255, 255, 254)); // on the last sheet only
    QCOMPARE(sheetsToPrint(plan, options, blank), std::vector<int>{5});
    // One page layouts never skip.
    options.mode = PrintMode::Fit;
    white.fill(Qt::white);
    QCOMPARE(sheetsToPrint(planPages(kTown, sheetOf(a4, kPdfDpi), options, 96, 0), options, blank).size(), size_t(1));
}

// The preview's picture is the printed town (the game master's stroke left out) and it outlines
// only the sheets printed, saying how many were skipped.
void TestPrintLayers::thePreviewShowsThePrintedTownAndSheets()
{
    savePrintOptions(chosen(PrintMode::Poster, false, false));
    ScopedScriptedPlatform scripted;
    MainWindow window;
    fill(window.document());
    QImage picture;
    std::size_t outlined = 0;
    QString caption;
    scripted->modalAnswers.push_back([&](QDialog& dialog) {
        auto* image = dialog.findChild<PreviewImage*>(QStringLiteral("PreviewImage"));
        picture = image->picture();
        outlined = image->pages().size();
        caption = image->pagesCaption();
        return int(QDialog::Rejected);
    });
    window.menus().mPrintPreview->trigger();
    QVERIFY(!picture.isNull());
    const double scale = double(picture.width()) / kTown.width();
    const auto at = [&](QPoint town) { return picture.pixel(int(town.x() * scale), int(town.y() * scale)); };
    QVERIFY(near(at(kTownAt), kTownInk, 60));
    QVERIFY(near(at(kSecretAt), Qt::white, 20));
    QCOMPARE(outlined, std::size_t(1));
    QVERIFY2(caption.startsWith(QLatin1String("1 page (")) && caption.endsWith(QLatin1String("blank sheets skipped)")),
             qPrintable(caption));
}

QTEST_MAIN(TestPrintLayers)
#include "test_print_layers.moc"
