#include "files/place_picture.h"

#include "files/town_commands.h"
#include "files/town_file_filters.h"
#include "platform/common_dialog.h"
#include "platform/platform.h"
#include "platform/wait_pointer.h"
#include "town/files/picture_reader.h"
#include "town/selection/item_selection.h"
#include "town/town_document.h"

#include <QFileInfo>

namespace burgolan {

namespace {

void warnNotPlaced(QWidget* parent, const QString& reason)
{
    platform().warning(parent, QStringLiteral("There is a problem with your picture. Not placed."),
                       QStringLiteral("Place Picture"), reason);
}

// The picture file the user chose, as a full path; empty when the dialog was cancelled.
QString chosenPicture(CommonDialog& dialog, const TownFilePlace& place, QWidget* parent)
{
    dialog.InitDir = place.town_folder;
    dialog.FileName.clear();
    dialog.DialogTitle = QStringLiteral("Place Picture");
    dialog.CancelError = true;
    dialog.DefaultExt.clear();
    dialog.Filter = placePictureFilter();
    dialog.FilterIndex = 1;
    if (!platform().showOpen(parent, dialog) || dialog.FileName.isEmpty())
        return {};
    return QFileInfo(dialog.FileName).absoluteFilePath();
}

} // namespace

void placePicture(TownDocument& document, ItemSelection& selection, CommonDialog& dialog,
                  const TownFilePlace& place, QPoint centre, QWidget* parent)
{
    const QString path = chosenPicture(dialog, place, parent);
    if (path.isEmpty())
        return;
    WaitPointer wait;
    PictureReadResult read = readPictureFile(path);
    if (!read.ok()) {
        wait.restore();
        warnNotPlaced(parent, read.error);
        return;
    }
    PictureItem placed = pictureCentredOn(*read.picture, centre, document.size());
    read.picture.reset(); // a cut picture need not be held twice
    // The current layer may be hidden or locked: the document says so, and nothing is placed.
    QString refused;
    const QMetaObject::Connection heard =
        QObject::connect(&document, &TownDocument::drawingRefused, [&refused](const QString& why) { refused = why; });
    const ItemId added = placed.picture.isNull() ? 0 : document.addItem(std::move(placed), QStringLiteral("Place Picture"));
    QObject::disconnect(heard);
    wait.restore();
    if (added == 0) {
        warnNotPlaced(parent, refused.isEmpty() ? QStringLiteral("There is not enough memory to place the picture.") : refused);
        return;
    }
    selection.set({added});
}

} // namespace burgolan
