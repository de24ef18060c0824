#pragma once
// frmHalo, Tools > Options > Text Halo...: the width (0, none, to 4 pixels) and colour of the
// outline around placed labels and the text cursor. The colour button asks the platform's
// colour dialog; only OK changes anything, and the choice is remembered between runs.
#include <QColor>
#include <QDialog>

class QSpinBox;

namespace burgolan {

class ColourButton;
class CommonDialog;
struct TextStyle;
class TextCursor;

class HaloDialog : public QDialog {
    Q_OBJECT
public:
    HaloDialog(int width, const QColor& colour, CommonDialog& colourDialog, QWidget* parent = nullptr);

    int width() const;
    QColor colour() const;

private:
    QSpinBox* width_ = nullptr;
    ColourButton* colour_ = nullptr;
};

// Runs frmHalo on the labels' halo; OK gives the choice to the style and the text cursor.
// The halo dialog opened on `width` and `colour`; true with the choice in them.
bool chooseHalo(CommonDialog& dialog, int& width, QColor& colour, QWidget* parent);
void chooseTextHalo(CommonDialog& dialog, TextStyle& style, TextCursor& cursor, QWidget* parent);

} // namespace burgolan
