#pragma once
// The Layers panel (dockLayers): the town's layers top first, each with a visible check, a lock
// check and its name (double-click or F2 renames it), the current layer as the selected row; below
// them Add, Delete, the current layer's opacity and whether it is the game master's only. Every
// change is one undo step of the document, and the panel follows the document (a step, undo,
// redo, another town).
#include "town/items/town_layer.h"

#include <QDockWidget>

class QCheckBox;
class QPushButton;
class QSpinBox;
class QTableView;

namespace burgolan {

class LayersModel;
class TownDocument;

class LayersPanel : public QDockWidget {
    Q_OBJECT
public:
    explicit LayersPanel(TownDocument& document, QWidget* parent = nullptr);

    LayersModel& model() { return *model_; }

    // The Add and Delete buttons' commands.
    void addLayer();
    void deleteLayer();
    // Shows the layers as the document has them, the current one selected.
    void refresh();

protected:
    // F2 in the list renames the layer there, before the Rotate menu's F2 takes it.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The user chose another row: its layer becomes current.
    void rowChosen(int row);

    TownDocument& document_;
    LayersModel* model_ = nullptr;
    QTableView* list_ = nullptr;
    QPushButton* delete_ = nullptr;
    QSpinBox* opacity_ = nullptr;
    QCheckBox* gameMaster_ = nullptr;
    bool refreshing_ = false;
};

} // namespace burgolan
