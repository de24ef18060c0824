#pragma once
// File > Place Picture...: a picture from a file placed on the town as an item of its own, its
// transparency kept (a drawn overlay, another program's layer, a scanned map).
#include <QPoint>

class QWidget;

namespace burgolan {

class CommonDialog;
class ItemSelection;
class TownDocument;
struct TownFilePlace;

// Lets the user choose a picture file (the dialog starts in the folder of the last town file),
// reads it as Open Town would, its transparency kept (town/files/picture_reader.h), and adds it
// as one step "Place Picture" with its middle at town pixel `centre`, then selects it. A file that
// cannot be read as a picture is refused with a message and its reason; nothing changes then.
void placePicture(TownDocument& document, ItemSelection& selection, CommonDialog& dialog,
                  const TownFilePlace& place, QPoint centre, QWidget* parent);

} // namespace burgolan
