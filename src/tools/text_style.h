#pragma once
// The look of text labels: Text Font chooses the font of the text cursor and of the canvas
// together, so the cursor shows the text as it will be printed; Text Color chooses the
// shared ForeColor, which brush dabs use too. A cancelled dialog changes nothing.
class QColor;
class QFont;
class QLabel;
class QWidget;

namespace burgolan {

class CommonDialog;
struct DrawingStyle;
struct TextStyle;

// The font dialog opened on `font`; true with the choice in `font`, false when cancelled.
bool chooseFont(CommonDialog& dialog, QFont& font, QWidget* parent);
// The colour dialog opened on `colour`; true with the choice in `colour`.
bool chooseColour(CommonDialog& dialog, QColor& colour, QWidget* parent);
// The font dialog opens on the cursor's font; the choice goes to the cursor and the labels' style.
void chooseTextFont(CommonDialog& dialog, TextStyle& style, QLabel& stDrawText, QWidget* parent);
// The colour dialog opens on the shared ForeColor; the choice becomes the ForeColor.
void chooseTextColor(CommonDialog& dialog, DrawingStyle& style, QWidget* parent);

} // namespace burgolan
