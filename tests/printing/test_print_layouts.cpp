// Print Options: the layouts reach the printer, the preview and the PDF export; the choice is
// made in frmPrintOptions or the print dialog's tab and remembered.
#include "app/main_window.h"
#include "core/print/page_layout.h"
#include "platform/settings.h"
#include "printing/preview_window.h"
#include "printing/print_options_window.h"
#include "printing/print_settings.h"
#include "support/scripted_platform.h"
#include "tools/grid_settings.h"

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace burgolan;
using namespace burgolan::test;

namespace {

// Cells of `cell` pixels, each its own colour, with a black line along the top and left of each.
QImage cellTown(QSize size, int cell)
{
    QImage town(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(town.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            const int i = x / cell, j = y / cell;
            // Red and green run from 40 to 239 and step by 37 and 53 from cell to cell, wrapping
            // at 200. Blue flips between 60 and 200 for cells that share a side, a gap of 140 that
            // no tolerance used here hides, so a sheet shifted by one cell shows up.
            row[x] = x % cell == 0 || y % cell == 0 ? qRgb(0, 0, 0)
                                                    : qRgb(40 + i * 37 % 200, 40 + j * 53 % 200, (i + j) % 2 ? 60 : 200);
        }
    }
    return town;
}

// Each channel must differ by less than the tolerance on its own; a large error in one is not
// averaged away by the other two.
bool near(QRgb a, QRgb b, int tolerance = 12)
{
    return std::abs(qRed(a) - qRed(b)) < tolerance && std::abs(qGreen(a) - qGreen(b)) < tolerance
        && std::abs(qBlue(a) - qBlue(b)) < tolerance;
}

PrintOptions poster(double pixelsPerInch, double overlapMm = 10)
{
    // Fields not set here keep the defaults of PrintOptions, so tests can compare a saved choice
    // with a plain PrintOptions().
    PrintOptions options;
    options.mode = PrintMode::Poster;
    options.pixelsPerUnit = pixelsPerInch;
    options.overlapMm = overlapMm;
    return options;
}

// The pages of `pdf` rendered by poppler at `dpi`, in order; empty when it failed.
std::vector<QImage> renderPdf(const QString& pdf, int dpi, const QString& folder, int first = 0, int last = 0)
{
    QStringList arguments{QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png")};
    // Page numbers count from 1 here, so a first of 0 can stand for the whole document.
    if (first > 0)
        arguments << QStringLiteral("-f") << QString::number(first) << QStringLiteral("-l") << QString::number(last);
    const QString prefix = QDir(folder).filePath(QStringLiteral("page"));
    QProcess render;
    render.start(QStandardPaths::findExecutable(QStringLiteral("pdftoppm")), arguments << pdf << prefix);
    // Waits up to five minutes, since a poster can have many pages. A program that cannot be
    // started also ends here, because waitForFinished then returns false.
    if (!render.waitForFinished(300000) || render.exitCode() != 0)
        return {};
    std::vector<QImage> pages;
    const QDir dir(folder);
    // pdftoppm pads page numbers with zeros to equal length, so sorting by name gives page order.
    // Every page-*.png in the folder is taken, so each call needs a folder of its own.
    for (const QString& name : dir.entryList({QStringLiteral("page-*.png")}, QDir::Files, QDir::Name))
        pages.push_back(QImage(dir.filePath(name)).convertToFormat(QImage::Format_RGB32));
    return pages;
}

bool havePoppler()
{
    return !QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty();
}

// The files in `folder`, for checking what an export left behind.
QStringList filesIn(const QString& folder)
{
    // Hidden files are listed too, so that a temporary file with a leading dot is not overlooked.
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// The panel of the print dialog's tab, or of frmPrintOptions.
PrintOptionsPanel* panelOf(QWidget* widget)
{
    // The widget may be the panel itself or only contain it. A null widget gives null, which lets
    // a caller test for a missing tab.
    if (auto* panel = qobject_cast<PrintOptionsPanel*>(widget))
        return panel;
    return widget ? widget->findChild<PrintOptionsPanel*>() : nullptr;
}

} // namespace

// The tests feed a layout in through the saved settings or the dialogs, run a menu command, and
// compare the outcome with a plan they compute through planPages. Recorded documents serve where
// page geometry is enough; the tests that read pixels render a real PDF and are skipped without
// pdftoppm.
class TestPrintLayouts : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        // QtTest calls init() before each test function and again for each data row. Without the
        // clearing, a poster layout or grid saved by one row would be the starting choice of the
        // next.
        programSettings()->clear();
    }

