/*
 * Checks the print and page setup commands from the menu to the printed result. A test sets
 * printerAnswer to play the user in the printer dialog, triggers the command and then examines
 * either the documents the scripted platform recorded or, with realDocuments set, a PDF rendered
 * back into pixels. The recorded tests cover copies, cancelling, a failing copy and the printer
 * shared by both commands; the rendered one covers size, position and clipping on paper. The
 * answer has to be in place before the trigger, because the dialog is answered while the command
 * runs.
 */
#include "app/main_window.h"
#include "canvas/town_canvas.h"
#include "support/scripted_platform.h"

#include <QAction>
#include <QGuiApplication>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace burgolan;
using namespace burgolan::test;

namespace {

// A town of four coloured quarters: red, blue / green, black.
QImage quarteredTown(QSize size)
{
    QImage town(size, QImage::Format_RGB32);
    QPainter painter(&town);
    // The right and lower quarters take whatever the halves leave over, so an odd size is still
    // covered: a width of 5 splits into 2 and 3. This matters because a new QImage starts with
    // undefined pixels.
    const int w = size.width() / 2, h = size.height() / 2;
    painter.fillRect(0, 0, w, h, Qt::red);
    painter.fillRect(w, 0, size.width() - w, h, Qt::blue);
    painter.fillRect(0, h, w, size.height() - h, Qt::green);
    painter.fillRect(w, h, size.width() - w, size.height() - h, Qt::black);
    return town;
}

void giveTown(MainWindow& window, const QImage& town)
{
    window.document().replaceTown(town);
}

bool near(QRgb a, QRgb b)
{
    // Allows for the small colour shifts of rendering while keeping the four quarter colours and
    // paper white clearly apart.
    return std::abs(qRed(a) - qRed(b)) < 12 && std::abs(qGreen(a) - qGreen(b)) < 12
        && std::abs(qBlue(a) - qBlue(b)) < 12;
}

// The smallest rectangle holding every pixel that is not paper white.
QRect inkBounds(const QImage& page)
{
    // Starts null, and uniting a null rectangle with another gives the other, so the first inked
    // pixel sets the bounds. A blank page returns the null rectangle.
    QRect bounds;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (!near(page.pixel(x, y), qRgb(255, 255, 255)))
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

} // namespace

class TestPrinting : public QObject {
    Q_OBJECT
private slots:
    void everyCopyIsADocumentOfTheWholeTown()
    {
        ScopedScriptedPlatform scripted;
        MainWindow window;
        giveTown(window, quarteredTown({120, 80}));
        scripted->printerAnswer = [](CommonDialog& dialog, QPrinter&) {
            dialog.Copies = 3;
            return true;
        };
        window.menus().mPrint->trigger();

        QCOMPARE(scripted->dialogsShown.size(), size_t(1));
        // The flags are compared as one number, so a change to any option the print command passes
        // shows here.
        QCOMPARE(scripted->dialogsShown[0].Flags, 0x100004);
        QVERIFY(scripted->dialogsShown[0].CancelError);
        const QImage& town = window.PictureTown()->image();
        QCOMPARE(scripted->documents.size(), size_t(3));
        for (const RecordedDocument& document : scripted->documents) {
            QVERIFY(document.ended);
            QVERIFY(!document.aborted);
            QCOMPARE(document.pictures.size(), size_t(1));
            QCOMPARE(document.pictures[0].at, QPoint(0, 0));
            // The persistent image itself: whole, unscaled.
            QCOMPARE(document.pictures[0].picture.size(), QSize(120, 80));
            // Compares the pixels too, as a picture of the right size could still have the wrong
            // content.
            QCOMPARE(document.pictures[0].picture, town);
        }
        QVERIFY(scripted->messages.empty());
    }

    void cancelPrintsNothing()
    {
        ScopedScriptedPlatform scripted;
        MainWindow window;
        scripted->printerAnswer = [](CommonDialog& dialog, QPrinter&) {
            // A copy count is set although the dialog is cancelled, to show that the count alone
            // starts nothing.
            dialog.Copies = 2;
            return false;
        };
        window.menus().mPrint->trigger();
        QCOMPARE(scripted->dialogCalls, QStringList{QStringLiteral("printer")});
        QVERIFY(scripted->documents.empty());
        QVERIFY(scripted->messages.empty());
    }

    void aFailedCopyIsDroppedAndEndsTheCommandQuietly()
    {
        ScopedScriptedPlatform scripted;
        MainWindow window;
        // Documents are numbered from 0, so the second of the three copies fails.
        scripted->failingDocument = 1;
        scripted->printerAnswer = [](CommonDialog& dialog, QPrinter&) {
            dialog.Copies = 3;
            return true;
        };
        window.menus().mPrint->trigger();
        // The third copy is never begun: the first stays printed, the second is aborted, and the
        // command ends there without a message.
        QCOMPARE(scripted->documents.size(), size_t(2));
        QVERIFY(scripted->documents[0].ended);
        QVERIFY(!scripted->documents[1].ended);
        QVERIFY(scripted->documents[1].aborted);
        QVERIFY(scripted->messages.empty());
    }

