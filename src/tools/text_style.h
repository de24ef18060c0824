#pragma once
// The look of text labels: Text Font chooses the font of the text cursor and of the canvas
// together, so the cursor shows the text as it will be printed; Text Color chooses the
// canvas's ForeColor, which brush dabs share. A cancelled dialog changes nothing.
class QLabel;
class QWidget;

namespace burgolan {

class CommonDialog;
class PictureSurface;

// The font dialog opens on the cursor's font; the choice goes to the cursor and the canvas.
void chooseTextFont(CommonDialog& dialog, PictureSurface& canvas, QLabel& stDrawText, QWidget* parent);
// The colour dialog opens on the canvas's ForeColor; the choice becomes its ForeColor.
void chooseTextColor(CommonDialog& dialog, PictureSurface& canvas, QWidget* parent);

} // namespace burgolan