    // The print dialog shows the layout choice as a tab; the choice it was accepted with prints
    // a sheet per page and is remembered, a cancel keeps the old one.
    void printDialogTabChoosesTheLayout_data()
    {
        QTest::addColumn<bool>("accepted");
        QTest::newRow("printed") << true;
        QTest::newRow("cancelled") << false;
    }
    void printDialogTabChoosesTheLayout()
    {
        QFETCH(bool, accepted);
        ScopedScriptedPlatform scripted;
        MainWindow window;
        window.document().replaceTown(cellTown({2000, 1500}, 50));
        bool startedNatural = false;
        int pagesShown = 0;
        // Plays the user in the print dialog. If the tab is missing it returns false and leaves
        // startedNatural false, so the test fails at the first check below instead of using a null
        // pointer.
        scripted->printerAnswer = [&](CommonDialog& dialog, QPrinter&) {
            PrintOptionsPanel* tab = panelOf(scripted->printerOptionsTab);
            if (!tab)
                return false;
            startedNatural = tab->findChild<QRadioButton*>(QStringLiteral("PrintNatural"))->isChecked();
            tab->findChild<QRadioButton*>(QStringLiteral("PrintPoster"))->click();
            tab->findChild<QSpinBox*>(QStringLiteral("PrintOverlap"))->setValue(5);
            // Read after the click and the new overlap, so the count belongs to the layout that is
            // about to be printed.
            pagesShown = tab->printedPages();
            dialog.Copies = 2;
            return accepted;
        };
        window.menus().mPrint->trigger();

        QVERIFY(startedNatural);
        // The click on the poster button alone must not save anything: after a cancel the settings
        // still give Natural.
        QCOMPARE(loadPrintOptions().mode, accepted ? PrintMode::Poster : PrintMode::Natural);
        if (!accepted) {
            QVERIFY(scripted->documents.empty());
            return;
        }
        QCOMPARE(loadPrintOptions().overlapMm, 5.0);
        QVERIFY(pagesShown > 1);
        QCOMPARE(scripted->documents.size(), size_t(2));
        // Two copies make two documents, each with the full set of sheets. Pictures stay empty
        // because a poster goes out as sheets. The town is compared by buffer address, so a
        // document holding a copy of the pixels would fail.
        for (const RecordedDocument& document : scripted->documents) {
            QVERIFY(document.ended);
            QVERIFY(document.pictures.empty());
            QCOMPARE(int(document.pages.size()), pagesShown);
            // Sheets show the town itself, page by page across the rows.
            QCOMPARE(document.town.constBits(), window.document().image().constBits());
            // Together the two corners show that the sheets span the whole town: pixels count from
            // 0, so 2000 x 1500 ends at (1999, 1499).
            QCOMPARE(document.pages.front().town.topLeft(), QPoint(0, 0));
            QCOMPARE(document.pages.back().town.bottomRight(), QPoint(1999, 1499));
            const PrintPage& last = document.pages.back();
            // Row and column count from 0 and are both highest on the last sheet, so the product
            // is the size of the full grid. It matches the page count only when no sheet is left
            // out or doubled.
            QCOMPARE((last.row + 1) * (last.column + 1), int(document.pages.size()));
        }
    }

    // A sheet that cannot be added drops the document, as a failed picture does.
    void failedSheetDropsTheDocument()
    {
        // Saved before the command runs, so the answer below can accept the print dialog without
        // touching its tab and still get a poster.
        savePrintOptions(poster(100));
        ScopedScriptedPlatform scripted;
        MainWindow window;
        window.document().replaceTown(cellTown({2000, 1500}, 50));
        // Documents are numbered from 0, so the very first one fails.
        scripted->failingDocument = 0;
        scripted->printerAnswer = [](CommonDialog&, QPrinter&) { return true; };
        window.menus().mPrint->trigger();
        // The dropped document stays in the record, which is what lets its aborted and ended flags
        // be checked.
        QCOMPARE(scripted->documents.size(), size_t(1));
        QVERIFY(scripted->documents[0].aborted);
        QVERIFY(!scripted->documents[0].ended);
    }

