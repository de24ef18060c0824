#include "app/main_window.h"
#include "canvas/town_canvas.h"
#include "core/preview_fit.h"
#include "core/preview_picture.h"
#include "platform/platform.h"
#include "printing/preview_window.h"
#include "printing/print_commands.h"

#include <QScrollBar>

namespace burgolan {

void printPreview(MainWindow& window)
{
    ProgramState& state = window.state();
    TownCanvas& canvas = *window.PictureTown();
    const PreviewLayout layout = previewLayout(canvas.size());

    PreviewWindow preview(state, &window);
    preview.fit(layout, previewPicture(canvas.surface().image(), layout.picture.size()));
    state.preview_x = 0;
    state.preview_y = 0;
    platform().runModal(preview);
    if (!previewChoiceMade(state.preview_x, state.preview_y))
        return;

    QScrollBar& horizontal = *window.TownHScroll();
    QScrollBar& vertical = *window.TownVScroll();
    const QPoint scroll = previewScroll(state.preview_x, state.preview_y, canvas.size(), layout.picture.size(),
                                        window.PictureTownHolder()->size(), horizontal.maximum(),
                                        vertical.maximum());
    // Setting a value moves the canvas through the scroll bars' own handling.
    horizontal.setValue(scroll.x());
    vertical.setValue(scroll.y());
}

} // namespace burgolan
