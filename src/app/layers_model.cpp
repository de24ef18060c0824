#include "app/layers_model.h"

#include "town/layers/layer_operations.h"
#include "town/town_document.h"

#include <QMimeData>

#include <algorithm>

namespace burgolan {

namespace {

const QString& layerMimeType()
{
    static const QString type = QStringLiteral("application/x-burgolan-layer");
    return type;
}

} // namespace

LayersModel::LayersModel(TownDocument& document, QObject* parent)
    : QAbstractTableModel(parent)
    , document_(document)
{
    refresh();
}

LayerId LayersModel::layerAt(int row) const
{
    return row >= 0 && row < int(rows_.size()) ? rows_[std::size_t(row)].id : 0;
}

int LayersModel::rowOf(LayerId layer) const
{
    for (std::size_t row = 0; row < rows_.size(); ++row)
        if (rows_[row].id == layer)
            return int(row);
    return -1;
}

void LayersModel::refresh()
{
    std::vector<TownLayer> rows = document_.items().layers();
    std::reverse(rows.begin(), rows.end());
    if (rows == rows_)
        return;
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

int LayersModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(rows_.size());
}

int LayersModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant LayersModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= int(rows_.size()))
        return {};
    const LayerLook& look = rows_[std::size_t(index.row())].look;
    const bool visibleColumn = index.column() == VisibleColumn;
    if (visibleColumn || index.column() == LockedColumn) {
        if (role == Qt::CheckStateRole)
            return (visibleColumn ? look.visible : look.locked) ? Qt::Checked : Qt::Unchecked;
        if (role == Qt::ToolTipRole)
            return visibleColumn ? tr("Show or hide the layer")
                                 : tr("Lock the layer: its items cannot be picked or drawn on");
    } else if (role == Qt::DisplayRole || role == Qt::EditRole) {
        return look.name;
    }
    return {};
}

QVariant LayersModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case VisibleColumn: return tr("Shown");
    case LockedColumn: return tr("Locked");
    case NameColumn: return tr("Layer");
    default: return {};
    }
}

bool LayersModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    const LayerId layer = layerAt(index.row());
    if (!layer)
        return false;
    const bool checked = value.toInt() == Qt::Checked;
    if (index.column() == VisibleColumn && role == Qt::CheckStateRole)
        return showLayer(document_, layer, checked);
    if (index.column() == LockedColumn && role == Qt::CheckStateRole)
        return lockLayer(document_, layer, checked);
    if (index.column() == NameColumn && role == Qt::EditRole)
        return renameLayer(document_, layer, value.toString());
    return false;
}

Qt::ItemFlags LayersModel::flags(const QModelIndex& index) const
{
    // Between rows takes a drop; a row itself does not, so a drag never lands one layer in another.
    if (!index.isValid())
        return Qt::ItemIsDropEnabled;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled;
    if (index.column() == NameColumn)
        flags |= Qt::ItemIsEditable;
    else
        flags |= Qt::ItemIsUserCheckable;
    return flags;
}

Qt::DropActions LayersModel::supportedDropActions() const
{
    return Qt::MoveAction;
}

QStringList LayersModel::mimeTypes() const
{
    return {layerMimeType()};
}

QMimeData* LayersModel::mimeData(const QModelIndexList& indexes) const
{
    if (indexes.isEmpty() || !layerAt(indexes.first().row()))
        return nullptr;
    auto* data = new QMimeData;
    data->setData(layerMimeType(), QByteArray::number(indexes.first().row()));
    return data;
}

bool LayersModel::dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int, const QModelIndex& parent)
{
    if (!data || action != Qt::MoveAction || !data->hasFormat(layerMimeType()))
        return false;
    bool read = false;
    const int from = data->data(layerMimeType()).toInt(&read);
    if (!read)
        return false;
    // A drop onto a row lands before it; one below the last row, at the bottom.
    const int to = row >= 0 ? row : parent.isValid() ? parent.row() : rowCount();
    // The move is made here: the view's own removal of the dragged row afterwards finds nothing
    // to remove (removeRows is not offered).
    return moveRows({}, from, 1, {}, to);
}

bool LayersModel::moveRows(const QModelIndex& sourceParent, int sourceRow, int count,
                           const QModelIndex& destinationParent, int destinationChild)
{
    const LayerId layer = layerAt(sourceRow);
    if (sourceParent.isValid() || destinationParent.isValid() || count != 1 || !layer || destinationChild < 0
        || destinationChild > rowCount())
        return false;
    // The row it takes once it is out of its old place; rows count from the top, positions from
    // the bottom.
    const int newRow = destinationChild > sourceRow ? destinationChild - 1 : destinationChild;
    return moveLayerTo(document_, layer, std::size_t(rowCount() - 1 - newRow));
}

} // namespace burgolan
