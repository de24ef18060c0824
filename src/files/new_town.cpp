#include "files/new_town.h"

#include "app/main_window.h"
#include "canvas/town_canvas.h"
#include "core/bmp/town_image.h"
#include "files/new_town_dialog.h"
#include "platform/platform.h"
#include "platform/wait_pointer.h"

#include <QAction>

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

void newTown(MainWindow& window)
{
    ProgramState& state = window.state();
    if (state.town_changed
        && !platform().question(&window,
                                QStringLiteral("Changes have been made.\r\n"
                                               "Are you sure you want to create a New town?"),
                                QStringLiteral("New Town Warning")))
        return;

    state.new_town_accepted = false;
    QSize size;
    {
        NewTownDialog dialog(state, &window);
        platform().runModal(dialog);
        size = dialog.chosenSize();
    }
    if (!state.new_town_accepted)
        return;

    TownCanvas& canvas = *window.PictureTown();
    // The new pixels are made complete before anything changes, so a town that does not fit
    // in memory leaves the old one, its size and its changes as they were. The fill is the
    // only pass over the new pixels and the one that brings their pages in.
    std::optional<QImage> town;
    {
        WaitPointer wait;
        town = allocateTownImage(size.width(), size.height());
        if (town)
            fillTownImage(*town, canvas.surface().BackColor.rgb());
    }
    if (!town) {
        platform().warning(&window, noMemoryText(size), NewTownDialog::refusedTitle());
        return;
    }

    state.town_changed = false;
    window.menus().mSave->setEnabled(false);
    state.town_width = std::int16_t(size.width());
    state.town_height = std::int16_t(size.height());
    // The old town's pixels go when the canvas lets go of its image.
    canvas.setTownImage(std::move(*town));
    window.fit_town_view();
}

void installNewTown(MainWindow& window)
{
    QObject::connect(window.menus().mNew, &QAction::triggered, &window, [&window] { newTown(window); });
}

} // namespace burgolan
