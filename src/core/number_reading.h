#pragma once
// Reading the number at the start of a text box, in the classic BASIC way, and turning the New
// Town dialog's entries into town sides.
#include "core/files/bmp/town_image.h"

#include <QString>
#include <optional>

namespace burgolan {

// The number at the start of `text`, or 0 when there is none.
// - Blanks (space, tab, line feed) are skipped wherever they occur in the scan: " 1 2" reads 12.
// - Decimal: optional sign, digits with an optional full stop (always '.', whatever the locale),
//   optional exponent E or D (either case) with optional sign and at least one digit.
//   Reading stops at the first character that does not fit: "300px" reads 300, "1.2.3" 1.2,
//   "1e" 1, ".5" 0.5.
// - "&H" or "&O" (either case) at the start reads hexadecimal or octal digits ("&H1F" 31,
//   "&O17" 15), unsigned and without a sign; with no digits after it the text reads 0.
// - A number too large for a double reads as +-infinity, one too small as 0.
double readLeadingNumber(const QString& text);

// The sides a town may have, in pixels.
inline constexpr int kMinTownSide = 1;

// A town side typed into the New Town dialog: readLeadingNumber rounded to nearest, halves to
// even ("12.5" 12, "13.5" 14). Empty when the result lies outside kMinTownSide..kMaxTownSide,
// which includes empty or non-numeric text (0), negative numbers and huge exponents.
std::optional<int> townSizeFromText(const QString& text);

} // namespace burgolan
