#pragma once
// File > Export Picture: the town as the players see it written to a PNG, JPEG or WebP file.
class QWidget;

namespace burgolan {

class CommonDialog;
class TownDocument;
struct GridLook;

// frmExportPicture (through the platform), then the save dialog, then the picture written with
// `grid` as the grid drawn over it when asked. A cancel at either ends the command; a failure is
// reported and leaves any file of that name as it was.
void exportPicture(const TownDocument& document, CommonDialog& dialog, const GridLook& grid, QWidget* parent);

} // namespace burgolan
