#pragma once
// The ordered items over a town's base, and the town picture kept equal to the base with every
// item drawn over it in order. Adding an item draws only it; taking one out or putting one back
// draws again only the rectangles it covers, from the base and the items near them.
#include "town/items/item_edit.h"
#include "town/items/item_index.h"
#include "town/items/item_order.h"
#include "town/items/town_base.h"
#include "town/items/town_item.h"
#include "town/items/town_layer.h"

#include <QImage>

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <optional>
#include <vector>

class QPainter;

namespace burgolan {

// Rows drawn at once when an item spans a wide town (a grid): a band's layer stays small.
int drawBandRows(int width);
// How many such bands a town of `width` x `height` is drawn in.
int drawBands(int width, int height);

// An item as the town keeps it.
struct PlacedItem {
    ItemId id = 0;
    TownItem item;
    std::vector<QRect> areas; // inside the town
    ItemPlace place = 0;
    LayerId layer = kFirstLayer;
    QRect box;                     // a label's lettering box inside the town: indexed too, for the pointer
    std::vector<QRect> runs;       // a long stroke's runs of dabs (strokeRuns)
};

class TownItems {
public:
    using Progress = std::function<void(int done, int total)>;

    // Moved, never copied: the index points at the items where they are kept.
    TownItems() = default;
    TownItems(const TownItems&) = delete;
    TownItems& operator=(const TownItems&) = delete;
    TownItems(TownItems&&) = default;
    TownItems& operator=(TownItems&&) = default;

    // No items, over a base of one colour or (without one) of the town as it is now.
    void reset(QSize town, std::optional<QRgb> colour);

    // Draws `item` into `town` over every other item and returns its new id, or 0 when there is
    // no memory to keep the base under it (nothing is drawn then). `changed` gets the rectangles
    // drawn; `progress` hears of each band of rows drawn.
    ItemId add(QImage& town, TownItem item, std::vector<QRect>& changed, const Progress& progress = {});
    // Asked after each item drawn, with how many are drawn: false stops the drawing.
    using CarryOn = std::function<bool(std::size_t drawn)>;
    // add() of every item in turn (a town opened with its items), drawing them with one painter.
    // False when there is no memory to keep the base under one, or when `carryOn` said to stop;
    // those before it stay.
    bool addAll(QImage& town, std::vector<TownItem> items, const CarryOn& carryOn = {});

    // Items under their own ids on their own layers, which replace the one the town has (a town
    // file that names them), into a town with no items. False, changing nothing, when the layers
    // repeat an id or are none, or an item's id is 0 or repeated, or its layer is not among them.
    struct Listed {
        ItemId id = 0;
        LayerId layer = kFirstLayer;
        TownItem item;
    };
    bool addAll(QImage& town, std::vector<TownLayer> layers, std::vector<Listed> items, const CarryOn& carryOn = {});

    // Where the ids and places handed out so far have reached: a record of the items keeps them,
    // so that the same edits give the same ids and places again.
    struct Counters {
        ItemId nextId = 1;
        ItemPlace front = 0; // the next item on top takes this place
        ItemPlace back = 0;  // the last item sent to the bottom took this one
        LayerId nextLayer = kFirstLayer + 1;
        bool operator==(const Counters&) const = default;
    };
    Counters counters() const { return {nextId_, front_, back_, nextLayer_}; }
    struct Placed {
        ItemId id = 0;
        ItemPlace place = 0;
        TownItem item;
        LayerId layer = kFirstLayer;
    };
    // The layers and items of a record, each item under its own id and place, drawn in order over
    // a town with no items, and the counters as the record kept them. False (drawing nothing) when
    // the layers are none or repeat, the ids repeat, the places do not rise within a layer, an item
    // lies on no layer listed, or the counters do not lie past them; or without memory for the base.
    bool restore(QImage& town, std::vector<TownLayer> layers, std::vector<Placed> items, Counters counters);

    // Adds `dabs` to the end of stroke `id`, which must be the topmost item of its layer, drawing
    // only them where nothing can lie over them.
    bool addDabs(QImage& town, ItemId id, const std::vector<QPointF>& dabs, std::vector<QRect>& changed);

    // Makes `edit`, drawing again what it changed, and returns the edit that takes it back (the
    // item it carried is moved into the town). Nullopt when it cannot be made (an item that is
    // not there, an id or place taken, a grid moved, no memory for the base): nothing changed,
    // and `edit` is as it was.
    std::optional<ItemEdit> apply(QImage& town, ItemEdit& edit, std::vector<QRect>& changed,
                                  const Progress& progress = {});

