#pragma once
// frmTextPath, Tools > Text Along Path...: the text of a label to set along the selected path,
// which side of the path it lies on (its centre line, above or below it as the text reads) and,
// beside it, how far from the centre line. OK is there only with some text; Cancel (or Escape)
// places nothing.
#include "core/curve/curve_text.h"

#include <QDialog>
#include <QString>

class QComboBox;
class QDialogButtonBox;
class QLineEdit;
class QSpinBox;

namespace burgolan {

// What frmTextPath asks for.
struct TextAlongAnswer {
    QString text;
    CurveSide side = CurveSide::Centre;
    int distance = 0; // pixels from the centre line, above or below
};

class TextPathDialog : public QDialog {
    Q_OBJECT
public:
    // Opens on `start`'s side and distance, the text box empty.
    explicit TextPathDialog(const TextAlongAnswer& start, QWidget* parent = nullptr);

    TextAlongAnswer answer() const;

private:
    // The distance counts only beside the path; OK needs some text.
    void followChoices();

    QLineEdit* text_ = nullptr;
    QComboBox* side_ = nullptr;
    QSpinBox* distance_ = nullptr;
    QDialogButtonBox* buttons_ = nullptr;
};

// Runs frmTextPath from `answer`'s side and distance; true with the choice in `answer` on OK.
bool askTextAlongPath(TextAlongAnswer& answer, QWidget* parent);

} // namespace burgolan
