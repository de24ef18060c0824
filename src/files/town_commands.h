#pragma once
// File > Open Town, Save Town and Save Town As: a town is stored as one picture, in the format
// its file name's extension names (BMP, PNG, JPEG, WebP). Opening replaces the document's town
// by the file's picture once it is read (files/town_opener.h); saving writes the town and marks the document saved only when the
// file really holds it.
#include <QString>

class QWidget;

namespace burgolan {

class CommonDialog;
class TownDocument;
class TownOpener;

// Where the town file dialogs start and the name Save Town As suggests: the last town file
// opened or saved, kept across New Town.
struct TownFilePlace {
    QString town_folder;
    QString town_file;
};

// Asks before discarding unsaved drawing, lets the user choose a file and starts opening it
// (TownOpener): a file that cannot be read as a town leaves everything as it was.
void openTown(TownOpener& opener, const TownDocument& document, CommonDialog& dialog, TownFilePlace& place,
              QWidget* parent);

// The question Open Town asks before unsaved drawing would go; true when it may go.
bool mayDiscardTownForOpen(const TownDocument& document, QWidget* parent);

// The dialogs start in the folder of the town file last opened or saved, and Save Town As
// suggests its name.
void rememberTownFile(TownFilePlace& place, const QString& path);

// Writes the town to the file it belongs to, in that file's format. Does nothing for a town
// without a file.
void saveTown(TownDocument& document, QWidget* parent);

// Lets the user choose a file name (town_file suggested) and writes the town there.
void saveTownAs(TownDocument& document, CommonDialog& dialog, TownFilePlace& place, QWidget* parent);

} // namespace burgolan
