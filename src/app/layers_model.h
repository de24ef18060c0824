#pragma once
// The town's layers as the Layers panel lists them: top first, one row a layer, with a column
// for its visibility, one for its lock and one for its name. Checking, renaming and dragging a
// row change the document (town/layers/layer_operations.h); the rows follow the document.
#include "town/items/town_layer.h"

#include <QAbstractTableModel>

#include <vector>

namespace burgolan {

class TownDocument;

class LayersModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { VisibleColumn, LockedColumn, NameColumn, ColumnCount };

    explicit LayersModel(TownDocument& document, QObject* parent = nullptr);

    // The layer of a row, 0 for none; the row of a layer, -1 for none.
    LayerId layerAt(int row) const;
    int rowOf(LayerId layer) const;
    // Reads the layers from the document again.
    void refresh();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // The columns' titles: what each box of a row says.
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // A row dragged to another place: the layer moves there, "Move Layer".
    Qt::DropActions supportedDropActions() const override;
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    bool dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                      const QModelIndex& parent) override;
    // Moves one row to before row `destinationChild` (rowCount() for the bottom).
    bool moveRows(const QModelIndex& sourceParent, int sourceRow, int count, const QModelIndex& destinationParent,
                  int destinationChild) override;

private:
    TownDocument& document_;
    std::vector<TownLayer> rows_; // top first
};

} // namespace burgolan