    // The topmost item under town pixel `at`: a building where its picture is not transparent, a
    // label inside its lettering's box, a stroke on one of its dabs. 0 when none (grids are not
    // picked).
    ItemId itemAt(QPoint at) const;
    // The items (not grids) whose rectangle lies inside `area`, in drawing order.
    std::vector<ItemId> itemsInside(const QRect& area) const;
    // The items of `layer` whose areas reach into `area`, in drawing order.
    std::vector<ItemId> itemsOfLayerNear(LayerId layer, const QRect& area) const;
    // The rectangle an item takes on the town, for showing it selected.
    QRect boundsOf(ItemId id) const;

    // Draws `area` of `town` again: the base, then the items that reach it, in order, layer by layer
    // at each layer's opacity (a hidden one not at all).
    void redraw(QImage& town, const QRect& area) const;
    // Which layers a drawing takes in, by their look (a hidden one never shows, whatever it says).
    using LayerFilter = std::function<bool(const LayerLook&)>;
    // redraw() of `area` of `town` into `picture`, whose pixel (0, 0) is town pixel `origin`,
    // leaving out the layers `takes` refuses; `town` itself is read, never changed. Drawn shifted
    // by `origin`, the edge of a curve may come out a shade apart from the town's own pixels.
    void drawPart(const QImage& town, QImage& picture, QPoint origin, const QRect& area, const LayerFilter& takes) const;
    // The items of `layer` alone, drawn at full opacity over `picture` (clear, premultiplied),
    // whose pixel (0, 0) is town pixel `origin`: what the layer adds to the town, for a program
    // that lays the layers over the base itself.
    void drawLayerAlone(LayerId layer, QImage& picture, QPoint origin) const;
    // The rectangle of the town the items of `layer` reach; empty when it holds none.
    QRect layerBounds(LayerId layer) const;
    // redraw() of every area, merged where there are very many (what an edit draws again).
    void redrawAll(QImage& town, const std::vector<QRect>& areas) const;
    // Every item drawn whole, in order, over `picture` (the town's size).
    void drawAll(QImage& picture) const;

    // The layers, bottom first.
    std::vector<TownLayer> layers() const;
    const TownLayer* findLayer(LayerId id) const;
    // The layer an item lies on; 0 when the item is not there.
    LayerId layerOf(ItemId id) const;
    // The topmost layer.
    LayerId topLayer() const { return layers_.back().layer.id; }

    const TownItem* find(ItemId id) const;
    // The item's place in the drawing order; nullopt when it is not there.
    std::optional<ItemPlace> placeOf(ItemId id) const;
    // Every item, in drawing order.
    std::vector<const TownItem*> ordered() const;
    // Every item's id, in drawing order.
    std::vector<ItemId> ids() const;
    // Every item as the town keeps it, in no particular order: for work that takes each item on
    // its own, where walking the drawing order would cost a look-up per item.
    template <typename Visit>
    void forEachPlaced(Visit&& visit) const
    {
        for (const auto& [id, entry] : items_)
            visit(entry);
    }

    // The same of the layers that show and are not locked: what Select All takes.
    std::vector<ItemId> pickableIds() const;
    // The item is there, on a layer that shows and is not locked: it may be selected.
    bool isPickable(ItemId id) const;
    // The topmost item of the topmost layer that holds any.
    ItemId topmost() const;
    // The topmost item of `layer`; 0 when it holds none.
    ItemId topmostOf(LayerId layer) const;
    std::size_t count() const { return items_.size(); }
    // Whether any label follows a path (following_labels.h).
    bool hasFollowers() const { return followers_ > 0; }
    const TownBase& base() const { return base_; }

private:
    using Entry = PlacedItem;

    Entry entry(ItemId id, TownItem item, std::vector<QRect> areas, ItemPlace place, LayerId layer) const;
    // Keeps the item under `id` at `place` on `layer`, in the order and in the index (nothing is
    // drawn).
    void place(ItemId id, ItemPlace place, LayerId layer, TownItem item, std::vector<QRect> areas);
    void index(const Entry& entry);
    void unindex(const Entry& entry);
    // The place `where` names, taking a new one for the top or the bottom (a place named must be
    // free: the caller looks).
    ItemPlace takePlace(const OrderPlace& where);

