#pragma once
// Where the building list read at start-up is: `townfile/Color/ColorList.txt` below the folder
// the program was started in, or, where that folder has none (the installed program started from
// anywhere else), the lists installed with the program, in share/burgolan beside its prefix.
#include <QString>

namespace burgolan {

struct ListPlace {
    QString folder; // ends with a slash
    QString file;
};

// The start-up list's place for a program started in `currentFolder` from `programFolder`. When
// neither has a list, the current folder's (which the load then says cannot be read).
ListPlace defaultListPlace(const QString& currentFolder, const QString& programFolder);

} // namespace burgolan
