#pragma once
// The ordered items over a town's base, and the town picture kept equal to the base with every
// item drawn over it in order. Adding an item draws only it; taking one out or putting one back
// draws again only the rectangles it covers, from the base and the items near them.
#include "town/items/item_index.h"
#include "town/items/town_base.h"
#include "town/items/town_item.h"

#include <QImage>

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <unordered_map>
#include <optional>
#include <vector>

namespace burgolan {

// Rows drawn at once when an item spans a wide town (a grid): a band's layer stays small.
int drawBandRows(int width);
// How many such bands a town of `width` x `height` is drawn in.
int drawBands(int width, int height);

class TownItems {
public:
    using Progress = std::function<void(int done, int total)>;

    // No items, over a base of one colour or (without one) of the town as it is now.
    void reset(QSize town, std::optional<QRgb> colour);

    // Draws `item` into `town` over every other item and returns its id, or 0 when there is no
    // memory to keep the base under it (nothing is drawn then). `changed` gets the rectangles
    // drawn; `progress` hears of each band of rows drawn.
    ItemId add(QImage& town, TownItem item, std::vector<QRect>& changed, const Progress& progress = {});
    // Asked after each item drawn, with how many are drawn: false stops the drawing.
    using CarryOn = std::function<bool(std::size_t drawn)>;
    // add() of every item in turn (a town opened with its items), drawing them with one painter.
    // False when there is no memory to keep the base under one, or when `carryOn` said to stop;
    // those before it stay.
    bool addAll(QImage& town, std::vector<TownItem> items, const CarryOn& carryOn = {});
    // add() of every item under its own id, above every item there is (a town brought back from
    // a record of its items); the ids must rise and lie in lowest..next-1, which become the
    // bounds new ids are taken from. False when they do not, or without memory for the base.
    bool restore(QImage& town, std::vector<std::pair<ItemId, TownItem>> items, ItemId next, ItemId lowest);
    // The bounds of the ids handed out so far: a record of the items keeps them.
    ItemId nextId() const { return next_; }
    ItemId lowestId() const { return lowest_; }
    // Adds `dabs` to the end of stroke `id`, which must be the topmost item, drawing only them.
    bool addDabs(QImage& town, ItemId id, const std::vector<QPointF>& dabs, std::vector<QRect>& changed);
    // Takes item `id` out and draws what it covered again. Returns the item.
    TownItem take(QImage& town, ItemId id, std::vector<QRect>& changed);
    // Puts back an item taken out, in its old place in the order.
    void putBack(QImage& town, ItemId id, TownItem item, std::vector<QRect>& changed);

    // Puts `item` in the place of item `id`, in the same place in the order (a turned building, a
    // restyled label), and draws again where either lies. Returns the item it replaced, or
    // nullopt (nothing changed) when `id` is not there or there is no memory for the base.
    std::optional<TownItem> replace(QImage& town, ItemId id, TownItem item, std::vector<QRect>& changed);
    // Gives item `id` the id `to`, which puts it at that place in the order, and draws it again.
    // `to` must be free: frontId() for the top, backId() for the bottom, or its id from before.
    void renumber(QImage& town, ItemId id, ItemId to, std::vector<QRect>& changed);
    // Ids that place an item above, or below, every item there is or was.
    ItemId frontId() { return next_++; }
    ItemId backId() { return --lowest_; }

    // Moves item `id` by `delta`, keeping its place in the order, and draws again where it was
    // and where it is now. Grids stay where they are.
    void move(QImage& town, ItemId id, QPoint delta, std::vector<QRect>& changed);

    // The topmost item under town pixel `at`: a building where its picture is not transparent, a
    // label inside its lettering's box, a stroke on one of its dabs. 0 when none (grids are not
    // picked).
    ItemId itemAt(QPoint at) const;
    // The items (not grids) whose rectangle lies inside `area`, in drawing order.
    std::vector<ItemId> itemsInside(const QRect& area) const;
    // The rectangle an item takes on the town, for showing it selected.
    QRect boundsOf(ItemId id) const;

    // Draws `area` of `town` again: the base, then the items that reach it, in order.
    void redraw(QImage& town, const QRect& area) const;
    // Every item drawn whole, in order, over `picture` (the town's size).
    void drawAll(QImage& picture) const;

    const TownItem* find(ItemId id) const;
    // Every item, in drawing order.
    std::vector<const TownItem*> ordered() const;
    // Every item's id, in drawing order.
    std::vector<ItemId> ids() const;
    ItemId topmost() const { return order_.empty() ? 0 : *order_.rbegin(); }
    std::size_t count() const { return items_.size(); }
    const TownBase& base() const { return base_; }

private:
    struct Entry {
        TownItem item;
        std::vector<QRect> areas; // inside the town
        QRect box;                // a label's lettering box inside the town: indexed too, for the pointer
        std::vector<QRect> runs;  // a long stroke's runs of dabs (strokeRuns)
    };

    Entry entry(TownItem item, std::vector<QRect> areas) const;
    // Keeps the item under `id`, in its place in the order and in the index (nothing is drawn).
    void place(ItemId id, TownItem item, std::vector<QRect> areas);
    void index(ItemId id, const Entry& entry);
    void unindex(ItemId id, const Entry& entry);

    bool addNumbered(QImage& town, std::vector<std::pair<ItemId, TownItem>> items, const CarryOn& carryOn = {});
    bool keepBase(const QImage& town, const std::vector<QRect>& areas);
    void redraw(QImage& town, const QRect& area, QImage* scratch) const;
    // redraw() of every area, merged where there are very many.
    void redrawAll(QImage& town, const std::vector<QRect>& areas) const;
    // False when `keepGoing` stopped a grid between its bands (it is then drawn in part).
    bool draw(QImage& town, const TownItem& item, const std::vector<QRect>& areas, const Progress& progress,
              const std::function<bool()>& keepGoing = {}) const;
    std::vector<QRect> inside(const std::vector<QRect>& areas) const;

    QSize town_;
    TownBase base_;
    ItemIndex index_;
    std::unordered_map<ItemId, Entry> items_;
    std::set<ItemId> order_; // the ids of items_, which are their drawing order
    // Ids start high so that items sent to the back have room below them.
    static constexpr ItemId kFirstId = ItemId(1) << 40;
    ItemId next_ = kFirstId;
    ItemId lowest_ = kFirstId;
};

} // namespace burgolan
