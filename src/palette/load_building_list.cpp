#include "palette/load_building_list.h"

#include "app/look.h"
#include "palette/building_palette.h"
#include "core/bitmap_file.h"
#include "core/building_list.h"
#include "core/int16.h"
#include "palette/palette_panel.h"
#include "platform/platform.h"
#include "platform/wait_pointer.h"

#include <QFile>
#include <QPainter>
#include <QScrollBar>

namespace burgolan {

namespace {

constexpr int kPanelDesignWidth = 196;

QImage palettePicture(const QImage& keyed)
{
    QImage picture(keyed.size(), QImage::Format_RGB32);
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
    if (!file.open(QIODevice::ReadOnly)) {
        finish();
        platform().warning(palette.window(),
                           QStringLiteral("There is a problem with the required file '") + palette.list_file
                               + QStringLiteral("'. Please repair this file."),
                           QStringLiteral("File Warning"));
        return;
    }

    int height = 0;
    int i = 0;
    QString path;
    auto bitmapFailure = [&] {
        file.close();
        finish();
        platform().warning(palette.window(),
                           QStringLiteral("There is a problem with the file '") + path
                               + QStringLiteral("'. Please repair this file."),
                           QStringLiteral("Image Warning"));
    };

    while (!file.atEnd()) {
        const QByteArray raw = file.readLine();
        if (raw.isEmpty() && file.error() != QFileDevice::NoError) {
            if (i == 0) {
                finish();
                platform().warning(palette.window(),
                                   QStringLiteral("There is a problem with the required file '")
                                       + palette.list_file + QStringLiteral("'. Please repair this file."),
                                   QStringLiteral("File Warning"));
            } else {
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

        const auto bitmap = readBitmap(path);
        if (!bitmap) {
            bitmapFailure();
            return;
        }
        palette.ImageListBuilding().replace(*bitmap);
        picture->resize(bitmap->size());
        picture->setImage(palettePicture(palette.ImageListBuilding().keyed()));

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
    const auto bitmap = readBitmap(path);
    if (!bitmap) {
        bitmapFailure();
        return;
    }
    palette.ImageListBuilding().replace(*bitmap);
    palette.current_building = 0;
    panel.frameEntry(0);
    emit palette.listLoaded();
}

} // namespace burgolan
