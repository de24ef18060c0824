#pragma once
// The Print Options choice, remembered between runs.
#include "core/print/print_options.h"

namespace burgolan {

// The remembered choice; values missing or out of range fall back to the start values or are
// pulled into range.
PrintOptions loadPrintOptions();
void savePrintOptions(const PrintOptions& options);

} // namespace burgolan
