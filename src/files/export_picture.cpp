#include "files/export_picture.h"

#include "core/grid/grid_paint.h"
#include "files/export_picture_window.h"
#include "platform/common_dialog.h"
#include "platform/export_path.h"
#include "platform/platform.h"
#include "platform/wait_pointer.h"
#include "town/export/picture_export.h"
#include "town/export/player_picture.h"
#include "town/town_document.h"


namespace burgolan {

namespace {

QString filterOf(PictureFormat format)
{
    switch (format) {
    case PictureFormat::Jpeg: return QStringLiteral("JPEG pictures (*.jpg)|*.jpg;*.jpeg");
    case PictureFormat::Webp: return QStringLiteral("WebP pictures (*.webp)|*.webp");
    case PictureFormat::Png: break;
    }
    return QStringLiteral("PNG pictures (*.png)|*.png");
}

} // namespace

void exportPicture(const TownDocument& document, CommonDialog& dialog, const GridLook& grid, QWidget* parent)
{
    ExportPictureWindow window(document.size(), grid.geometry.cell, parent);
    if (platform().runModal(window) != QDialog::Accepted)
        return;
    const PictureExportChoice choice = window.choice();

    const std::optional<QString> chosen = askExportPath(document.fileName(), dialog, QStringLiteral("Export Picture"),
                                                        pictureSuffix(choice.format), filterOf(choice.format), parent);
    if (!chosen)
        return;
    const QString& path = *chosen;

    QString error;
    bool written = false;
    {
        WaitPointer wait;
        const PlayerPicture picture(document, playerPictureOptions(choice, grid));
        written = writePlayerPicture(picture, choice.format, path, &error);
    }
    if (!written)
        platform().warning(parent, QStringLiteral("The picture could not be written to %1.").arg(path),
                           QStringLiteral("File Warning"), error);
}

} // namespace burgolan