    // frmPrintOptions shows the choice, what it needs enabled and the pages it takes; OK keeps it.
    void printOptionsWindow_data()
    {
        QTest::addColumn<bool>("accepted");
        QTest::newRow("OK") << true;
        QTest::newRow("Cancel") << false;
    }
    void printOptionsWindow()
    {
        QFETCH(bool, accepted);
        ScopedScriptedPlatform scripted;
        MainWindow window;
        window.document().replaceTown(cellTown({2000, 1500}, 50));
        QString name, title, pages, gridCaption;
        // Each flag starts as the opposite of what is expected, so an answer that never ran cannot
        // pass.
        bool overlapAtNatural = true, overlapAtPoster = false, gridEnabled = true;
        int counted = 0;
        scripted->modalAnswers.push_back([&](QDialog& dialog) {
            name = dialog.objectName();
            title = dialog.windowTitle();
            overlapAtNatural = dialog.findChild<QSpinBox*>(QStringLiteral("PrintOverlap"))->isEnabled();
            dialog.findChild<QRadioButton*>(QStringLiteral("PrintPoster"))->click();
            overlapAtPoster = dialog.findChild<QSpinBox*>(QStringLiteral("PrintOverlap"))->isEnabled();
            // Set before the label and the count are read; both have to follow the change at once,
            // while the dialog is still open.
            dialog.findChild<QSpinBox*>(QStringLiteral("PrintOverlap"))->setValue(15);
            auto* grid = dialog.findChild<QCheckBox*>(QStringLiteral("PrintGridCell"));
            gridEnabled = grid->isEnabled();
            gridCaption = grid->text();
            pages = dialog.findChild<QLabel*>(QStringLiteral("PrintPages"))->text();
            counted = panelOf(&dialog)->printedPages();
            return accepted ? int(QDialog::Accepted) : int(QDialog::Rejected);
        });
        window.menus().mPrintOptions->trigger();

        QCOMPARE(name, QStringLiteral("frmPrintOptions"));
        QCOMPARE(title, QStringLiteral("Print Options"));
        QVERIFY(!overlapAtNatural);
        QVERIFY(overlapAtPoster);
        // Without View > Grid there is no grid cell to print at.
        QVERIFY(!gridEnabled);
        QVERIFY(gridCaption.contains(QStringLiteral("View > Grid")));
        // The count the printer's page gives, as the preview and print take it.
        QPrinter printer(QPrinter::HighResolution);
        // The last two arguments are the screen's dots an inch and the grid cell in pixels, with 0
        // for no grid. The options repeat what was set in the dialog: poster with 15 mm overlap.
        const PagePlan plan = planPages({2000, 1500}, sheetOf(printer.pageLayout(), printer.resolution()),
                                        poster(100, 15), 96, 0);
        // Makes sure the example spreads both ways; with a single row or column the numbers in the
        // label would prove little.
        QVERIFY(plan.rows() > 1 && plan.columns() > 1);
        QCOMPARE(counted, plan.count());
        QCOMPARE(pages, QStringLiteral("Printed: %1 pages (%2 rows, %3 columns)")
                            .arg(plan.count()).arg(plan.rows()).arg(plan.columns()));
        const PrintOptions remembered = loadPrintOptions();
        QCOMPARE(remembered.mode, accepted ? PrintMode::Poster : PrintMode::Natural);
        // A cancel must bring back the default overlap, not the 15 typed into the box.
        QCOMPARE(remembered.overlapMm, accepted ? 15.0 : PrintOptions().overlapMm);
    }

    // With the grid shown its cell can be the scale.
    void gridCellIsOfferedWithAGrid()
    {
        // A cell of 50 pixels is saved and the grid is switched on separately; the caption checked
        // below names that cell.
        GridLook grid;
        grid.geometry.cell = 50;
        saveGridLook(grid);
        saveGridShown(true);
        ScopedScriptedPlatform scripted;
        MainWindow window;
        QString caption;
        bool enabled = false;
        scripted->modalAnswers.push_back([&](QDialog& dialog) {
            // The scale mode is chosen before the box is looked at, so its state is the one a user
            // of that mode sees.
            dialog.findChild<QRadioButton*>(QStringLiteral("PrintScale"))->click();
            auto* cell = dialog.findChild<QCheckBox*>(QStringLiteral("PrintGridCell"));
            enabled = cell->isEnabled();
            caption = cell->text();
            cell->setChecked(true);
            return int(QDialog::Accepted);
        });
        window.menus().mPrintOptions->trigger();
        QVERIFY(enabled);
        // text() returns the caption with its ampersand, the mark for the keyboard shortcut, so it
        // belongs in the expected string.
        QCOMPARE(caption, QStringLiteral("&Grid cell (50 px) = 1 inch"));
        QVERIFY(loadPrintOptions().gridCellScale);
        QCOMPARE(loadPrintOptions().mode, PrintMode::Scale);
    }

