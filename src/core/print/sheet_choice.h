#pragma once
// Which sheets of a layout are printed: a poster leaves out the sheets that would show nothing
// but the background colour, never all of them.
#include "core/print/page_layout.h"

#include <QImage>
#include <QString>

#include <functional>
#include <vector>

namespace burgolan {

// Whether a rectangle of the town would print as nothing but the background colour.
using BlankPart = std::function<bool(const QRect& part)>;

// The indices of the sheets of `plan` to print, in order: all of them, or for a poster with
// skipBlankSheets those whose town pixels are not blank (an empty `blank` knows none). When
// every sheet is blank, all are printed.
std::vector<int> sheetsToPrint(const PagePlan& plan, const PrintOptions& options, const BlankPart& blank);

// Every pixel of `part` of `picture` (32 bits a pixel) is `colour`, alpha aside.
bool allOneColour(const QImage& picture, const QRect& part, QRgb colour);

// "1 page", "6 pages", "6 pages (2 blank sheets skipped)".
QString pageCountText(int printed, int skipped);

} // namespace burgolan
