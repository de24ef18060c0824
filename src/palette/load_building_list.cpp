#include "palette/load_building_list.h"

#include "platform/look.h"
#include "palette/building_palette.h"
#include "core/files/bitmap_file.h"
#include "core/display_text.h"
#include "core/building_list.h"
#include "core/int16.h"
#include "palette/palette_panel.h"
#include "platform/platform.h"
#include "platform/wait_pointer.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QPainter>
#include <QScrollBar>

namespace burgolan {

namespace {

constexpr int kPanelDesignWidth = 196;
// A list line longer than this cannot name a file (paths end at 4096 bytes); the rest of such a
// line is skipped unread, so a hostile list costs no memory or time for it.
constexpr qint64 kMaxListLine = 8192;

// One line of at most kMaxListLine bytes; the rest of a longer line is read past and dropped.
QByteArray readListLine(QFile& file)
{
    QByteArray line = file.readLine(kMaxListLine);
    if (line.endsWith('\n'))
        return line;
    char skipped[4096];
    for (;;) {
        const qint64 n = file.readLine(skipped, sizeof skipped);
        if (n <= 0 || skipped[n - 1] == '\n')
            break;
    }
    return line;
}

QString paletteFullText(const QString& listFile, qint64 budget, int loaded)
{
    return QStringLiteral("The pictures of the building list '%1' need more memory than the palette may use "
                          "(%2 MB). Only its first %3 buildings are loaded.")
        .arg(elidedPath(listFile))
        .arg(budget >> 20)
        .arg(loaded);
}

QString requiredFileText(const QString& path)
{
    return QStringLiteral("There is a problem with the required file '") + elidedPath(path)
        + QStringLiteral("'. Please repair this file.");
}

// Null when there is no memory for it.
QImage palettePicture(const QImage& keyed)
{
    QImage picture(keyed.size(), QImage::Format_RGB32);
    if (picture.isNull())
        return picture;
    picture.fill(kDialogBackground);
    QPainter painter(&picture);
    painter.drawImage(0, 0, keyed);
    return picture;
}

void placeEntry(PalettePanel& panel, int i)
{
    ClickableLabel* name = panel.DisplayName(i);
    PictureBox* picture = panel.DisplayList(i);
    if (i == 0) {
        name->move(5, 1);
        picture->move(5, 20);
        return;
    }
    const QRect previous = panel.DisplayList(i - 1)->geometry();
    const int labelTop = previous.top() + previous.height() + 5;
    name->move(5, labelTop);
    picture->move(5, labelTop + name->height() - 1);
}

} // namespace

void load_building_list(BuildingPalette& palette)
{
    PalettePanel& panel = palette.ListHolder();
    WaitPointer wait;
    panel.hide();
    // Every way out restores the pointer and shows the panel again, closing the file.
    auto finish = [&] {
        wait.restore();
        panel.show();
    };

    QFile file(palette.list_file);
    // Only a regular file: opening a pipe would wait for a writer forever.
    if (!QFileInfo(palette.list_file).isFile() || !file.open(QIODevice::ReadOnly)) {
        const QString reason = !QFileInfo::exists(palette.list_file) ? QStringLiteral("The file does not exist.")
            : !QFileInfo(palette.list_file).isFile()                 ? QStringLiteral("The file is not a regular file.")
                                                                     : file.errorString();
        finish();
        platform().warning(palette.window(), requiredFileText(palette.list_file), QStringLiteral("File Warning"),
                           reason);
        return;
    }

    int height = 0;
    int i = 0;
    QString path;
    BitmapRead read;
    auto bitmapFailure = [&] {
        file.close();
        finish();
        platform().warning(palette.window(), bitmapProblemText(path, read), QStringLiteral("Image Warning"),
                           read.reason);
    };
    // Entries of the same file share one bitmap and one palette picture.
    QHash<QString, std::pair<QImage, QImage>> shared;
    qint64 paletteBytes = 0;

    while (!file.atEnd()) {
        const QByteArray raw = readListLine(file);
        if (raw.isEmpty() && file.error() != QFileDevice::NoError) {
            if (i == 0) {
                finish();
                platform().warning(palette.window(), requiredFileText(palette.list_file),
                                   QStringLiteral("File Warning"), file.errorString());
            } else {
                read = BitmapRead{QImage(), BitmapProblem::Unreadable, QSize(), file.errorString()};
                bitmapFailure();
            }
            return;
        }
        const BuildingLine line = parseBuildingLine(decodeListLine(raw));
        path = bitmapPath(palette.list_folder, line.fileName);

        panel.createEntry(i);
        ClickableLabel* name = panel.DisplayName(i);
        PictureBox* picture = panel.DisplayList(i);
        name->setText(line.name);
        name->adjustSize();
        placeEntry(panel, i);
        name->show();
        picture->show();
        picture->Tag = path;

        auto [bitmap, shown] = shared.value(path);
        if (shown.isNull()) {
            read = readBuildingBitmap(path);
            if (!read.ok()) {
                bitmapFailure();
                return;
            }
            if (paletteBytes + read.image.sizeInBytes() > palette.picture_budget) {
                file.close();
                finish();
                platform().warning(palette.window(), paletteFullText(palette.list_file, palette.picture_budget, i),
                                   QStringLiteral("Image Warning"));
                return;
            }
            if (palette.ImageListBuilding().replace(read.image))
                shown = palettePicture(palette.ImageListBuilding().keyed());
            if (shown.isNull()) {
                read.problem = BitmapProblem::NoMemory;
                bitmapFailure();
                return;
            }
            paletteBytes += shown.sizeInBytes();
            bitmap = read.image;
            shared.insert(path, {bitmap, shown});
        } else if (!palette.ImageListBuilding().replace(bitmap)) {
            read = BitmapRead{QImage(), BitmapProblem::NoMemory, bitmap.size(), QString()};
            bitmapFailure();
            return;
        }
        picture->resize(shown.size());
        picture->setImage(shown);

        const int row = picture->height() + name->height() + 5;
        panel.resize(panel.width(), panel.height() + row);
        height += row;
        if (picture->width() > palette.widest_picture)
            palette.widest_picture = roundToInt16(picture->width());
        ++i;
    }
    file.close();

    // Finishing: n = i entries were read.
    const int n = i;
    panel.resize(panel.width(), height);
    // One entry steps by its own row; an empty list keeps a step of one pixel.
    palette.list_row_step = n > 1 ? int(roundHalfEven(double(height) / (n - 1))) : std::max(height, 1);
    QScrollBar& scroll = palette.ScrollList();
    scroll.setRange(0, std::max(0, height - scroll.height()));
    scroll.setSingleStep(palette.list_row_step);
    scroll.setPageStep(5 * palette.list_row_step);
    scroll.setValue(0);
    palette.last_building_index = n - 1;
    if (palette.widest_picture > kPanelDesignWidth)
        panel.resize(palette.widest_picture + 5, panel.height());
    finish();

    if (n == 0) {
        // An empty list: nothing to show and nothing to stamp.
        panel.DisplayName(0)->hide();
        panel.DisplayList(0)->hide();
        panel.CurrentBuilding()->hide();
        palette.ImageListBuilding().replace(QImage());
        palette.current_building = 0;
        return;
    }

    PictureBox& first = *panel.DisplayList(0);
    path = first.Tag;
    read = readBuildingBitmap(path);
    if (!read.ok() || !palette.ImageListBuilding().replace(read.image)) {
        if (read.ok())
            read.problem = BitmapProblem::NoMemory;
        bitmapFailure();
        return;
    }
    palette.current_building = 0;
    panel.frameEntry(0);
    emit palette.listLoaded();
}

} // namespace burgolan
