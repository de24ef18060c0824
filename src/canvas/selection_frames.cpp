#include "canvas/selection_frames.h"

#include "canvas/canvas_overlay.h"
#include "town/selection/item_selection.h"
#include "town/town_document.h"

namespace burgolan {

void showSelectionFrames(const ItemSelection& selection, CanvasOverlay& overlay, QObject* owner)
{
    QObject::connect(&selection, &ItemSelection::changed, owner, [&selection, &overlay] {
        std::vector<QRect> frames;
        frames.reserve(selection.ids().size());
        for (const ItemId id : selection.ids())
            frames.push_back(selection.document().items().boundsOf(id));
        overlay.showSelection(frames);
    });
}

} // namespace burgolan
