#pragma once
// Where an export is written: the save dialog opens beside the town's file, named after it ("Town"
// for a town without one), with the export's own extension and filter.
#include "platform/common_dialog.h"

#include <QString>

#include <optional>

class QWidget;

namespace burgolan {

// The full path chosen, with `extension` added when the user typed none; nothing when the dialog
// is cancelled. `townFileName` is empty for a town with no file.
std::optional<QString> askExportPath(const QString& townFileName, CommonDialog& dialog, const QString& title,
                                     const QString& extension, const QString& filter, QWidget* parent);

} // namespace burgolan
