#include "app/layers_panel.h"

#include "app/layers_model.h"
#include "town/layers/layer_operations.h"
#include "town/town_document.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QHeaderView>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QVBoxLayout>

namespace burgolan {

LayersPanel::LayersPanel(TownDocument& document, QWidget* parent)
    : QDockWidget(tr("Layers"), parent)
    , document_(document)
{
    setObjectName(QStringLiteral("dockLayers"));
    // Shown and hidden by View > Layers only, always at the window's right edge, so that the
    // window can grow and shrink by it.
    setFeatures(QDockWidget::NoDockWidgetFeatures);
    setAllowedAreas(Qt::RightDockWidgetArea);

    auto* body = new QWidget(this);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(4, 4, 4, 4);

    model_ = new LayersModel(document, this);
    list_ = new QTableView(body);
    list_->setObjectName(QStringLiteral("layerList"));
    list_->setModel(model_);
    // The box columns say what they are: a user cannot tell "shown" from "locked" otherwise.
    list_->horizontalHeader()->setSectionsClickable(false);
    list_->horizontalHeader()->setHighlightSections(false);
    list_->verticalHeader()->hide();
    list_->setShowGrid(false);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    list_->setDragDropMode(QAbstractItemView::DragDrop);
    list_->setDefaultDropAction(Qt::MoveAction);
    list_->setDragDropOverwriteMode(false);
    list_->setDropIndicatorShown(true);
    list_->horizontalHeader()->setSectionResizeMode(LayersModel::VisibleColumn, QHeaderView::ResizeToContents);
    list_->horizontalHeader()->setSectionResizeMode(LayersModel::LockedColumn, QHeaderView::ResizeToContents);
    list_->horizontalHeader()->setStretchLastSection(true);
    list_->installEventFilter(this);
    column->addWidget(list_);

    auto* buttons = new QHBoxLayout;
    auto* add = new QPushButton(tr("Add"), body);
    add->setObjectName(QStringLiteral("layerAdd"));
    add->setToolTip(tr("Add a layer above the current one"));
    delete_ = new QPushButton(tr("Delete"), body);
    delete_->setObjectName(QStringLiteral("layerDelete"));
    delete_->setToolTip(tr("Delete the current layer with its items"));
    opacity_ = new QSpinBox(body);
    opacity_->setObjectName(QStringLiteral("layerOpacity"));
    opacity_->setRange(0, kFullOpacity);
    opacity_->setSuffix(QStringLiteral(" %"));
    opacity_->setToolTip(tr("The current layer's opacity"));
    // Typing a number changes the layer once, when it is entered, not at every digit.
    opacity_->setKeyboardTracking(false);
    buttons->addWidget(add);
    buttons->addWidget(delete_);
    buttons->addWidget(opacity_);
    gameMaster_ = new QCheckBox(tr("Game master's only"), body);
    gameMaster_->setObjectName(QStringLiteral("layerGameMaster"));
    gameMaster_->setToolTip(tr("Keep the current layer out of the players' pictures and of printing"));
    column->addLayout(buttons);
    column->addWidget(gameMaster_);
    setWidget(body);

    connect(add, &QPushButton::clicked, this, &LayersPanel::addLayer);
    connect(delete_, &QPushButton::clicked, this, &LayersPanel::deleteLayer);
    connect(opacity_, &QSpinBox::valueChanged, this, [this](int value) {
        if (!refreshing_)
            setLayerOpacity(document_, document_.currentLayer(), value);
    });
    connect(gameMaster_, &QCheckBox::toggled, this, [this](bool checked) {
        if (!refreshing_)
            setLayerGameMasterOnly(document_, document_.currentLayer(), checked);
    });
    connect(list_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { rowChosen(current.row()); });
    // F2 renames whichever column of the row was clicked.
    connect(list_->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& current) {
        if (current.isValid() && current.column() != LayersModel::NameColumn)
            list_->selectionModel()->setCurrentIndex(current.siblingAtColumn(LayersModel::NameColumn),
                                                     QItemSelectionModel::NoUpdate);
    });
    // A reset makes a new selection model's state; the current row is chosen again after it.
    connect(model_, &QAbstractItemModel::modelReset, this, &LayersPanel::refresh);
    connect(&document, &TownDocument::historyChanged, this, &LayersPanel::refresh);
    connect(&document, &TownDocument::townReplaced, this, &LayersPanel::refresh);
    refresh();
}

void LayersPanel::addLayer()
{
    addLayerAboveCurrent(document_);
    refresh();
    // The new layer's name is ready to be typed over, as a name is given right after making it.
    list_->setFocus();
    list_->edit(list_->currentIndex());
}

void LayersPanel::deleteLayer()
{
    deleteCurrentLayer(document_);
    refresh();
}

bool LayersPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == list_ && event->type() == QEvent::ShortcutOverride
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F2) {
        event->accept();
        return true;
    }
    return QDockWidget::eventFilter(watched, event);
}

void LayersPanel::rowChosen(int row)
{
    if (refreshing_)
        return;
    if (const LayerId layer = model_->layerAt(row)) {
        document_.setCurrentLayer(layer);
        refresh();
    }
}

void LayersPanel::refresh()
{
    if (refreshing_)
        return;
    refreshing_ = true;
    model_->refresh();
    const LayerId current = document_.currentLayer();
    const int row = model_->rowOf(current);
    const QModelIndex name = model_->index(row, LayersModel::NameColumn);
    if (list_->currentIndex().row() != row)
        list_->setCurrentIndex(name);
    if (!list_->selectionModel()->isRowSelected(row, {}))
        list_->selectionModel()->select(name, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    delete_->setEnabled(model_->rowCount() > 1);
    if (const TownLayer* layer = document_.items().findLayer(current)) {
        opacity_->setValue(layer->look.opacity);
        gameMaster_->setChecked(layer->look.gameMasterOnly);
    }
    refreshing_ = false;
}

} // namespace burgolan
