#pragma once
// File > Open Town, Save Town and Save Town As: a town is stored as one picture, in the format
// its file name's extension names (BMP, PNG, JPEG, WebP). Opening replaces the document's town
// by the file's picture; saving writes the town and marks the document saved only when the
// file really holds it.
#include <QString>

class QWidget;

namespace burgolan {

class CommonDialog;
class TownDocument;

// Where the town file dialogs start and the name Save Town As suggests: the last town file
// opened or saved, kept across New Town.
struct TownFilePlace {
    QString town_folder;
    QString town_file;
};

// Asks before discarding unsaved drawing, lets the user choose a file and makes its picture
// the town. A file that cannot be read as a town leaves everything as it was.
void openTown(TownDocument& document, CommonDialog& dialog, TownFilePlace& place, QWidget* parent);

// The question Open Town asks before unsaved drawing would go; true when it may go.
bool mayDiscardTownForOpen(const TownDocument& document, QWidget* parent);
// Makes the picture in `path` the town, or shows the File Warning and changes nothing.
bool openTownFile(TownDocument& document, const QString& path, TownFilePlace& place, QWidget* parent);
// The same for a file named in the system's own bytes (the command line). Qt holds file names as
// UTF-8, so a name that is not cannot be reached through a QString: that file is read through
// a descriptor opened by its bytes, and the town comes in without a file name (Save Town As
// asks for one) rather than with a name that would save somewhere else.
bool openTownFileNamed(TownDocument& document, const QByteArray& localName, TownFilePlace& place, QWidget* parent);

// Writes the town to the file it belongs to, in that file's format. Does nothing for a town
// without a file.
void saveTown(TownDocument& document, QWidget* parent);

// Lets the user choose a file name (town_file suggested) and writes the town there.
void saveTownAs(TownDocument& document, CommonDialog& dialog, TownFilePlace& place, QWidget* parent);

} // namespace burgolan
