// The editor in a real X window (a private Xvfb display) driven by a real pointer through
// xdotool: the preview follows it, a click stamps, a drag scatters a row.
#include "app/main_window.h"
#include "palette/building_palette.h"
#include "tools/building_tool.h"
#include "canvas/town_canvas.h"
#include "palette/load_building_list.h"
#include "support/list_fixture.h"
#include "support/scripted_platform.h"

#include <QApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

using namespace burgolan;
using namespace burgolan::test;

namespace {

bool haveRealDisplay = false;

void xdotool(const QStringList& arguments)
{
    QProcess::execute(QStringLiteral("xdotool"), arguments);
    QTest::qWait(60); // let the X events reach the window
}

void movePointer(QPoint global)
{
    xdotool({QStringLiteral("mousemove"), QString::number(global.x()), QString::number(global.y())});
}

} // namespace

class TestRealWindow : public QObject {
    Q_OBJECT
    ListFixture fixture_;

private slots:
    void pointerPreviewsStampsAndScatters()
    {
        if (!haveRealDisplay)
            QSKIP("No private X display: Xvfb or xdotool is not installed, or Xvfb did not start");
        ScopedScriptedPlatform scripted;
        QStringList lines;
        const QColor colours[] = {Qt::red, Qt::green, Qt::blue, Qt::yellow};
        for (int i = 0; i < 4; ++i) {
            fixture_.writeBitmap(QStringLiteral("b%1.bmp").arg(i), {20, 10}, colours[i]);
            lines << listLine(QStringLiteral("B%1").arg(i), QStringLiteral("b%1.bmp").arg(i));
        }
        fixture_.writeList(QStringLiteral("list.txt"), lines);
        MainWindow window;
        window.palette().list_folder = fixture_.folder();
        window.palette().list_file = fixture_.path(QStringLiteral("list.txt"));
        load_building_list(window.palette());
        window.move(0, 0);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        TownCanvas* canvas = window.PictureTown();
        const CanvasOverlay& overlay = canvas->overlay();
        const QImage& town = canvas->image();
        auto at = [canvas](int x, int y) { return canvas->mapToGlobal(QPoint(x, y)); };

        movePointer(at(100, 80));
        movePointer(at(102, 80));
        QTRY_COMPARE(overlay.items().size(), size_t(1));
        QCOMPARE(overlay.items().front().topLeft, QPoint(102, 80));
        QCOMPARE(town.pixel(110, 85), qRgb(255, 255, 255)); // preview only

        xdotool({QStringLiteral("click"), QStringLiteral("1")});
        QTRY_VERIFY(window.document().isChanged());
        QCOMPARE(canvas->image().pixel(110, 85), QColor(Qt::red).rgb());

        movePointer(at(40, 200));
        xdotool({QStringLiteral("mousedown"), QStringLiteral("1")});
        for (int x = 45; x <= 300; x += 5)
            movePointer(at(x, 200));
        xdotool({QStringLiteral("mouseup"), QStringLiteral("1")});
        QTRY_VERIFY(window.buildingTool().buildings_drawn >= 5);
        QVERIFY(window.windowTitle().startsWith(QStringLiteral("Vessmor Software's Burgolan v1.0 - Approx.  ")));
        QVERIFY(window.windowTitle().endsWith(QStringLiteral(" buildings drawn")));
        int coloured = 0;
        for (int x = 40; x < 320; ++x)
            coloured += canvas->image().pixel(x, 205) != qRgb(255, 255, 255);
        QVERIFY2(coloured > 200, qPrintable(QStringLiteral("%1 coloured pixels in the row").arg(coloured)));
    }
};

namespace {

// Starts a private Xvfb on a display it picks itself: with -displayfd the server takes the first
// free display number and writes it to the given descriptor (here its standard output) once it
// accepts connections. Empty when Xvfb or xdotool is missing or the server does not come up.
QString startPrivateDisplay(QProcess& xvfb)
{
    if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty()
        || QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        return {};
    xvfb.setProcessChannelMode(QProcess::SeparateChannels);
    xvfb.setStandardErrorFile(QProcess::nullDevice());
    xvfb.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                                        QStringLiteral("0"), QStringLiteral("1024x768x24"), QStringLiteral("-nolisten"),
                                        QStringLiteral("tcp")});
    if (!xvfb.waitForStarted(5000))
        return {};
    QByteArray written;
    while (!written.contains('\n') && xvfb.state() == QProcess::Running && xvfb.waitForReadyRead(10000))
        written += xvfb.readAllStandardOutput();
    bool isNumber = false;
    const int number = written.trimmed().toInt(&isNumber);
    if (!written.contains('\n') || !isNumber || number < 0)
        return {};
    return QStringLiteral(":%1").arg(number);
}

} // namespace

int main(int argc, char* argv[])
{
    // A display of our own so nothing else on the machine sees or disturbs the pointer.
    QProcess xvfb;
    const QString display = startPrivateDisplay(xvfb);
    haveRealDisplay = !display.isEmpty();
    if (haveRealDisplay) {
        qputenv("DISPLAY", display.toLatin1());
        qputenv("QT_QPA_PLATFORM", "xcb");
    }
    int result = 0;
    {
        QApplication app(argc, argv);
        TestRealWindow test;
        result = QTest::qExec(&test, argc, argv);
    }
    xvfb.terminate();
    xvfb.waitForFinished(3000);
    return result;
}

#include "test_real_window.moc"