    // The preview outlines the pages the layout prints and counts them; Natural size is one page.
    void previewOutlinesThePages_data()
    {
        QTest::addColumn<bool>("posterLayout");
        QTest::newRow("natural size") << false;
        QTest::newRow("poster") << true;
    }
    void previewOutlinesThePages()
    {
        QFETCH(bool, posterLayout);
        if (posterLayout)
            savePrintOptions(poster(100));
        ScopedScriptedPlatform scripted;
        MainWindow window;
        window.document().replaceTown(cellTown({2000, 1500}, 50));
        std::vector<QRectF> pages;
        QString caption;
        QImage shown, plain;
        scripted->modalAnswers.push_back([&](QDialog& dialog) {
            auto* image = dialog.findChild<PreviewImage*>(QStringLiteral("PreviewImage"));
            pages = image->pages();
            caption = image->pagesCaption();
            plain = image->picture();
            // grab() paints the widget with its outlines, while picture() returns the reduced town
            // alone; the difference between the two is what the last check looks for.
            shown = image->grab().toImage().convertToFormat(QImage::Format_RGB32);
            return int(QDialog::Rejected);
        });
        window.menus().mPrintPreview->trigger();

        QPrinter printer(QPrinter::HighResolution);
        PrintOptions options = posterLayout ? poster(100) : PrintOptions();
        // Planned with the dots an inch of the real screen, because a picture at natural size
        // takes its scale from there, and a fixed 96 would disagree on other screens.
        const PagePlan plan = planPages({2000, 1500}, sheetOf(printer.pageLayout(), printer.resolution()), options,
                                        QGuiApplication::primaryScreen()->logicalDotsPerInchX(), 0);
        QCOMPARE(int(pages.size()), plan.count());
        QCOMPARE(caption, plan.count() == 1 ? QStringLiteral("1 page") : QStringLiteral("%1 pages").arg(plan.count()));
        // 333 x 250 picture pixels for 2000 x 1500 town pixels.
        const QRect first = plan.page(0).town;
        // The tolerance is far below a pixel, so the outlines must keep their fractions and not be
        // rounded to the picture's grid.
        QVERIFY(std::abs(pages[0].width() - first.width() * 333.0 / 2000) < 1e-6);
        // The outline is drawn over the picture, the picture itself is the town's.
        QCOMPARE(shown.size(), plain.size());
        // The right edge of the first page generally falls between two pixel columns, so a change
        // in either of them is enough. Going 40 pixels down keeps the probe off the outline's top
        // edge.
        const QPoint edge = pages[0].toAlignedRect().topRight() + QPoint(0, 40);
        QVERIFY(shown.pixel(edge) != plain.pixel(edge) || shown.pixel(edge - QPoint(1, 0)) != plain.pixel(edge - QPoint(1, 0)));
    }

    // A poster of a 3000 x 2000 town with a 50-pixel grid, a cell an inch, on A4 with 10 mm
    // overlap: 40 pages, each showing its part of the town at 50 pixels an inch.
    void posterPdfTilesTheTownAtTheGridScale()
    {
        if (!havePoppler())
            QSKIP("pdftoppm (poppler-utils) is not installed");
        GridLook grid;
        grid.geometry.cell = 50;
        saveGridLook(grid);
        saveGridShown(true);
        PrintOptions options = poster(100, 10);
        // The grid scale takes the place of the 100 pixels an inch given above: one 50-pixel cell
        // fills an inch, which the page counts below depend on.
        options.gridCellScale = true;
        // The PDF then uses the A4 size set on the next line instead of the printer's own page.
        options.pdfPrinterPage = false;
        options.pdfPageSize = QPageSize::A4;
        savePrintOptions(options);

        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("town.pdf"));
        ScopedScriptedPlatform scripted;
        MainWindow window;
        const QImage town = cellTown({3000, 2000}, 50);
        window.document().replaceTown(town);
        // The name is given without an extension; the folder check below expects the export to
        // have added .pdf.
        scripted->chooseFile(dir.filePath(QStringLiteral("town")));
        window.menus().mExportPdf->trigger();

        QCOMPARE(scripted->dialogCalls, QStringList{QStringLiteral("save")});
        QCOMPARE(scripted->dialogsShown[0].Filter, QStringLiteral("PDF files (*.pdf)|*.pdf"));
        QCOMPARE(scripted->dialogsShown[0].DialogTitle, QStringLiteral("Export PDF"));
        QVERIFY(scripted->messages.empty());
        QCOMPARE(filesIn(dir.path()), QStringList{QStringLiteral("town.pdf")});

