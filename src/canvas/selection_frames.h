#pragma once
// The selected items' dashed frames on the canvas's overlay, kept current while the selection
// or the town changes, whatever tool is in use: the user sees what Delete would take.
class QObject;

namespace burgolan {

class CanvasOverlay;
class ItemSelection;

// Follows `selection` on `overlay` for as long as `owner` lives.
void showSelectionFrames(const ItemSelection& selection, CanvasOverlay& overlay, QObject* owner);

} // namespace burgolan
