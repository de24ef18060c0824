#include "tools/select_points.h"

#include "canvas/pointer_snap.h"
#include "canvas/town_canvas.h"
#include "town/selection/item_operations.h"
#include "town/selection/item_selection.h"
#include "town/town_document.h"

#include <algorithm>

namespace burgolan {

SelectPoints::SelectPoints(TownDocument& document, const ItemSelection& selection, TownCanvas& canvas)
    : document_(document)
    , selection_(selection)
    , canvas_(canvas)
{
}

void SelectPoints::setShown(bool shown)
{
    shown_ = shown;
    if (!shown) {
        interrupt();
        picked_.reset();
    }
    showHandles();
}

void SelectPoints::refresh()
{
    if (picked_ && !pickedPath())
        picked_.reset();
    showHandles();
}

QPointF SelectPoints::townPoint(const ToolEvent& event) const
{
    // The canvas point over the zoom, not the town pixel the router rounds it to: a handle is
    // a few screen pixels wide, which is less than a pixel of a zoomed-in town.
    return event.view / canvas_.zoom();
}

std::vector<ItemId> SelectPoints::editedPaths() const
{
    std::vector<ItemId> paths;
    for (const ItemId id : inDrawingOrder(document_, selection_.ids()))
        if (pathOf(id))
            paths.push_back(id);
    std::reverse(paths.begin(), paths.end());
    return paths;
}

const PathItem* SelectPoints::pathOf(ItemId id) const
{
    return std::get_if<PathItem>(document_.items().find(id));
}

const PathItem* SelectPoints::pickedPath() const
{
    if (!picked_ || picked_->selected != selection_.ids())
        return nullptr;
    const PathItem* path = pathOf(picked_->path);
    return path && path->points.size() == picked_->count ? path : nullptr;
}

void SelectPoints::pick(ItemId path, std::size_t index, std::size_t count)
{
    picked_ = Pick{path, index, count, selection_.ids()};
    showHandles();
}

void SelectPoints::unpick()
{
    if (!picked_)
        return;
    picked_.reset();
    showHandles();
}

std::optional<ItemId> SelectPoints::handleUnder(const ToolEvent& event) const
{
    if (!shown_)
        return std::nullopt;
    const QPointF at = townPoint(event);
    for (const ItemId id : editedPaths())
        if (pointHandleAt(*pathOf(id), at, canvas_.zoom()))
            return id;
    return std::nullopt;
}

bool SelectPoints::pressHandle(const ToolEvent& event)
{
    insertion_.reset();
    const std::optional<ItemId> id = handleUnder(event);
    if (!id)
        return false;
    const PathItem& path = *pathOf(*id);
    const QPointF at = townPoint(event);
    const std::size_t index = *pointHandleAt(path, at, canvas_.zoom());
    pick(*id, index, path.points.size());
    drag_ = PointDrag{at, path.points[index]};
    return true;
}

void SelectPoints::pressItem(ItemId hit, const ToolEvent& event)
{
    unpick();
    insertion_.reset();
    if (!shown_)
        return;
    if (const PathItem* path = pathOf(hit))
        if (const std::optional<PointInsertion> point = insertionOnCurve(*path, townPoint(event)))
            insertion_ = Insertion{hit, *point};
}

void SelectPoints::move(const ToolEvent& event)
{
    if (!drag_)
        return;
    if (!pickedPath()) { // an undo in mid-drag took the point away
        drag_.reset();
        return;
    }
    // The point itself lands on the grid, however far from it the press took its handle.
    const QPointF to = snappedPoint(canvas_, event, drag_->start + (townPoint(event) - drag_->from));
    // A drag whose step an undo closed in mid-drag goes on as a step of its own.
    document_.continueEdit(QStringLiteral("Move Point"));
    movePicked(to, QStringLiteral("Move Point"));
}

void SelectPoints::release()
{
    drag_.reset();
    if (!insertion_)
        return;
    const Insertion insertion = *insertion_;
    insertion_.reset();
    const PathItem* path = pathOf(insertion.path);
    if (!path)
        return;
    const QString name = QStringLiteral("Add Point");
    // The press opened a step for a move that never came: it is this one.
    document_.renameEdit(name);
    const std::size_t count = path->points.size() + 1;
    if (document_.replaceItems({{insertion.path, withPointInserted(*path, insertion.point)}}, name))
        pick(insertion.path, insertion.point.index, count);
}

void SelectPoints::interrupt()
{
    drag_.reset();
    insertion_.reset();
}

bool SelectPoints::movePicked(QPointF to, const QString& stepName)
{
    const PathItem* path = pickedPath();
    if (!path)
        return false;
    if (path->points[picked_->index] == to)
        return true;
    return document_.replaceItems({{picked_->path, withPointMoved(*path, picked_->index, to)}}, stepName);
}

bool SelectPoints::nudgePicked(QPointF delta)
{
    const PathItem* path = pickedPath();
    if (!path)
        return false;
    movePicked(path->points[picked_->index] + delta, QStringLiteral("Move Point"));
    return true;
}

bool SelectPoints::deletePicked()
{
    const PathItem* path = pickedPath();
    if (!path)
        return false;
    const Pick gone = *picked_;
    picked_.reset();
    if (std::optional<PathItem> shorter = withPointRemoved(*path, gone.index))
        document_.replaceItems({{gone.path, std::move(*shorter)}}, QStringLiteral("Delete Point"));
    else
        document_.removeItems({gone.path}, QStringLiteral("Delete"));
    showHandles();
    return true;
}

void SelectPoints::showHandles()
{
    std::vector<QPointF> points;
    std::optional<std::size_t> picked;
    if (shown_) {
        const PathItem* pickedOne = pickedPath();
        std::vector<ItemId> paths = editedPaths();
        // In drawing order: the topmost path's handles lie on top.
        std::reverse(paths.begin(), paths.end());
        for (const ItemId id : paths) {
            const PathItem& path = *pathOf(id);
            if (&path == pickedOne)
                picked = points.size() + picked_->index;
            points.insert(points.end(), path.points.begin(), path.points.end());
        }
    }
    canvas_.overlay().showHandles(std::move(points), picked);
}

} // namespace burgolan
