#include "files/new_town.h"

#include "core/files/bmp/town_image.h"
#include "files/discard_question.h"
#include "files/new_town_dialog.h"
#include "platform/platform.h"
#include "platform/wait_pointer.h"
#include "town/town_document.h"

namespace burgolan {

namespace {

QString noMemoryText(QSize size)
{
    return QStringLiteral("There is not enough memory for a town of %1 x %2 pixels.\r\n"
                          "The town has not been changed.")
        .arg(size.width())
        .arg(size.height());
}

} // namespace

void newTown(TownDocument& document, const QColor& background, QWidget* parent)
{
    if (!mayDiscardChanges(document, parent, QStringLiteral("Are you sure you want to create a New town?"),
                           QStringLiteral("New Town Warning")))
        return;

    QSize size;
    {
        NewTownDialog dialog(document.size(), parent);
        platform().runModal(dialog);
        if (!dialog.new_town_accepted)
            return;
        size = dialog.chosenSize();
    }

    // The new pixels are made complete before anything changes, so a town that does not fit
    // in memory leaves the old one, its size and its changes as they were. The fill is the
    // only pass over the new pixels and the one that brings their pages in.
    std::optional<QImage> town;
    {
        WaitPointer wait;
        town = allocateTownImage(size.width(), size.height());
        if (town)
            fillTownImage(*town, background.rgb());
    }
    if (!town) {
        platform().warning(parent, noMemoryText(size), NewTownDialog::refusedTitle());
        return;
    }
    // The old town's pixels and history go as the document takes the new one.
    document.replaceTown(std::move(*town), {}, background.rgb());
}

} // namespace burgolan