        // 190 x 277 mm printable, less the 6 mm band: 350 x 521 pixels a page, 20 shared.
        const QPageLayout a4(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                             QPageLayout::Millimeter);
        const PagePlan plan = planPages(town.size(), sheetOf(a4, kPdfDpi), options, 96, 50);
        // Each further sheet adds 521 - 20 = 501 new rows and 350 - 20 = 330 new columns. Three
        // rows reach 521 + 2 * 501 = 1523 of 2000, so a fourth is needed; nine columns reach 350 +
        // 8 * 330 = 2990 of 3000, so a tenth is needed for the last 10 pixels.
        QCOMPARE(plan.rows(), 4);
        QCOMPARE(plan.columns(), 10);
        // One progress run, with a step for each page.
        QCOMPARE(scripted->progressSteps, std::vector<int>{40});

        // At 50 dots an inch every town pixel is one dot; the paper starts 10 mm (19.7 dots) in.
        QTemporaryDir pages;
        const std::vector<QImage> rendered = renderPdf(pdf, 50, pages.path());
        QCOMPARE(int(rendered.size()), 40);
        const double margin = 10 / 25.4 * 50;
        for (int i = 0; i < plan.count(); ++i) {
            const PrintPage page = plan.page(i);
            const QImage& sheet = rendered[size_t(i)];
            // A4 is 210 x 297 mm, which is 413.4 x 584.6 dots at 50 an inch; the renderer may
            // round either way.
            QVERIFY(std::abs(sheet.width() - 413) <= 1 && std::abs(sheet.height() - 585) <= 1);
            // The target rectangle is in the dots of the export. Dividing by 24 brings it to the
            // 50 an inch rendered here, so the divisor has to change along with kPdfDpi or the
            // rendering resolution.
            const QPointF origin = QPointF(margin, margin) + page.target.topLeft() / 24;
            // Visits the centres of the cells, 25 pixels away from the black lines, so a dot of
            // rounding cannot hit a line. Rounding down to a cell start can land before the page:
            // a page starting at 330 would first try 325, which the contains() test drops.
            for (int y = page.town.top() / 50 * 50 + 25; y < page.town.bottom(); y += 50) {
                for (int x = page.town.left() / 50 * 50 + 25; x < page.town.right(); x += 50) {
                    if (!page.town.contains(x, y))
                        continue;
                    const QPoint dot = (origin + QPointF(x - page.town.left() + 0.5, y - page.town.top() + 0.5)).toPoint();
                    QVERIFY2(near(sheet.pixel(dot), town.pixel(x, y)),
                             qPrintable(QStringLiteral("page %1: dot %2,%3 for town %4,%5")
                                            .arg(i + 1).arg(dot.x()).arg(dot.y()).arg(x).arg(y)));
                }
            }
        }

