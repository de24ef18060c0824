// Open Town, Save Town and Save Town As driven through the menu with real files: what a save
// stores comes back on open, a bad file or a failed write changes nothing, and the dialogs
// start where the last town file was.
#include "app/main_window.h"
#include "canvas/town_canvas.h"
#include "town/files/town_reader.h"
#include "core/files/bmp/bmp_writer.h"
#include "core/files/bmp/town_image.h"
#include "core/files/town_format.h"
#include "files/png_size_setting.h"
#include "files/town_commands.h"
#include "support/core/file_size_limit.h"
#include "support/core/picture_files.h"
#include "support/core/png_bytes.h"
#include "support/core/process_memory.h"
#include "support/core/town_fill.h"
#include "support/open_wait.h"
#include "support/scripted_platform.h"
#include "support/town_state.h"

#include <QAction>
#include <QBuffer>
#include <QDialog>
#include <QDir>
#include <QImageReader>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include <map>

#include <unistd.h>

using namespace burgolan;
using namespace burgolan::test;
using namespace burgolan::testing;

namespace {

// Opaque ink: the alpha byte is 0xff because QImage::pixel reports 0xff for a Format_RGB32 pixel,
// so the value can be compared directly with pixels read back from a town.
constexpr QRgb kInk = 0xff203040;
// The fixed text of a failed open. The cause that differs from file to file is checked separately,
// in the message's details.
const QString kFileWarning = QStringLiteral("There is a problem with your file. Not loaded.");

// Puts a town on the canvas as an open or a new town would, fitted into the view.
void giveTown(MainWindow& window, QImage town)
{
    // Moved on, not copied, so a caller that also moves its image in keeps no reference to the
    // pixels. openReleasesThePreviousTown measures memory and needs that.
    window.document().replaceTown(std::move(town));
}

// Paints one pixel of kInk through the document, which also marks the town as changed, so a
// following Open Town asks its question. Tests that compare pictures pass their own point and set
// the same pixel in the expected image. The point must lie inside the town, which is why the one
// pixel town is given (0, 0).
void drawOn(MainWindow& window, QPoint at = QPoint(5, 5))
{
    test::fillArea(window.document(), QRect(at, QSize(1, 1)), QColor(kInk), QStringLiteral("Stamp"));
}

// Small enough that an 800 x 600 or a 640 x 480 town needs both scroll bars.
bool showSmall(MainWindow& window)
{
    window.resize(520, 420);
    window.show();
    // Waits until the window is really on screen, so that the view has its final size before a
    // test sets scroll values. Callers check the result, since a window that is not exposed would
    // make the later numbers meaningless.
    return QTest::qWaitForWindowExposed(&window);
}

// Encodes a picture as a bitmap in memory, without a file, so the bad file rows can cut it short
// or overwrite header fields at known offsets.
QByteArray bmpBytes(const QImage& picture)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    writeTownImage(buffer, picture, nullptr);
    return buffer.data();
}

// Overwrites four bytes in place, lowest byte first, as bitmap headers store numbers. There is no
// range check: at + 4 must not pass the end of the array. The non-const data() detaches first, so
// changing one copy of the good file leaves the others as they were.
void put32(QByteArray& bytes, int at, quint32 value)
{
    qToLittleEndian(value, bytes.data() + at);
}

// A file dialog answer that returns `name` as the user typed it, extension or not.
std::function<bool(CommonDialog&)> typeName(const QString& name)
{
    // The name is captured by value because the answer runs later, when the menu command shows its
    // dialog, and the caller's string may be a temporary. Returning true stands for OK, even with
    // an empty name.
    return [name](CommonDialog& dialog) {
        dialog.FileName = name;
        return true;
    };
}

// The reason line of the one Save Warning a failed save to target shows (a line naming the path,
// the reason, a line saying the old file is kept); empty when the messages are not that.
QString saveWarningReason(const std::vector<Message>& messages, const QString& target)
{
    if (messages.size() != 1 || messages[0].kind != QStringLiteral("warning")
        || messages[0].title != QStringLiteral("Save Warning"))
        return {};
    // The text must split at CR LF into exactly three lines. A message with another shape gives an
    // empty string, which then fails the caller's check of the reason.
    const QStringList lines = messages[0].text.split(QStringLiteral("\r\n"));
    // Qt paths use forward slashes while the message shows the platform's own separators, so the
    // target is converted before it is looked for.
    if (lines.size() != 3 || !lines[0].contains(QDir::toNativeSeparators(target)))
        return {};
    return lines[1];
}

// Joins the messages as "kind: text" lines, used as the failure text of a check so that the log
// shows what the user would have been told.
QString allText(const std::vector<Message>& messages)
{
    QStringList texts;
    for (const Message& message : messages)
        texts << message.kind + QStringLiteral(": ") + message.text;
    return texts.join(QLatin1Char('\n'));
}

// Everything a refused open or a failed save must leave as it was.
struct TownSnapshot {
    // Kept only to compare addresses, never to read through. If the canvas were given a new image
    // with equal colours, the picture comparison would pass, but this pointer would differ.
    const uchar* pixels = nullptr;
    QImage picture;
    QSize canvas;
    QPoint canvasAt;
    // The document's own size, recorded beside the canvas widget's because the two are held
    // separately and could drift apart.
    QSize townSize;
    int hValue = 0, vValue = 0, hMax = 0, vMax = 0;
    bool hShown = false, vShown = false;
    QString file, folder;
    bool changed = false;
    bool saveEnabled = false;

    // Take the snapshot after the test has finished its set-up (drawing, scroll values, file
    // names) and before the command under test, or the set-up itself shows up as a difference.
    static TownSnapshot of(MainWindow& window)
    {
        const QImage& image = window.PictureTown()->image();
        TownSnapshot s;
        // constBits() does not detach. The non-const bits() could copy a shared image and so move
        // the very pixels whose address is recorded.
        s.pixels = image.constBits();
        s.picture = image.copy(); // a deep copy, so the canvas's own image is not shared
        s.canvas = window.PictureTown()->size();
        s.canvasAt = window.PictureTown()->pos();
        s.townSize = window.document().size();
        s.hValue = window.TownHScroll()->value();
        s.vValue = window.TownVScroll()->value();
        s.hMax = window.TownHScroll()->maximum();
        s.vMax = window.TownVScroll()->maximum();
        // isHidden() tells whether the bar itself was hidden. isVisible() would be false for both
        // bars in the tests that never show the window, and a change would go unseen.
        s.hShown = !window.TownHScroll()->isHidden();
        s.vShown = !window.TownVScroll()->isHidden();
        s.file = window.townFiles().town_file;
        s.folder = window.townFiles().town_folder;
        s.changed = window.document().isChanged();
        s.saveEnabled = window.menus().mSave->isEnabled();
        return s;
    }

