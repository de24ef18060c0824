#include "app/layer_commands.h"

#include "app/layers_panel.h"
#include "app/main_window.h"
#include "app/menu_actions.h"
#include "platform/platform.h"
#include "tools/select_tool.h"
#include "town/layers/layer_operations.h"

#include <QAction>
#include <QLayout>
#include <QStatusBar>

#include <algorithm>

namespace burgolan {

namespace {

// Asks which layer the selection goes onto and moves it there, "Move to Layer".
void moveSelectionToLayer(MainWindow& window, LayersPanel& panel)
{
    TownDocument& document = window.document();
    std::vector<TownLayer> layers = document.items().layers();
    std::reverse(layers.begin(), layers.end()); // listed top first, as the panel lists them
    QStringList names;
    int chosen = 0;
    for (const TownLayer& layer : layers) {
        if (layer.id == document.currentLayer())
            chosen = int(names.size());
        names << layer.look.name;
    }
    if (!platform().chooseFromList(&window, QObject::tr("Move to Layer"), QObject::tr("Layer:"), names, chosen)
        || chosen < 0 || chosen >= int(layers.size()))
        return;
    moveItemsToLayer(document, window.selection().ids(), layers[std::size_t(chosen)].id);
    panel.refresh();
}

} // namespace

void showLayersPanel(MainWindow& window, LayersPanel& panel, bool shown)
{
    if (panel.isVisibleTo(&window) == shown)
        return;
    const QSize client = window.client()->size();
    panel.setVisible(shown);
    // The dock takes its room from the client area at once; the window grows by that much.
    window.layout()->activate();
    const QSize taken = client - window.client()->size();
    window.resize(window.size() + taken);
}

LayersPanel* installLayerCommands(MainWindow& window)
{
    const MenuActions& menus = window.menus();
    auto* panel = new LayersPanel(window.document(), &window);
    window.addDockWidget(Qt::RightDockWidgetArea, panel);
    panel->hide();
    QObject::connect(menus.mLayers, &QAction::toggled, panel,
                     [&window, panel](bool shown) { showLayersPanel(window, *panel, shown); });
    QObject::connect(menus.mAddLayer, &QAction::triggered, panel, [&window, panel] {
        panel->addLayer();
        window.menus().mLayers->setChecked(true);
    });
    QObject::connect(menus.mMoveToLayer, &QAction::triggered, panel,
                     [&window, panel] { moveSelectionToLayer(window, *panel); });
    QObject::connect(&window.selector(), &SelectTool::layerPicked, panel, &LayersPanel::refresh);
    QObject::connect(&window.document(), &TownDocument::drawingRefused, &window,
                     [&window](const QString& why) { window.statusBar()->showMessage(why, 10000); });
    return panel;
}

} // namespace burgolan
