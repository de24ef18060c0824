#include "core/view/preview_fit.h"
#include "core/view/preview_picture.h"
#include "core/view/zoom.h"
#include "platform/platform.h"
#include "printing/preview_window.h"
#include "printing/print_commands.h"
#include "town/town_document.h"

#include <QScrollBar>

namespace burgolan {

void printPreview(const TownDocument& document, double zoom, QScrollBar& horizontal, QScrollBar& vertical,
                  QSize view, QWidget* parent)
{
    const QSize town = document.size();
    const PreviewLayout layout = previewLayout(town);

    PreviewWindow preview(parent);
    preview.fit(layout, previewPicture(document.image(), layout.picture.size()));
    platform().runModal(preview);
    if (!previewChoiceMade(preview.preview_x, preview.preview_y))
        return;

    // The chosen point comes to the view's middle at the zoom the view has.
    const QPoint scroll = previewScroll(preview.preview_x, preview.preview_y, zoomedSize(town, zoom),
                                        layout.picture.size(), view, horizontal.maximum(), vertical.maximum());
    // Setting a value moves the canvas through the scroll bars' own handling.
    horizontal.setValue(scroll.x());
    vertical.setValue(scroll.y());
}

} // namespace burgolan
