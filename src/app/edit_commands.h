#pragma once
// Edit > Undo and Redo: enabled while the town's history has a step that way, named after it.
class QAction;

namespace burgolan {

class CanvasOverlay;
class TownDocument;

// Connects mUndo and mRedo to the document and keeps their captions and states current. Both
// wipe the canvas overlay (the building preview, the brush outline) as any other change does.
void installEditCommands(TownDocument& document, QAction& undo, QAction& redo, CanvasOverlay& overlay);

} // namespace burgolan