    void pageSetupChoicesReachPrint()
    {
        ScopedScriptedPlatform scripted;
        MainWindow window;
        QPrinter* setUp = nullptr;
        scripted->printerAnswer = [&setUp](CommonDialog& dialog, QPrinter& printer) {
            setUp = &printer;
            // Only the page setup dialog carries exactly these flags; for a different one the
            // answer declines and leaves the orientation alone, so the later checks fail.
            if (dialog.Flags != 64)
                return false;
            printer.setPageOrientation(QPageLayout::Landscape);
            return true;
        };
        window.menus().mPageSetup->trigger();
        QVERIFY(setUp);
        QCOMPARE(scripted->dialogsShown.back().Flags, 64);
        QVERIFY(scripted->documents.empty());

        // Begins as Portrait, so Landscape can only come from the printer that the print command
        // passes in.
        QPageLayout::Orientation printedWith = QPageLayout::Portrait;
        QPrinter* printedOn = nullptr;
        scripted->printerAnswer = [&](CommonDialog&, QPrinter& printer) {
            printedOn = &printer;
            printedWith = printer.pageLayout().orientation();
            return true;
        };
        window.menus().mPrint->trigger();
        // Page setup and print have to work on the same QPrinter object; with a new one for each
        // command the chosen orientation would be lost.
        QCOMPARE(printedOn, setUp);
        QCOMPARE(printedWith, QPageLayout::Landscape);
        // The answer leaves Copies alone, and the count the dialog starts with gives a single
        // document.
        QCOMPARE(scripted->documents.size(), size_t(1));
    }

    // A real print into a PDF file, read back at 96 dpi: the town sits at the top-left corner
    // of the printable area, one town pixel per 1/96 inch on a 96 dpi screen, cut at the edges.
    void pdfHoldsTheTownAtItsNaturalSize_data()
    {
        QTest::addColumn<QSize>("town");
        QTest::addColumn<bool>("landscape");
        QTest::newRow("small, portrait") << QSize(96, 48) << false;
        // The second row has to be cut at the right edge of the printable area and the third at
        // its lower edge.
        QTest::newRow("wider than the page") << QSize(1500, 40) << false;
        QTest::newRow("taller than a landscape page") << QSize(60, 1500) << true;
    }
    void pdfHoldsTheTownAtItsNaturalSize()
    {
        QFETCH(QSize, town);
        QFETCH(bool, landscape);
        const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
        if (pdftoppm.isEmpty())
            QSKIP("pdftoppm (poppler-utils) is not installed");
        QTemporaryDir dir;
        ScopedScriptedPlatform scripted;
        scripted->realDocuments = true;
        MainWindow window;
        giveTown(window, quarteredTown(town));
        const QString pdf = dir.filePath(QStringLiteral("town.pdf"));
        QRect printable; // the printable area in 96 dpi pixels
        scripted->printerAnswer = [&](CommonDialog& dialog, QPrinter& printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            printer.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
            // All four margins differ, so a layout that mixes up its sides moves the ink and is
            // noticed.
            printer.setPageMargins(QMarginsF(15, 20, 12, 25), QPageLayout::Millimeter);
            // Read after the orientation and the margins are set, since both change the rectangle.
            // It uses the 96 dots an inch at which the page is rendered below, so no conversion is
            // needed.
            printable = printer.pageLayout().paintRectPixels(96);
            dialog.Copies = 1;
            return true;
        };
        window.menus().mPrint->trigger();
        QVERIFY(QFileInfo::exists(pdf));

        QProcess render;
        // With -singlefile the output is page.png, without a page number in the name.
        render.start(pdftoppm, {QStringLiteral("-r"), QStringLiteral("96"), QStringLiteral("-png"),
                                QStringLiteral("-singlefile"), pdf, dir.filePath(QStringLiteral("page"))});
        QVERIFY(render.waitForFinished(60000));
        QCOMPARE(render.exitCode(), 0);
        const QImage page(dir.filePath(QStringLiteral("page.png")));
        QVERIFY(!page.isNull());
        QCOMPARE(page.width() > page.height(), landscape);

        // Page dots for one town pixel: 1 on a 96 dpi screen, but 0.8 on a 120 dpi one, where a
        // town 96 pixels wide prints 77 dots wide.
        const double scale = 96.0 / QGuiApplication::primaryScreen()->logicalDotsPerInchX();
        const QSize natural(qRound(town.width() * scale), qRound(town.height() * scale));
        // The intersection models the clipping: what reaches past the printable area is lost, not
        // shrunk or moved to another page.
        const QRect expected = QRect(printable.topLeft(), natural).intersected(printable);
        const QRect ink = inkBounds(page);
        QVERIFY2(std::abs(ink.left() - expected.left()) <= 1 && std::abs(ink.top() - expected.top()) <= 1
                     && std::abs(ink.right() - expected.right()) <= 1
                     && std::abs(ink.bottom() - expected.bottom()) <= 1,
                 qPrintable(QStringLiteral("ink at %1,%2 %3x%4, expected %5,%6 %7x%8")
                                .arg(ink.x()).arg(ink.y()).arg(ink.width()).arg(ink.height())
                                .arg(expected.x()).arg(expected.y()).arg(expected.width())
                                .arg(expected.height())));
        // The town's colours in their places, wherever the page shows them.
        const QImage& image = window.PictureTown()->image();
        // The fractions are of the visible part. In a clipped town all four points may lie in
        // fewer than four quarters, so the expected colour is looked up in the town and not fixed
        // per point.
        for (const QPointF fraction : {QPointF(0.25, 0.25), QPointF(0.75, 0.25), QPointF(0.25, 0.75),
                                       QPointF(0.75, 0.75)}) {
            const QPoint onPage = expected.topLeft()
                + QPoint(int(expected.width() * fraction.x()), int(expected.height() * fraction.y()));
            // Undoes the placement: off with the printable corner, then back from page dots to
            // town pixels.
            const QPointF inTown = QPointF(onPage - printable.topLeft()) / scale;
            QVERIFY(near(page.pixel(onPage), image.pixel(inTown.toPoint())));
        }
    }
};

// Q_OBJECT stands in a source file here, so the moc output has to be included after the class or
// its meta-object code would be missing when linking.
QTEST_MAIN(TestPrinting)
#include "test_printing.moc"