        // Finer, the second sheet shows its cut marks and label outside the town.
        QTemporaryDir fine;
        // The second page of the PDF is page 1 of the plan, which counts from 0.
        const std::vector<QImage> second = renderPdf(pdf, 150, fine.path(), 2, 2);
        QCOMPARE(int(second.size()), 1);
        const PrintPage page = plan.page(1);
        const double dots = 150.0 / kPdfDpi;
        const QPointF paper = QPointF(10 / 25.4 * 150, 10 / 25.4 * 150);
        // A mark is a line a dot or two wide about its centre.
        for (const QLineF& mark : page.cutMarks) {
            // Marks are placed in export dots from the printable corner, so they are scaled to 150
            // an inch before the margin is added.
            const QPoint at = (paper + mark.center() * dots).toPoint();
            int darkest = 255;
            // The darkest of nine dots is taken, since rounding may put the computed centre one
            // dot beside a thin line.
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    darkest = std::min(darkest, qGray(second[0].pixel(at + QPoint(dx, dy))));
            QVERIFY2(darkest < 128, qPrintable(QStringLiteral("no mark at %1,%2").arg(at.x()).arg(at.y())));
        }
        const QRect label = QRectF(paper + page.label.topLeft() * dots, page.label.size() * dots).toAlignedRect();
        int ink = 0;
        for (int y = label.top(); y <= label.bottom(); ++y)
            for (int x = label.left(); x <= label.right(); ++x)
                ink += qGray(second[0].pixel(x, y)) < 128;
        // Counts dark dots instead of comparing letters, so the check holds whatever font draws
        // the label.
        QVERIFY(ink > 20);
    }

    // A cancel leaves the folder as it was: no new file, no half-written one, an old file whole.
    void cancelledExportLeavesNothing_data()
    {
        QTest::addColumn<bool>("existing");
        QTest::newRow("new file") << false;
        QTest::newRow("file of that name") << true;
    }
    void cancelledExportLeavesNothing()
    {
        QFETCH(bool, existing);
        savePrintOptions(poster(100));
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("town.pdf"));
        if (existing) {
            QFile old(pdf);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("old");
        }
        ScopedScriptedPlatform scripted;
        // The scripted user cancels at the second progress report, when work on the export has
        // already begun.
        scripted->cancelProgressAt = 2;
        MainWindow window;
        window.document().replaceTown(cellTown({2000, 1500}, 50));
        scripted->chooseFile(pdf);
        window.menus().mExportPdf->trigger();

        // No third report may follow: the export has to stop at the page where it was cancelled.
        QCOMPARE(scripted->progressReports, (std::vector<int>{1, 2}));
        // More than two pages were planned, so the cancel falls in the middle and not on a
        // finished export.
        QVERIFY(scripted->progressSteps.front() > 2);
        QVERIFY(scripted->messages.empty());
        QCOMPARE(filesIn(dir.path()), existing ? QStringList{QStringLiteral("town.pdf")} : QStringList{});
        if (existing) {
            QFile old(pdf);
            QVERIFY(old.open(QIODevice::ReadOnly));
            // An export that wrote straight into the chosen file would have destroyed this text
            // before the cancel came.
            QCOMPARE(old.readAll(), QByteArray("old"));
        }
    }

    void failedExportIsReported()
    {
        QTemporaryDir dir;
        // The folder named missing is never created, so the file cannot be opened for writing.
        const QString pdf = dir.filePath(QStringLiteral("missing/town.pdf"));
        ScopedScriptedPlatform scripted;
        MainWindow window;
        scripted->chooseFile(pdf);
        window.menus().mExportPdf->trigger();
        QCOMPARE(scripted->messages.size(), size_t(1));
        QCOMPARE(scripted->messages[0].kind, QStringLiteral("warning"));
        QCOMPARE(scripted->messages[0].title, QStringLiteral("File Warning"));
        // The text has to name the file, and the details must give some reason; the wording of the
        // reason is left open.
        QVERIFY(scripted->messages[0].text.contains(pdf));
        QVERIFY(!scripted->messages[0].details.isEmpty());
        QVERIFY(filesIn(dir.path()).isEmpty());
    }

    // A poster printed on a real (PDF) printer: a page of the document per sheet.
    void printedPosterHasASheetPerPage()
    {
        if (!havePoppler())
            QSKIP("pdftoppm (poppler-utils) is not installed");
        savePrintOptions(poster(50, 0));
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("printed.pdf"));
        ScopedScriptedPlatform scripted;
        // Sends the sheets to the actual QPrinter, so there is a PDF to render afterwards.
        scripted->realDocuments = true;
        MainWindow window;
        const QImage town = cellTown({400, 600}, 50);
        window.document().replaceTown(town);
        int expected = 0;
        QRectF printable;
        scripted->printerAnswer = [&](CommonDialog& dialog, QPrinter& printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A5), QPageLayout::Portrait,
                                              QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter));
            // Planned only after the A5 layout is set, since the size of a sheet comes from the
            // printer's current page.
            expected = planPages(town.size(), sheetOf(printer.pageLayout(), printer.resolution()), poster(50, 0), 96, 0)
                           .count();
            dialog.Copies = 1;
            return true;
        };
        window.menus().mPrint->trigger();
        // A5 less 10 mm margins and the band: 4.57 x 7.0 inches, 228 x 350 pixels a page.
        QCOMPARE(expected, 4);
        QTemporaryDir pages;
        const std::vector<QImage> rendered = renderPdf(pdf, 50, pages.path());
        QCOMPARE(int(rendered.size()), expected);
        // The last sheet starts with the town's pixel (228, 350): a cell centre lies at (275, 375).
        const QPointF corner = QPointF(10, 10) / 25.4 * 50 + QPointF(6, 6) / 25.4 * 50;
        const QPoint at = (corner + QPointF(275 - 228 + 0.5, 375 - 350 + 0.5)).toPoint();
        QVERIFY(near(rendered.back().pixel(at), town.pixel(275, 375)));
    }
};

QTEST_MAIN(TestPrintLayouts)
#include "test_print_layouts.moc"
