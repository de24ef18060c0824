#include "tools/street_liner.h"

#include "canvas/canvas_overlay.h"
#include "canvas/town_canvas.h"
#include "palette/building_palette.h"
#include "palette/lining_houses.h"
#include "tools/line_street_dialog.h"
#include "tools/lining_settings.h"
#include "town/lining/lining_obstacles.h"
#include "town/town_document.h"

#include <QCoreApplication>
#include <QRandomGenerator>

namespace burgolan {

namespace {

QString text(const char* source)
{
    return QCoreApplication::translate("LineStreet", source);
}

void showPreview(CanvasOverlay& overlay, const std::vector<BuildingItem>& houses)
{
    overlay.clear();
    for (const BuildingItem& house : houses)
        overlay.showPicture(house.topLeft, house.picture);
}

} // namespace

void lineTheStreet(const ToolContext& context, ItemId streetId)
{
    TownDocument& document = context.document;
    const auto* found = std::get_if<PathItem>(document.items().find(streetId));
    if (!found || found->points.size() < 2)
        return;
    const PathItem street = *found;
    if (!document.currentLayerTakesDrawing())
        return; // it has said why
    const std::vector<LiningHouse> houses = liningHouses(context.palette);
    if (houses.empty()) {
        context.platform().warning(context.window, text(QT_TRANSLATE_NOOP("LineStreet", "There are no buildings to line the street with.")),
                                   text(QT_TRANSLATE_NOOP("LineStreet", "Line the Street")));
        return;
    }
    LiningOptions start = loadLiningOptions();
    start.scale = context.palette.buildingScale();
    // One seed for the window's life, so that what is placed is what the preview showed.
    start.seed = QRandomGenerator::global()->generate();

    const QRect townRect(QPoint(0, 0), document.size());
    const LiningBlocked blocked = [&](const BuildingItem& house) {
        return !townRect.intersects(QRect(house.topLeft, house.picture.size()))
               || liningBlocked(document.items(), streetId, house);
    };
    LineStreetDialog dialog(start, context.window);
    CanvasOverlay& overlay = context.canvas.overlay();
    std::vector<BuildingItem> placed;
    const auto preview = [&] {
        placed = lineStreet(street, houses, dialog.options(), blocked);
        showPreview(overlay, placed);
    };
    QObject::connect(&dialog, &LineStreetDialog::optionsChanged, &dialog, preview);
    preview();
    const bool accepted = context.platform().runModal(dialog) == QDialog::Accepted;
    overlay.clear();
    if (!accepted)
        return;
    saveLiningOptions(dialog.options());
    std::vector<ItemEdit> edits;
    edits.reserve(placed.size());
    for (BuildingItem& house : placed)
        edits.emplace_back(AddItem{0, TownItem(std::move(house)), OrderPlace::top(), document.currentLayer()});
    if (!edits.empty())
        document.apply(std::move(edits), text(QT_TRANSLATE_NOOP("LineStreet", "Line the Street")));
}

} // namespace burgolan
