#pragma once
// Carrying out `burgolan --export OUT IN`: the town read with the program's own readers and
// written with its own writers, with no window, no settings and no recovery journal.
#include "app/export_request.h"

namespace burgolan {

// Screen pixels per inch a natural-size PDF lays the town out at when there is no screen.
inline constexpr double kExportNaturalDpi = 96;

// Reads request.input and writes request.output; a town file's items are kept in a town file.
// Progress goes to standard error when it is a terminal. Returns the program's exit status: 0
// when the file is written, 1 with the reason on standard error when it is not. Needs a
// QGuiApplication (the offscreen platform is enough).
int runExport(const ExportRequest& request);

} // namespace burgolan