    // What differs from `now`, empty when nothing does.
    QString differencesTo(const TownSnapshot& now) const
    {
        // Collects a label for each mismatch rather than stopping at the first, so one failing run
        // names everything that moved. Callers expect an empty string.
        QStringList d;
        if (now.pixels != pixels) d << "pixel memory";
        if (now.picture != picture) d << "pixels";
        if (now.canvas != canvas) d << "canvas size";
        if (now.canvasAt != canvasAt) d << "canvas place";
        if (now.townSize != townSize) d << "town_width/height";
        if (now.hValue != hValue || now.vValue != vValue) d << "scroll values";
        // Range and visibility share one label because both come from fitting the town into the
        // view. The current values are reported apart, since they can change alone.
        if (now.hMax != hMax || now.vMax != vMax || now.hShown != hShown || now.vShown != vShown)
            d << "scroll bars";
        if (now.file != file) d << "town_file";
        if (now.folder != folder) d << "town_folder";
        if (now.changed != changed) d << "town_changed";
        if (now.saveEnabled != saveEnabled) d << "mSave";
        return d.join(", ");
    }
};

} // namespace

// Each slot with a _data partner runs once per row of it. The tests share one pattern: the
// scripted platform is created before the window and so outlives it, answers are queued before the
// menu action that uses them, waitForOpen follows an Open Town, and then the recorded messages,
// the window's state and the files are checked. Most refusals are checked by comparing two
// TownSnapshots. Real files go into a temporary folder of the test's own.
class TestTownCommands : public QObject {
    Q_OBJECT
private slots:
    // The sizes cover a town larger than the view in both directions and towns smaller than it.
    // The second column sets the changed flag and so decides whether a question is expected.
    void openGivesBackWhatSaveAsWrote_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("changed");
        QTest::newRow("640 x 480 into 800 x 600, changes: asks first") << QSize(640, 480) << true;
        QTest::newRow("640 x 480, no changes: no question") << QSize(640, 480) << false;
        QTest::newRow("smaller than the view: centred") << QSize(41, 30) << false;
        QTest::newRow("one pixel") << QSize(1, 1) << true;
    }
    // One window draws and saves, a second one opens the file. What reaches the second canvas is
    // compared with a copy taken before the save, then the file names, flags, scroll bars and
    // canvas position are checked.
    void openGivesBackWhatSaveAsWrote()
    {
        QFETCH(QSize, size);
        QFETCH(bool, changed);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("town.bmp"));
        ScopedScriptedPlatform scripted;
        QImage saved;
        {
            // This window is destroyed at the end of the block, so the picture reaches the next
            // window through the file and not through a shared canvas.
            MainWindow author;
            giveTown(author, randomPicture(size.width(), size.height(), QImage::Format_RGB32, 7));
            // The corner pixel exists in a 1 x 1 town too. Drawing also sets the changed flag,
            // which gives the check after the save something to prove.
            drawOn(author, QPoint(0, 0));
            saved = author.PictureTown()->image().copy();
            scripted->chooseFile(path);
            author.menus().mSaveAs->trigger();
            QVERIFY(!author.document().isChanged());
        }

        MainWindow window;
        QVERIFY(showSmall(window));
        drawOn(window);
        // Set after drawing, so the flag alone decides about the question: in the "no changes"
        // rows the town has been drawn on, yet it counts as unchanged.
        setTownChanged(window.document(), changed);
        // Moves the bars off 0 beforehand, otherwise the later check that opening resets them
        // would prove nothing.
        window.TownHScroll()->setValue(40);
        window.TownVScroll()->setValue(30);
        // Starts the count again, so that the size checked below covers this open alone.
        scripted->messages.clear();
        // Queued for all rows. Where the town counts as unchanged the answer is not used, and the
        // message count of 0 shows that nothing was asked.
        scripted->questionAnswers.push_back(true);
        scripted->chooseFile(path);
        window.menus().mOpen->trigger();
        QVERIFY(waitForOpen(window));

        QCOMPARE(scripted->messages.size(), size_t(changed ? 1 : 0));
        if (changed) {
            QCOMPARE(scripted->messages[0].kind, QStringLiteral("question"));
            QCOMPARE(scripted->messages[0].text,
                     QStringLiteral("Changes have been made.\r\nAre you sure you want to Load a map?"));
            QCOMPARE(scripted->messages[0].title, QStringLiteral("Load Map Warning"));
        }
        const QImage& town = window.PictureTown()->image();
        QCOMPARE(town.format(), QImage::Format_RGB32);
        QVERIFY(sameColours(town, saved));
        QCOMPARE(window.PictureTown()->size(), size);
        QCOMPARE(window.document().size(), size);
        QCOMPARE(window.townFiles().town_file, path);
        QCOMPARE(window.townFiles().town_folder, dir.path());
        QVERIFY(!window.document().isChanged());
        QVERIFY(window.menus().mSave->isEnabled());
        // No override cursor may remain, or the application would keep showing the wait pointer
        // after the open has ended.
        QCOMPARE(QApplication::overrideCursor(), nullptr);

        // Refitted as after a resize: bars reset to 0 where needed, the canvas placed.
        const QSize view = window.PictureTownHolder()->size();
        // A bar is expected only where the town is larger than the view in that direction. The
        // view is measured after the open, since the bars themselves may take room from it.
        const bool hBar = size.width() > view.width();
        const bool vBar = size.height() > view.height();
        QCOMPARE(!window.TownHScroll()->isHidden(), hBar);
        QCOMPARE(!window.TownVScroll()->isHidden(), vBar);
        QCOMPARE(window.TownHScroll()->value(), 0);
        QCOMPARE(window.TownVScroll()->value(), 0);
        if (hBar && vBar) {
            // The largest scroll value is the part of the town that does not fit, so the last
            // position shows the last column. With a view 500 wide, a 640 wide town gives 140.
            QCOMPARE(window.TownHScroll()->maximum(), size.width() - view.width());
            QCOMPARE(window.TownVScroll()->maximum(), size.height() - view.height());
            QCOMPARE(window.PictureTown()->pos(), QPoint(0, 0));
        }
        if (!hBar && !vBar) {
            // Half of the free space goes on each side: a 41 wide town in a 501 wide view starts
            // at 230.
            const QPoint centre((view.width() - size.width()) / 2, (view.height() - size.height()) / 2);
            // The horizontal and vertical deviations are added, and a total of two pixels is
            // allowed for rounding and frame differences.
            QVERIFY((window.PictureTown()->pos() - centre).manhattanLength() <= 2);
        }
    }

    // An opened picture is the town's background: drawing goes on top, and Save Town writes
    // both in the format the file's name names.
    void saveTownStoresTheOpenedPictureWithTheDrawing_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("signature");
        QTest::newRow("png") << "old map.png" << QByteArray("\x89PNG\r\n\x1a\n", 8);
        QTest::newRow("bitmap") << "old map.bmp" << QByteArray("BM");
        QTest::newRow("PNG bytes named .bmp: written as the name says") << "png inside.bmp" << QByteArray("BM");
    }
    void saveTownStoresTheOpenedPictureWithTheDrawing()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, signature);
        QTemporaryDir dir;
        const QString path = dir.filePath(name);
        const QImage background = randomPicture(60, 40, QImage::Format_RGB32, 8);
        // The explicit format overrides the extension. Only "old map.bmp" gets bitmap bytes, so
        // "png inside.bmp" holds PNG data under a bitmap name, and its open works only if the
        // reader goes by content.
        QVERIFY(background.save(path, name.startsWith(QStringLiteral("old map.bmp")) ? "BMP" : "PNG"));
        ScopedScriptedPlatform scripted;
        MainWindow window;
        scripted->chooseFile(path);
        window.menus().mOpen->trigger();
        QVERIFY(waitForOpen(window));
        QCOMPARE(window.PictureTown()->size(), QSize(60, 40));
        drawOn(window, QPoint(10, 20));

        // The count before saving, because earlier steps may already have raised it. Only the
        // difference of one belongs to Save Town.
        const int bars = scripted->backgroundProgress;
        window.menus().mSave->trigger();

        QVERIFY(scripted->messages.empty());
        QCOMPARE(scripted->dialogCalls, QStringList{"open"}); // Save Town asks nothing
        QCOMPARE(scripted->backgroundProgress, bars + 1);   // beside the event loop, under a bar
        QCOMPARE(scripted->progressTexts.last(), QStringLiteral("Saving the town..."));
        QVERIFY(!window.document().isChanged());
        // Checks the first bytes on disk, not just the name. In the last row the file began as a
        // PNG and must now begin with BM.
        QVERIFY(fileBytes(path).startsWith(signature));
        QImage expected = background;
        expected.setPixel(10, 20, kInk);
        // Reads the file directly, past the window, so the result shows what was stored and not
        // what the canvas still holds.
        const TownReadResult stored = readTownFile(path);
        QVERIFY(stored.ok());
        QVERIFY(sameColours(*stored.image, expected));
    }

    // File > Smaller PNG Files starts unchecked, is remembered by the next window, and Save
    // Town As compresses PNG towns as it says: both files read back as the town, the smaller
    // one is smaller and says its harder level in the zlib header.
    void smallerPngFilesIsRememberedAndUsedBySaving()
    {
        // The choice outlives a window, so it is put back to Fast first. A value left from earlier
        // would make the "starts unchecked" check fail.
        rememberPngSize(png::PngSize::Fast);
        QTemporaryDir dir;
        const QString paths[2] = {dir.filePath(QStringLiteral("fast.png")), dir.filePath(QStringLiteral("smaller.png"))};
        const QImage town = texturedTownPicture(400, 300, 14);
        ScopedScriptedPlatform scripted;
        {
            MainWindow author;
            QVERIFY(!author.menus().mSmallerPng->isChecked());
            giveTown(author, town);
            scripted->chooseFile(paths[0]);
            author.menus().mSaveAs->trigger();
            // Toggles the setting between two saves of the same unchanged town, so a difference
            // between the files comes from the compression alone.
            author.menus().mSmallerPng->trigger();
            scripted->chooseFile(paths[1]);
            author.menus().mSaveAs->trigger();
            QVERIFY(scripted->messages.empty());
        }
        // Created after the first window is gone: the check mark can only come from the remembered
        // setting.
        MainWindow window;
        QVERIFY(window.menus().mSmallerPng->isChecked());
        QByteArray files[2];
        for (int i = 0; i < 2; ++i) {
            files[i] = fileBytes(paths[i]);
            const TownReadResult stored = readTownFile(paths[i]);
            QVERIFY2(stored.ok(), qPrintable(stored.error));
            QVERIFY(sameColours(*stored.image, town));
        }
        QVERIFY(files[1].size() < files[0].size());
        // The four letters IDAT are followed by the zlib stream, whose second byte, at + 5, holds
        // the level hint in its top two bits. For example 0x01 >> 6 is 0, and 0x9c >> 6 is 2. The
        // file must contain an IDAT chunk, which the successful read before this has shown.
        auto levelHint = [](const QByteArray& file) { return uchar(file.at(file.indexOf("IDAT") + 5)) >> 6; };
        QCOMPARE(levelHint(files[0]), 0); // zlib's "fastest"
        QCOMPARE(levelHint(files[1]), 2); // zlib's default level

        // Unchecks the item again, which shows that switching off is remembered too and leaves the
        // setting as the test began.
        window.menus().mSmallerPng->trigger();
        QCOMPARE(rememberedPngSize(), png::PngSize::Fast);
    }

    // Save Town As writes what the name names; the town opens again as saved, and Save Town
    // afterwards keeps that format.
    void saveAsWritesTheFormatItsNameNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("signature");
        QTest::addColumn<int>("filterIndex"); // where Save Town As opens next time
        // False for JPEG, which is lossy: those rows are compared with a tolerance instead of
        // pixel by pixel.
        QTest::addColumn<bool>("exact");
        QTest::newRow("ora") << "harbour.ora" << QByteArray("PK\x03\x04", 4) << 1 << true;
        QTest::newRow("png") << "harbour.png" << QByteArray("\x89PNG\r\n\x1a\n", 8) << 3 << true;
        QTest::newRow("jpg") << "harbour.jpg" << QByteArray("\xff\xd8\xff", 3) << 4 << false;
        // The capitals check that the extension is matched without regard to case. It shares
        // filter 4 with .jpg.
        QTest::newRow("jpeg") << "harbour.JPEG" << QByteArray("\xff\xd8\xff", 3) << 4 << false;
        QTest::newRow("webp") << "harbour.webp" << QByteArray("RIFF") << 5 << true;
        QTest::newRow("bmp") << "harbour.bmp" << QByteArray("BM") << 2 << true;
    }
    void saveAsWritesTheFormatItsNameNames()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, signature);
        QFETCH(int, filterIndex);
        QFETCH(bool, exact);
        // WebP depends on an installed Qt plugin, so its row is skipped when no writer is found.
        // For the other names a missing writer must show up as a failure.
        if (name.endsWith(QStringLiteral(".webp")) && !writableFormatFor(name))
            QSKIP("Qt's WebP plugin is not installed");
        QTemporaryDir dir;
        const QString path = dir.filePath(name);
        ScopedScriptedPlatform scripted;
        const QImage town = townPicture(90, 70, 12);
        {
            MainWindow author;
            giveTown(author, town);
            drawOn(author, QPoint(0, 0));
            scripted->chooseFile(path);
            author.menus().mSaveAs->trigger();
            QVERIFY(scripted->messages.empty());
            QVERIFY(!author.document().isChanged());
            QCOMPARE(author.townFiles().town_file, path);
            QVERIFY(fileBytes(path).startsWith(signature));

            // A second pixel, drawn after the first save, tells the two saves apart: the expected
            // picture below holds both, so it matches only if Save Town really rewrote the file.
            drawOn(author, QPoint(30, 30));
            author.menus().mSave->trigger();
            QVERIFY(scripted->messages.empty());
            QVERIFY(fileBytes(path).startsWith(signature));
            // A cancelled dialog, used just to see the name and filter it opened with.
            scripted->chooseFile(QString());
            author.menus().mSaveAs->trigger();
            QCOMPARE(scripted->dialogsShown.back().FileName, path);
            QCOMPARE(scripted->dialogsShown.back().FilterIndex, filterIndex);
        }
        QImage expected = town;
        expected.setPixel(0, 0, kInk);
        expected.setPixel(30, 30, kInk);

        MainWindow window;
        scripted->chooseFile(path);
        window.menus().mOpen->trigger();
        QVERIFY(waitForOpen(window));
        QVERIFY(scripted->messages.empty());
        const QImage& opened = window.PictureTown()->image();
        // JPEG spreads a single dark pixel over its neighbours, so a channel may be off by up to
        // 96 of 255 there. The other formats must give back the same colours.
        if (exact)
            QVERIFY(sameColours(opened, expected));
        else
            QVERIFY2(largestChannelDifference(opened, expected) <= 96,
                     qPrintable(QString::number(largestChannelDifference(opened, expected))));
    }

    // A name whose extension no writer knows: the user is told, nothing is written, the drawing
    // stays unsaved and its file is still the old one.
    void saveAsRefusesAnExtensionNoWriterKnows()
    {
        QTemporaryDir dir;
        const QString saved = dir.filePath(QStringLiteral("town.bmp"));
        const QString target = dir.filePath(QStringLiteral("town.gif"));
        // The target already exists, so the test also shows that a refused save leaves an old
        // file's bytes alone, not merely that no new file appears.
        QVERIFY(writeBytes(target, "GIF89a, an old picture"));
        ScopedScriptedPlatform scripted;
        MainWindow window;
        // A successful save first gives the window a file name, a folder and an enabled Save Town,
        // which the refused save could otherwise not be seen to disturb.
        scripted->chooseFile(saved);
        window.menus().mSaveAs->trigger();
        drawOn(window);
        const TownSnapshot before = TownSnapshot::of(window);

        scripted->chooseFile(target);
        window.menus().mSaveAs->trigger();

        const QString reason = saveWarningReason(scripted->messages, target);
        // The reason has to name the refused extension and also offer one that works, here .png.
        QVERIFY2(reason.contains(QStringLiteral(".gif")) && reason.contains(QStringLiteral(".png")),
                 qPrintable(allText(scripted->messages)));
        QCOMPARE(fileBytes(target), QByteArray("GIF89a, an old picture"));
        // Hidden files are listed too, so a temporary file left by the refused save would be
        // noticed. entryList sorts by name, hence the fixed order.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), (QStringList{"town.bmp", "town.gif"}));
        const QString changes = before.differencesTo(TownSnapshot::of(window));
        QVERIFY2(changes.isEmpty(), qPrintable(changes));
        QCOMPARE(window.document().fileName(), saved);
    }

    // The drawn pixel makes Open Town ask, and the answer is no. The one message is that question,
    // no file dialog may follow, and the town stays as it was.
    void questionAnsweredNoShowsNoDialog()
    {
        ScopedScriptedPlatform scripted;
        scripted->questionAnswers.push_back(false);
        MainWindow window;
        drawOn(window);
        const TownSnapshot before = TownSnapshot::of(window);
        window.menus().mOpen->trigger();
        // waitForOpen must also succeed when no file was ever read, as here and after a cancelled
        // dialog.
        QVERIFY(waitForOpen(window));
        QCOMPARE(scripted->messages.size(), size_t(1));
        QVERIFY(scripted->dialogCalls.isEmpty());
        const QString changes = before.differencesTo(TownSnapshot::of(window));
        QVERIFY2(changes.isEmpty(), qPrintable(changes));
    }

    void cancelChangesNothing_data()
    {
        // The same word picks the menu item and is the name the scripted platform records for its
        // dialog.
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("emptyName"); // the dialog returns "" in place of a cancel
        QTest::newRow("open cancelled") << QStringLiteral("open") << false;
        QTest::newRow("open, no name") << QStringLiteral("open") << true;
        QTest::newRow("save as cancelled") << QStringLiteral("save") << false;
        QTest::newRow("save as, no name") << QStringLiteral("save") << true;
    }
    void cancelChangesNothing()
    {
        QFETCH(QString, command);
        QFETCH(bool, emptyName);
        QTemporaryDir dir;
        ScopedScriptedPlatform scripted;
        // Needed by the open rows, where the drawn pixel causes the question. Without a yes the
        // file dialog would not be reached.
        scripted->questionAnswers.push_back(true);
        if (emptyName)
            scripted->dialogAnswers.push_back(typeName(QString()));
        else
            scripted->chooseFile(QString());
        MainWindow window;
        drawOn(window);
        // Only names are set; no such file is created, which lets the test demand an empty folder
        // at the end. The document keeps its own file name, so that is set as well.
        window.townFiles().town_file = dir.filePath(QStringLiteral("old.bmp"));
        window.townFiles().town_folder = dir.path();
        setTownFile(window.document(), dir.filePath(QStringLiteral("old.bmp")));
        const TownSnapshot before = TownSnapshot::of(window);

        (command == QStringLiteral("open") ? window.menus().mOpen : window.menus().mSaveAs)->trigger();
        QVERIFY(waitForOpen(window));

        QCOMPARE(scripted->dialogCalls, QStringList{command});
        // The open rows have asked about the changes and the save rows may have no message. In
        // either case a warning would be wrong after a cancel.
        for (const Message& message : scripted->messages)
            QCOMPARE(message.kind, QStringLiteral("question"));
        const QString changes = before.differencesTo(TownSnapshot::of(window));
        QVERIFY2(changes.isEmpty(), qPrintable(changes));
        QVERIFY(QDir(dir.path()).isEmpty(QDir::Files | QDir::Hidden)); // nothing written
        QCOMPARE(QApplication::overrideCursor(), nullptr);
    }

    void dialogsStartWhereTheTownFileIs()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("harbour.bmp"));
        ScopedScriptedPlatform scripted;
        MainWindow window;
        // The dialog object is shared with other commands, so a folder left in it must not decide
        // where the town dialogs start.
        window.CommonDialog1().InitDir = QStringLiteral("/somewhere/else"); // left by a list dialog
        // Four dialogs follow: a cancelled save, a real save, a cancelled save and a cancelled
        // open. They are shown[0] to shown[3] below, so the order of these calls fixes which
        // expectations apply.
        scripted->chooseFile(QString());
        window.menus().mSaveAs->trigger();
        scripted->chooseFile(path);
        window.menus().mSaveAs->trigger();
        scripted->chooseFile(QString());
        window.menus().mSaveAs->trigger();
        scripted->chooseFile(QString());
        window.menus().mOpen->trigger();
        QVERIFY(waitForOpen(window));

        QCOMPARE(scripted->dialogCalls, (QStringList{"save", "save", "save", "open"}));
        const std::vector<CommonDialog>& shown = scripted->dialogsShown;
        // The open dialog adds .bmp to a bare name; Save Town As adds the chosen format's after it.
        for (const CommonDialog& dialog : shown) {
            // The last dialog, the open one, is recognised by its address. This works because the
            // loop variable is a reference; a copy would have another address.
            QCOMPARE(dialog.DefaultExt, &dialog == &shown.back() ? QStringLiteral("bmp") : QString());
            QVERIFY(dialog.CancelError);
        }
        // Save Town As opens on the town file's format (bitmaps, after Burgolan towns), else on the first.
        QCOMPARE(shown[0].FilterIndex, 1);
        // Still the first filter, because the cancelled save before it set no town file.
        QCOMPARE(shown[1].FilterIndex, 1);
        QCOMPARE(shown[2].FilterIndex, 2);
        QCOMPARE(shown[3].FilterIndex, 1);
        QCOMPARE(shown[0].DialogTitle, QStringLiteral("Save Town"));
        QCOMPARE(shown[0].InitDir, QString()); // the platform's default folder
        QCOMPARE(shown[0].FileName, QString());
        QCOMPARE(shown[2].InitDir, dir.path());
        QCOMPARE(shown[2].FileName, path);
        QCOMPARE(shown[3].DialogTitle, QStringLiteral("Load Town"));
        QCOMPARE(shown[3].InitDir, dir.path());
        // Only the folder is carried over to Open Town. The current file is not suggested, unlike
        // in Save Town As.
        QCOMPARE(shown[3].FileName, QString());
    }

    // Save Town As offers one filter per format it writes; Open Town every picture that opens
    // first, then bitmaps.
    void dialogsListThePictureFormats()
    {
        ScopedScriptedPlatform scripted;
        MainWindow window;
        scripted->chooseFile(QString());
        window.menus().mSaveAs->trigger();
        scripted->chooseFile(QString());
        window.menus().mOpen->trigger();
        QVERIFY(waitForOpen(window));

        // Asked at run time, as the plugin may or may not be installed. Both filter lists must
        // agree with the answer.
        const bool webp = writableFormatFor(QStringLiteral("t.webp")).has_value();
        // Titles and patterns alternate, separated by bars. The position of a pair, counted from
        // 1, is the FilterIndex that other tests expect: 1 for .ora, 2 for .bmp, 3 for .png.
        QCOMPARE(scripted->dialogsShown[0].Filter,
                 QStringLiteral("Burgolan towns (*.ora)|*.ora|Bitmap files (*.bmp)|*.bmp|PNG pictures (*.png)|*.png|"
                                "JPEG pictures (*.jpg;*.jpeg)|*.jpg;*.jpeg")
                     + (webp ? QStringLiteral("|WebP pictures (*.webp)|*.webp") : QString()));
        const QStringList open = scripted->dialogsShown[1].Filter.split(QLatin1Char('|'));
        // Two filters, each a title and a pattern, make four parts.
        QCOMPARE(open.size(), 4);
        QCOMPARE(open[0], QStringLiteral("All pictures"));
        QCOMPARE(open[2], QStringLiteral("Bitmap files (*.bmp)"));
        QCOMPARE(open[3], QStringLiteral("*.bmp"));
        const QStringList all = open[1].split(QLatin1Char(';'));
        // Only the first three patterns have a fixed order. What follows depends on the image
        // plugins Qt finds, so the loop below checks membership alone.
        QCOMPARE(all.mid(0, 3), (QStringList{"*.bmp", "*.png", "*.ora"}));
        for (const QByteArray& format : QImageReader::supportedImageFormats())
            QVERIFY2(all.contains(QStringLiteral("*.") + QString::fromLatin1(format)), format.constData());
        QCOMPARE(all.contains(QStringLiteral("*.webp")), webp);
    }

    // New Town disables Save Town but keeps the path, which Save Town As suggests and then
    // replaces without a question.
    void afterNewTownSaveAsReplacesThePreviousFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("town.bmp"));
        ScopedScriptedPlatform scripted;
        MainWindow window;
        drawOn(window);
        scripted->chooseFile(path);
        window.menus().mSaveAs->trigger();
        const QByteArray first = fileBytes(path);
        // A window starts with an 800 x 600 town, so the first file has the size of such a bitmap.
        // The 50 x 40 town that replaces it later is easy to tell apart.
        QCOMPARE(first.size(), townFileBytes(800, 600));

        // Plays the user in the New Town dialog. The fields are found by object name and used
        // without a null check, so renaming one of them crashes this test. Clicking OK runs the
        // dialog's own checks before the result is returned.
        scripted->modalAnswers.push_back([](QDialog& dialog) {
            dialog.findChild<QLineEdit*>(QStringLiteral("HorizPixels"))->setText(QStringLiteral("50"));
            dialog.findChild<QLineEdit*>(QStringLiteral("VertPixels"))->setText(QStringLiteral("40"));
            dialog.findChild<QPushButton*>(QStringLiteral("OK"))->click();
            return dialog.result();
        });
        window.menus().mNew->trigger();
        QVERIFY(!window.menus().mSave->isEnabled());
        QCOMPARE(window.townFiles().town_file, path);
        drawOn(window, QPoint(1, 2));
        window.menus().mSave->trigger();
        saveTown(window.document(), &window); // refused even when called directly
        // Neither the menu item nor the direct call may write: the new town has not been given a
        // file yet, and the old one would be lost without the user choosing that.
        QCOMPARE(fileBytes(path), first);
        QVERIFY(window.document().isChanged());

        scripted->dialogAnswers.push_back([](CommonDialog&) { return true; }); // keeps the suggestion
        window.menus().mSaveAs->trigger();
        QCOMPARE(scripted->dialogsShown.back().FileName, path);
        QVERIFY(scripted->messages.empty());
        QVERIFY(window.menus().mSave->isEnabled());
        QVERIFY(!window.document().isChanged());
        const TownReadResult stored = readTownFile(path);
        QVERIFY(stored.ok());
        QCOMPARE(stored.image->size(), QSize(50, 40));
        // The pixel drawn after New Town is in the file, so the new drawing was stored and not
        // just an empty town of the new size.
        QCOMPARE(stored.image->pixel(1, 2), kInk);
    }

    void badFilesLeaveTheTownAsItWas_data()
    {
        QTest::addColumn<QByteArray>("contents");
        // A valid 20 x 20 bitmap. The bitmap rows below are damaged copies of it, so each has a
        // single known defect to be refused for.
        const QByteArray good = bmpBytes(randomPicture(20, 20, QImage::Format_RGB32, 9));
        QByteArray huge = good;
        // Offsets 18 and 22 are the width and height fields of a bitmap header. 40000 x 40000 is
        // 1.6 billion pixels, which must be refused from the header rather than allocated.
        put32(huge, 18, 40000);
        put32(huge, 22, 40000);
        QByteArray tall = good; // claims 2000 rows where the file holds 20
        put32(tall, 22, 2000);
        QByteArray wide = good;
        // One more than 32767, the side the PNG bomb row uses as the largest. A height of 1 keeps
        // the claimed area small.
        put32(wide, 18, 32768);
        put32(wide, 22, 1);
        QTest::newRow("truncated") << good.left(good.size() / 2);
        QTest::newRow("header claims 40000 x 40000") << huge;
        QTest::newRow("more pixel data claimed than held") << tall;
        QTest::newRow("one pixel too wide") << wide;
        // 54 bytes are the 14 byte file header and the 40 byte info header, so not one byte of
        // pixels remains.
        QTest::newRow("header only") << good.left(54);
        QTest::newRow("text file") << QByteArray("Tower                             tower.bmp\r\n");
        const QByteArray png = plainRgbPng(20, 20, 20);
        // The closing IEND chunk takes 12 bytes, so removing 20 also cuts into the chunk before
        // it.
        QTest::newRow("PNG cut off") << png.left(png.size() - 20);
        QTest::newRow("PNG whose header claims 200 rows for 20") << plainRgbPng(20, 200, 20);
        // In the header chunk 8 bytes of length and type come before the 13 data bytes, which are
        // taken out and wrapped again as the damaged chunk. mid(33) continues after the original's
        // 8 byte signature and 25 byte header chunk.
        QTest::newRow("PNG with a damaged header") << pngFile(pngChunk("IHDR", pngHeader(20, 20).mid(8, 13), true)) + png.mid(33);
        // The size is within the limit, so the header alone is no reason to refuse. One row is a
        // filter byte and 3 x 32767 colour bytes, 98302 in all. The 200 rows present are about
        // 19.7 MB of zeros that shrink to a few KB, while the header promises 32767 rows.
        QTest::newRow("PNG bomb: the largest town in a few KB")
            << pngFile(pngHeader(32767, 32767) + pngChunk("IDAT", zlibData(QByteArray(1 + 3 * 32767, '\0').repeated(200)))
                       + pngChunk("IEND", {}));
        QTest::newRow("empty file") << QByteArray();
        // A marker, not file contents: the test then writes nothing, and the open meets a path
        // that does not exist.
        QTest::newRow("file gone") << QByteArray("-");
    }
    // Opens the damaged file over a drawn, scrolled town that already has a file name, and expects
    // the question, one warning and no difference at all, down to the address of the pixels. A
    // reader that decoded straight into the canvas would fail here.
    void badFilesLeaveTheTownAsItWas()
    {
        QFETCH(QByteArray, contents);
        QTemporaryDir dir;
        // The PNG rows use this name as well, so what is inside the file and not its extension
        // leads to the refusal.
        const QString path = dir.filePath(QStringLiteral("bad.bmp"));
        if (contents != "-")
            QVERIFY(writeBytes(path, contents));
        ScopedScriptedPlatform scripted;
        MainWindow window;
        QVERIFY(showSmall(window));
        drawOn(window);
        window.TownHScroll()->setValue(33);
        window.TownVScroll()->setValue(22);
        // Made-up paths that are only remembered, never opened. They differ from the bad file's
        // path, so a name taken over too early would be noticed.
        window.townFiles().town_file = QStringLiteral("/towns/old.bmp");
        window.townFiles().town_folder = QStringLiteral("/towns");
        setTownFile(window.document(), QStringLiteral("/towns/old.bmp"));
        const TownSnapshot before = TownSnapshot::of(window);
        scripted->questionAnswers.push_back(true);
        scripted->chooseFile(path);

        window.menus().mOpen->trigger();

        QVERIFY(waitForOpen(window));

        // First the question about the drawn pixel, then the warning. The index below relies on
        // that order.
        QCOMPARE(scripted->messages.size(), size_t(2));
        const Message& warning = scripted->messages[1];
        QCOMPARE(warning.kind, QStringLiteral("warning"));
        QCOMPARE(warning.text, kFileWarning);
        QCOMPARE(warning.title, QStringLiteral("File Warning"));
        // Below the words every failed open shares, the reader's own reason.
        const QString reason = readTownFile(path).error;
        // The expected reason comes from reading the same file directly, so the wording can change
        // without touching this test, but it must not be empty.
        QVERIFY(!reason.isEmpty());
        QCOMPARE(warning.details, reason);
        // The wait pointer must be gone before the warning appears, not only once it has been
        // closed.
        QVERIFY(!warning.waitPointer);
        QCOMPARE(QApplication::overrideCursor(), nullptr);
        const QString changes = before.differencesTo(TownSnapshot::of(window));
        QVERIFY2(changes.isEmpty(), qPrintable(changes));
    }

    void failedSaveKeepsTheDrawingUnsavedAndTheOldFile_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("save as into a folder that is a file") << QStringLiteral("parent is a file");
        QTest::newRow("save town, folder gone") << QStringLiteral("folder gone");
        QTest::newRow("save town, disk full") << QStringLiteral("disk full");
        QTest::newRow("save as over another file, disk full") << QStringLiteral("disk full, save as");
    }
    void failedSaveKeepsTheDrawingUnsavedAndTheOldFile()
    {
        QFETCH(QString, how);
        QTemporaryDir dir;
        // A subfolder, so that one row can delete it whole and the others can list it without
        // meeting the plain file beside it.
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("towns")));
        const QString saved = dir.filePath(QStringLiteral("towns/town.bmp"));
        const QString plainFile = dir.filePath(QStringLiteral("plain"));
        const QString other = dir.filePath(QStringLiteral("towns/other.bmp"));
        // An ordinary file that one row uses as if it were a folder: no file can be created below
        // it.
        QVERIFY(writeBytes(plainFile, "not a folder"));
        QVERIFY(writeBytes(other, QByteArray(1000, 'o')));
        ScopedScriptedPlatform scripted;
        MainWindow window;
        // 270 KB of pixels: well past the file size limit below.
        giveTown(window, randomPicture(300, 300, QImage::Format_RGB32, 10));
        scripted->chooseFile(saved);
        window.menus().mSaveAs->trigger();
        QVERIFY(scripted->messages.empty());
        drawOn(window);
        const QByteArray savedBytes = fileBytes(saved);
        // Taken with the town saved once and then drawn on, so it records a file name, an enabled
        // Save Town and the changed flag, all of which must survive the failure.
        const TownSnapshot before = TownSnapshot::of(window);

        // The path the warning has to name. Save Town writes to the town's own file, so only the
        // Save Town As rows change it.
        QString target = saved;
        if (how == QStringLiteral("parent is a file")) {
            target = plainFile + QStringLiteral("/town.bmp");
            scripted->chooseFile(target);
            window.menus().mSaveAs->trigger();
        } else if (how == QStringLiteral("folder gone")) {
            QVERIFY(QDir(dir.filePath(QStringLiteral("towns"))).removeRecursively());
            window.menus().mSave->trigger();
        } else {
            // Simulates the full disk: 64 KB is less than the 270,000 bytes of pixels, so writing
            // fails part of the way through. The limit is confined to this block, around the save
            // alone.
            const FileSizeLimit limit(64 * 1024);
            if (how == QStringLiteral("disk full")) {
                window.menus().mSave->trigger();
            } else {
                target = other;
                scripted->chooseFile(target);
                window.menus().mSaveAs->trigger();
            }
        }

        // The system's reason, told with the arrow pointer back.
        QVERIFY2(saveWarningReason(scripted->messages, target).size() > 3, qPrintable(allText(scripted->messages)));
        QVERIFY(!scripted->messages[0].waitPointer);
        QCOMPARE(QApplication::overrideCursor(), nullptr);
        const QString changes = before.differencesTo(TownSnapshot::of(window));
        QVERIFY2(changes.isEmpty(), qPrintable(changes));
        QVERIFY(window.document().isChanged());
        QCOMPARE(fileBytes(plainFile), QByteArray("not a folder"));
        // In the "folder gone" row the test itself removed both bitmaps, so there is nothing left
        // to compare.
        if (how != QStringLiteral("folder gone")) {
            QCOMPARE(fileBytes(saved), savedBytes);
            QCOMPARE(fileBytes(other), QByteArray(1000, 'o'));
            // No half-written file left beside them.
            QCOMPARE(QDir(dir.filePath(QStringLiteral("towns"))).entryList(QDir::Files | QDir::Hidden),
                     (QStringList{"other.bmp", "town.bmp"}));
        }
    }

    // Save Town As adds the chosen format's extension to a name typed without one; a typed
    // extension stays, and one no writer knows is refused as ever.
    void saveAsExtensionFollowsTheChosenFilter_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("filterIndex");
        QTest::addColumn<QString>("saved"); // empty: refused
        QTest::addColumn<QByteArray>("signature");
        // The rows are built from the program's own list of formats, so a new format is covered at
        // once. Its first suffix needs an entry in the map below, or at() throws while the rows
        // are being made.
        const std::vector<WritableFormat> formats = writableFormats();
        const std::map<QString, QByteArray> signatures{{"ora", QByteArray("PK\x03\x04", 4)},
                                                       {"bmp", "BM"},
                                                       {"png", QByteArray("\x89PNG", 4)},
                                                       {"jpg", QByteArray("\xff\xd8\xff", 3)},
                                                       {"webp", "RIFF"}};
        for (std::size_t k = 0; k < formats.size(); ++k) {
            // The first suffix is the one expected to be added, so the JPEG filter gives
            // harbour.jpg and not harbour.jpeg.
            const QString suffix = formats[k].suffixes.front();
            QTest::addRow("%s, no extension typed", qPrintable(formats[k].title))
                << "harbour" << int(k) + 1 << "harbour." + suffix << signatures.at(suffix);
            // A typed extension wins over the filter: harbour.png under the bitmap filter stays
            // harbour.png and holds PNG bytes.
            QTest::addRow("%s, .png typed", qPrintable(formats[k].title))
                << "harbour.png" << int(k) + 1 << "harbour.png" << signatures.at(QStringLiteral("png"));
        }
        // The filter names a valid format, yet it must not rescue the unknown extension, neither
        // by replacing it nor by adding a second one.
        QTest::newRow("unknown extension typed") << "harbour.xyz" << 3 << QString() << QByteArray();
    }
    void saveAsExtensionFollowsTheChosenFilter()
    {
        QFETCH(QString, typed);
        QFETCH(int, filterIndex);
        QFETCH(QString, saved);
        QFETCH(QByteArray, signature);
        QTemporaryDir dir;
        ScopedScriptedPlatform scripted;
        MainWindow window;
        giveTown(window, randomPicture(30, 20, QImage::Format_RGB32, 11));
        // Capturing by reference works because the answer runs inside the trigger() call below,
        // while these locals are alive.
        scripted->dialogAnswers.push_back([&](CommonDialog& dialog) {
            dialog.FileName = dir.filePath(typed);
            dialog.FilterIndex = filterIndex;
            return true;
        });
        window.menus().mSaveAs->trigger();
        if (saved.isEmpty()) {
            QCOMPARE(scripted->messages.size(), std::size_t(1));
            QVERIFY2(scripted->messages.front().text.contains(QLatin1String(".xyz")), qPrintable(allText(scripted->messages)));
            QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList());
            return;
        }
        QVERIFY2(scripted->messages.empty(), qPrintable(allText(scripted->messages)));
        // The list must hold exactly this one name, so neither an extra file nor a doubled
        // extension such as harbour.png.png goes unnoticed.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{saved});
        QVERIFY(fileBytes(dir.filePath(saved)).startsWith(signature));
        QCOMPARE(window.document().fileName(), dir.filePath(saved));
    }

    void openAddsBmpToANameWithoutExtension()
    {
        QTemporaryDir dir;
        // The folder name contains a dot on purpose. The extension has to be looked for in the
        // last part of the path alone, or "v1.2/harbour" would seem to have one already and .bmp
        // would not be added.
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("v1.2")));
        const QString typed = dir.filePath(QStringLiteral("v1.2/harbour"));
        const QString withExtension = typed + QStringLiteral(".bmp");
        const QImage picture = randomPicture(30, 20, QImage::Format_RGB32, 11);
        ScopedScriptedPlatform scripted;
        MainWindow window;
        scripted->dialogAnswers.push_back(typeName(typed));
        // Only the name with .bmp exists on disk, so the open can succeed only if the extension
        // was added.
        QVERIFY(writeTownFile(withExtension, picture, nullptr));
        window.menus().mOpen->trigger();
        QVERIFY(waitForOpen(window));
        QVERIFY(sameColours(window.PictureTown()->image(), picture));
        QVERIFY(scripted->messages.empty());
        QCOMPARE(window.townFiles().town_file, withExtension);
        QCOMPARE(window.townFiles().town_folder, dir.filePath(QStringLiteral("v1.2")));
        // The completed name is also written back to the dialog object, not just to the town's own
        // file name.
        QCOMPARE(window.CommonDialog1().FileName, withExtension);
    }

    // One town in memory at rest: the old town's pixels go when a file is opened.
    void openReleasesThePreviousTown()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("small.bmp"));
        QVERIFY(writeTownFile(path, randomPicture(8, 8, QImage::Format_RGB32, 12), nullptr));
        ScopedScriptedPlatform scripted;
        MainWindow window;
        // 4096 x 4096 pixels of 4 bytes each are 64 MB, large enough to stand out from other
        // memory use in the process.
        std::optional<QImage> big = createTownImage(4096, 4096, 0xffffffff); // 64 MB
        QVERIFY(big);
        giveTown(window, std::move(*big));
        // The pixels were moved to the window. Clearing the emptied optional makes sure the test
        // holds nothing that could keep them alive.
        big.reset();
        // Measured with the big town in place, so the difference below is what opening the small
        // file gave back.
        const qint64 before = test::virtualBytes();
        scripted->chooseFile(path);
        window.menus().mOpen->trigger();
        QVERIFY(waitForOpen(window));
        QCOMPARE(window.PictureTown()->size(), QSize(8, 8));
        const qint64 released = before - test::virtualBytes();
        // 60 MB of the 64 must be gone. The remaining 4 MB leave room for the new town and for
        // whatever else the open allocated and kept.
        QVERIFY2(released >= (qint64(60) << 20), qPrintable(QString::number(released)));
    }
};

QTEST_MAIN(TestTownCommands)
#include "test_town_commands.moc"