    std::optional<ItemEdit> add(QImage& town, AddItem& edit, std::vector<QRect>& changed, const Progress& progress);
    std::optional<ItemEdit> remove(QImage& town, const RemoveItem& edit, std::vector<QRect>& changed);
    std::optional<ItemEdit> move(QImage& town, MoveItem& edit, std::vector<QRect>& changed);
    std::optional<ItemEdit> replace(QImage& town, ReplaceItem& edit, std::vector<QRect>& changed);
    std::optional<ItemEdit> reorder(QImage& town, const ReorderItem& edit, std::vector<QRect>& changed);
    std::optional<ItemEdit> moveToLayer(QImage& town, const MoveToLayer& edit, std::vector<QRect>& changed);
    std::optional<ItemEdit> addLayer(const AddLayer& edit);
    std::optional<ItemEdit> removeLayer(const RemoveLayer& edit);
    std::optional<ItemEdit> changeLayer(QImage& town, const ChangeLayer& edit, std::vector<QRect>& changed);
    std::optional<ItemEdit> moveLayer(QImage& town, const MoveLayer& edit, std::vector<QRect>& changed);

    struct LayerEntry {
        TownLayer layer;
        ItemOrder order; // its items by their places
    };
    // The layer's index among layers_, or layers_.size() when there is none.
    std::size_t rankOf(LayerId id) const;
    ItemOrder& orderOf(LayerId id) { return layers_[rankOf(id)].order; }
    // Every area of the layer's items.
    std::vector<QRect> layerAreas(const LayerEntry& layer) const;
    // The items near `part` in drawing order, layer by layer.
    std::vector<const PlacedItem*> drawnNear(const QRect& part) const;
    bool allPlain() const;
    // Takes `layers` in place of the town's (which hold no items); false when they are none or
    // repeat an id.
    bool setLayers(std::vector<TownLayer> layers);
    bool placeTaken(ItemPlace place) const;
    // addNumbered() where a layer is hidden or see-through: the items are kept, then the town is
    // drawn again band by band.
    bool placeThenRedraw(QImage& town, std::vector<Placed> items, const CarryOn& carryOn);
    // Takes item `id` out and draws what it covered again.
    Entry take(QImage& town, ItemId id, std::vector<QRect>& changed);
    // Puts an item in at `place` (free) on `layer`, drawing its areas again whole, in order.
    void putAt(QImage& town, ItemId id, ItemPlace place, LayerId layer, TownItem item, std::vector<QRect>& changed);

    bool addNumbered(QImage& town, std::vector<Placed> items, const CarryOn& carryOn = {});
    bool keepBase(const QImage& town, const std::vector<QRect>& areas);
    void redraw(QImage& town, const QRect& area, QImage* scratch) const;
    // The items near `part` of the layers `takes` lets in (all when empty) drawn over it with
    // `painter`, layer by layer at each layer's opacity.
    void drawLayers(QPainter& painter, const QRect& part, QImage* scratch, const LayerFilter& takes) const;
    // Items from..to of `items` (one layer's) drawn over `part` with `painter`.
    void drawItems(QPainter& painter, const std::vector<const PlacedItem*>& items, std::size_t from, std::size_t to,
                   const QRect& part, QImage* scratch) const;
    // Items of a layer that shows and is not locked are picked by the pointer.
    static bool pickable(const LayerLook& look) { return look.visible && !look.locked; }

    // False when `keepGoing` stopped a grid between its bands (it is then drawn in part).
    bool draw(QImage& town, const TownItem& item, const std::vector<QRect>& areas, const Progress& progress,
              const std::function<bool()>& keepGoing = {}) const;
    std::vector<QRect> inside(const std::vector<QRect>& areas) const;

    QSize town_;
    TownBase base_;
    ItemIndex index_;
    std::unordered_map<ItemId, Entry> items_;
    std::vector<LayerEntry> layers_; // bottom first, never none
    // Places start high so that items sent to the back have room below them.
    static constexpr ItemPlace kFirstPlace = ItemPlace(1) << 40;
    ItemId nextId_ = 1;
    ItemPlace front_ = kFirstPlace;
    ItemPlace back_ = kFirstPlace;
    LayerId nextLayer_ = kFirstLayer + 1;
    std::size_t followers_ = 0; // labels that follow a path
};

} // namespace burgolan
