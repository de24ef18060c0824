#pragma once
// The look of text labels: Text Font chooses the font of the text cursor and of the canvas
// together, so the cursor shows the text as it will be printed; Text Color chooses the
// canvas's ForeColor, which brush dabs share. A cancelled dialog changes nothing.
class QLabel;

namespace burgolan {

class MainWindow;

// The font dialog opens on the cursor's font; the choice goes to the cursor and the canvas.
void chooseTextFont(MainWindow& window, QLabel& stDrawText);
// The colour dialog opens on the canvas's ForeColor; the choice becomes its ForeColor.
void chooseTextColor(MainWindow& window);

} // namespace burgolan
