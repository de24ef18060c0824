#pragma once
// The town being edited: its picture, the items placed on it, the file it belongs to, whether it
// holds unsaved drawing, and its undo history. The picture is the base with every item drawn over
// it in order: addItem() and addDabs() draw a new item, and undo takes it out again by drawing
// its rectangles anew. Every change announces the rectangles it touched.
#include "town/items/town_items.h"
#include "town/freed_memory.h"
#include "town/town_edit.h"

#include <QImage>
#include <QObject>
#include <QUndoStack>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace burgolan {

class TownDocument : public QObject {
    Q_OBJECT
public:
    explicit TownDocument(QObject* parent = nullptr);
    ~TownDocument() override;

    // The town's pixels. Read through this reference only: a copy that outlives a change would
    // make the next change copy the whole town.
    const QImage& image() const { return image_; }
    QSize size() const { return image_.size(); }
    int width() const { return image_.width(); }
    int height() const { return image_.height(); }

    // The file the town was opened from or last saved to; empty for a new town.
    const QString& fileName() const { return fileName_; }
    bool hasFile() const { return !fileName_.isEmpty(); }
    // True while the town holds drawing that its file (if any) does not.
    bool isChanged() const;

    // Takes a new town (New Town, Open Town): unchanged, with no items and an empty history.
    // `colour` says the picture is all of that colour (a new town), so its base costs nothing.
    void replaceTown(QImage image, const QString& fileName = {}, std::optional<QRgb> colour = {});
    // The same for a town opened with its items: `image` is their base with every one drawn over.
    void replaceTown(QImage image, TownItems items, const QString& fileName);
    // The town as it stands is now in `fileName`: unchanged from here.
    void markSaved(const QString& fileName);

    // Opens one undo step that lasts until endEdit(), however many changes it holds.
    void beginEdit(const QString& name);
    // Names the open step (a stamp that turns into a scatter).
    void renameEdit(const QString& name);
    // A drag goes on: opens a step `name` unless one is open (an undo in mid-drag closed it).
    void continueEdit(const QString& name);
    // Pushes the open step when it changed the town; nothing happens without an open step.
    void endEdit();
    bool editOpen() const { return open_ != nullptr; }

    // Makes `edit`, the one way every change of the items is made. Outside an open step it is a
    // step of its own called `name`. `progress` hears of the bands of rows a wide item is drawn
    // in. False when it cannot be made (see TownItems::apply): nothing changes then.
    bool apply(ItemEdit edit, const QString& name = QString(), const TownItems::Progress& progress = {});
    // Every edit in turn, in one step. False when none could be made.
    bool apply(std::vector<ItemEdit> edits, const QString& name = QString());

    // Whether new drawing may go onto the current layer; when it is hidden or locked, says why
    // (drawingRefused) and answers false.
    bool currentLayerTakesDrawing();
    // The same for the usual edits. addItem() draws `item` over every other one of its layer; 0
    // when there is no memory to keep the base under it.
    // It goes onto the current layer; returns its id, or 0 when nothing was drawn (no memory, or
    // the current layer is hidden or locked: drawingRefused() says so).
    ItemId addItem(TownItem item, const QString& name = QString(), const TownItems::Progress& progress = {});
    // The layer new items go onto: the one set last while it is there, else the topmost.
    LayerId currentLayer() const;
    void setCurrentLayer(LayerId layer);
    // Brush dabs: added to the stroke the open step is painting when it has this look and is
    // still the topmost item, or else a new stroke.
    void addDabs(const std::vector<QPointF>& dabs, double radius, const QColor& rim, const QColor& fill,
                 const QString& name = QString());
    // Takes items out of the town, or moves them by `delta` (several moves of an item in one
    // open step, a drag, are one edit). False when none of `ids` could be changed.
    bool removeItems(const std::vector<ItemId>& ids, const QString& name = QString());
    bool moveItems(const std::vector<ItemId>& ids, QPoint delta, const QString& name = QString());
    // Puts each new version in its item's place (a turned building, a restyled label).
    bool replaceItems(const std::vector<std::pair<ItemId, TownItem>>& changes, const QString& name = QString());
    // Brings the items above every other item, or sends them below, keeping their own order.
    bool reorderItems(const std::vector<ItemId>& ids, bool toFront, const QString& name = QString());
    const TownItems& items() const { return items_; }

    bool canUndo() const;
    bool canRedo() const;
    QString undoText() const;
    QString redoText() const;
    // Both close an open step first.
    void undo();
    void redo();
    const QUndoStack& history() const { return history_; }

    // Bytes the history may hold (the items and pictures its steps keep); past it the oldest steps go.
    std::int64_t historyBudget() const { return budget_; }
    void setHistoryBudget(std::int64_t bytes);
    // Bytes the history holds now, the open step included.
    std::int64_t historyBytes() const;

signals:
    // Town pixels inside `rect` changed (an edit, undo, redo). One change may announce several
    // rectangles, one signal each.
    void changed(const QRect& rect);
    // A new picture, possibly of another size (New Town, Open Town).
    void townReplaced();
    // fileName() changed.
    void fileNameChanged(const QString& fileName);
    // isChanged() turned to `changed`.
    void changedStateChanged(bool changed);
    // What can be undone or redone, or their names, may have changed.
    void historyChanged();
    // The step `name` was too large for the history's memory: it was drawn, and nothing before
    // it can be undone any more.
    void editNotKept(const QString& name);
    // A step that changed the town ended: `made` are its edits as they were made (a drag's moves
    // of an item as one edit, a stroke as one item with all its dabs), `kept` whether it went into
    // the history. Emitted before anything else can change the items.
    void stepEnded(const QString& name, const std::vector<ItemEdit>& made, bool kept);
    // addItem() drew nothing because the current layer is hidden or locked; `why` says so.
    void drawingRefused(const QString& why);
    // undo() or redo() moved through the history by one step.
    void undone();
    void redone();
    // markSaved(): the town as it stands is in a file.
    void saved();

private:
    friend class TownEdit;
    struct OpenStep;

    void finishStep();
    // Applies the record's edits (undo: last first) and keeps the edits that take them back.
    void applyRecord(EditRecord& record, bool reverse);
    // apply() of one edit into the open step.
    bool applyInStep(ItemEdit edit, std::vector<QRect>& rects, const TownItems::Progress& progress);
    // Opens a step of its own for a change outside any; true when it did.
    bool openOwnStep(const QString& name);
    void announce(const std::vector<QRect>& rects);
    // Drops the `count` oldest steps and any redo steps, keeping the clean state where it was.
    void rebuildHistory(int count);
    void clearHistory(bool keepCleanState);
    // Emits the signals whose state differs from before a change.
    void settle(bool wasChanged);
    void setFileName(const QString& fileName);

    QImage image_;
    TownItems items_;
    QString fileName_;
    QUndoStack history_;
    LayerId currentLayer_ = kFirstLayer;
    std::unique_ptr<OpenStep> open_;
    std::int64_t budget_;
    FreedHistoryMemory freedMemory_;
    bool rebuilding_ = false;
};

} // namespace burgolan
