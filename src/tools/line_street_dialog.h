#pragma once
// Line the Street...: the sides of the street to line, how far the houses stand back from its
// edge, the gap between them and its jitter, and the building scale they are placed at.
#include "town/lining/street_lining.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QSpinBox;

namespace burgolan {

class LineStreetDialog : public QDialog {
    Q_OBJECT
public:
    // Starts from `options`; their scale and seed are kept as they are.
    LineStreetDialog(const LiningOptions& options, QWidget* parent);
    LiningOptions options() const;

    QComboBox* Sides() const { return sides_; }
    QSpinBox* Setback() const { return setback_; }
    QSpinBox* Gap() const { return gap_; }
    QSpinBox* Jitter() const { return jitter_; }

signals:
    // A value in the window changed: the preview follows.
    void optionsChanged();

private:
    LiningOptions start_;
    QComboBox* sides_;
    QSpinBox* setback_;
    QSpinBox* gap_;
    QSpinBox* jitter_;
    QLabel* scale_;
};

} // namespace burgolan
