#pragma once
// The file type lists of the Open Town, Place Picture and Save Town As dialogs, in the common dialog's
// "description|patterns|..." form.
#include <QString>

namespace burgolan {

// "All pictures" (every picture that opens) first, then "Bitmap files (*.bmp)".
QString openTownFilter();
// The same without Burgolan's own towns, which are no pictures: File > Place Picture's list.
QString placePictureFilter();

// One filter per format a town can be saved in, Burgolan towns first.
QString saveTownFilter();

// The 1-based place in saveTownFilter() of the format path's name asks for; 1 (Burgolan towns)
// when its extension names none.
int saveTownFilterIndex(const QString& path);
// The extension Save Town As adds to a name typed without one: the first of the format the
// filter at `filterIndex` (1-based) lists.
QString saveTownSuffix(int filterIndex);

} // namespace burgolan
