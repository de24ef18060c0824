#pragma once
// The grid over the town: View > Grid shows or hides it on the canvas (never in the town),
// View > Grid Settings... changes its look, File > Stamp Grid into Town draws it into the town
// as one undo step. Its look and whether it is shown are remembered between runs.
#include "core/grid/grid_paint.h"

#include <QObject>

class QWidget;

namespace burgolan {

class CommonDialog;
class TownCanvas;
class TownDocument;

class TownGrid : public QObject {
    Q_OBJECT
public:
    TownGrid(TownCanvas& canvas, TownDocument& document, CommonDialog& dialog, QWidget* parent);

    const GridLook& look() const { return look_; }
    bool shown() const { return shown_; }

    void setShown(bool shown);
    // Runs frmGrid; OK takes its grid.
    void settingsCommand();
    void stampCommand();

private:
    void showOnCanvas();

    TownCanvas& canvas_;
    TownDocument& document_;
    CommonDialog& dialog_;
    QWidget* parent_;
    GridLook look_;
    bool shown_ = false;
};

} // namespace burgolan
