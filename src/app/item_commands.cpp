#include "app/item_commands.h"

#include "app/main_window.h"
#include "app/menu_actions.h"
#include "canvas/town_canvas.h"
#include "platform/platform.h"
#include "tools/building_rotation.h"
#include "tools/halo_dialog.h"
#include "tools/select_tool.h"
#include "tools/text_style.h"
#include "town/selection/item_operations.h"
#include "town/selection/selection_description.h"
#include "town/selection/selection_picture.h"
#include "town/town_document.h"

#include <QAction>
#include <QCursor>
#include <QStatusBar>

#include <functional>

namespace burgolan {

namespace {

// The Rotate menu and the label styles reach the selection only from the selection tool:
// building, drawing and label modes keep their own meaning of those commands.
bool selectionToolInUse(const MainWindow& window)
{
    return window.menus().mSelect->isChecked();
}

// The town pixel under the pointer, when the pointer is over the town where it shows.
std::optional<QPoint> pointerOnTown(TownCanvas& canvas)
{
    const QPoint at = canvas.mapFromGlobal(QCursor::pos());
    if (!canvas.visibleRegion().contains(at))
        return std::nullopt;
    const QPoint pixel = canvas.townPixelAt(at);
    if (!canvas.image().rect().contains(pixel))
        return std::nullopt;
    return pixel;
}

// Whether the selection holds something the Rotate menu turns: a building, or a label not set
// along a curve.
bool selectionTurns(MainWindow& window)
{
    return hasSelectedBuildings(window.document(), window.selection())
           || hasSelectedTurnableLabels(window.document(), window.selection());
}

void updateActions(MainWindow& window)
{
    const MenuActions& menus = window.menus();
    const bool any = !window.selection().isEmpty();
    for (QAction* action :
         {menus.mCut, menus.mCopy, menus.mDelete, menus.mBringToFront, menus.mSendToBack, menus.mSelectNone,
          menus.mMoveToLayer})
        action->setEnabled(any);
    menus.mMirrorItem->setEnabled(hasSelectedBuildings(window.document(), window.selection()));
    // Every other tool turns the current building with the Rotate menu, as it always did.
    const bool turns = !selectionToolInUse(window) || selectionTurns(window);
    for (QAction* action : menus.mRotateDegrees)
        action->setEnabled(turns);
    menus.mRotatePrev->setEnabled(turns);
    menus.mPaste->setEnabled(!window.itemClipboard().isEmpty());
}

// Keeps the selected items for Paste, and puts their picture on the system clipboard for other
// programs while it is of a size worth handing over.
void copyItems(MainWindow& window)
{
    copySelected(window.document(), window.selection(), window.itemClipboard());
    if (auto picture = selectionPicture(window.document(), window.selection().ids()))
        platform().setClipboardImage(*picture);
}

// Calls `restyle` with the first selected label when the selection tool is in use and the
// selection holds one.
bool withSelectedLabel(MainWindow& window, const std::function<void(const LabelItem&)>& restyle)
{
    const LabelItem* label =
        selectionToolInUse(window) ? firstSelectedLabel(window.document(), window.selection()) : nullptr;
    if (!label)
        return false;
    restyle(*label);
    return true;
}

void restyleLabels(MainWindow& window, const std::function<void(LabelItem&)>& change, const QString& stepName)
{
    restyleSelectedLabels(window.document(), window.selection(), change, stepName);
}

} // namespace

void installItemCommands(MainWindow& window)
{
    const MenuActions& menus = window.menus();
    TownDocument& document = window.document();
    ItemSelection& selection = window.selection();
    QObject::connect(menus.mCut, &QAction::triggered, &window, [&window] {
        copyItems(window);
        cutSelected(window.document(), window.selection(), window.itemClipboard());
        updateActions(window);
    });
    QObject::connect(menus.mCopy, &QAction::triggered, &window, [&window] {
        copyItems(window);
        updateActions(window);
    });
    QObject::connect(menus.mPaste, &QAction::triggered, &window, [&window] {
        pasteItems(window.document(), window.selection(), window.itemClipboard(), pointerOnTown(*window.PictureTown()));
    });
    // With the selection tool in use and a path's point picked, Delete (the key is this item's)
    // takes that point.
    QObject::connect(menus.mDelete, &QAction::triggered, &window, [&window, &document, &selection] {
        if (!(selectionToolInUse(window) && window.selector().deletePickedPoint()))
            deleteSelected(document, selection);
    });
    QObject::connect(menus.mSelectAll, &QAction::triggered, &selection, &ItemSelection::selectAll);
    QObject::connect(menus.mSelectNone, &QAction::triggered, &selection, &ItemSelection::clear);
    QObject::connect(menus.mBringToFront, &QAction::triggered, &window,
                     [&document, &selection] { bringSelectedToFront(document, selection); });
    QObject::connect(menus.mSendToBack, &QAction::triggered, &window,
                     [&document, &selection] { sendSelectedToBack(document, selection); });
    QObject::connect(menus.mMirrorItem, &QAction::triggered, &window,
                     [&document, &selection] { mirrorSelectedBuildings(document, selection); });
    // The selection is announced after every change of the town while it holds items; the status
    // bar shows it again when its description changed or the bar went blank (a menu's tip passed),
    // so that another message (a step too large for undo) stays meanwhile.
    QObject::connect(&selection, &ItemSelection::changed, &window, [&window, shown = QString()]() mutable {
        updateActions(window);
        const QString description = describeSelection(window.selection());
        if (description == shown && !window.statusBar()->currentMessage().isEmpty())
            return;
        shown = description;
        if (description.isEmpty())
            window.statusBar()->clearMessage();
        else
            window.statusBar()->showMessage(description);
    });
    QObject::connect(&document, &TownDocument::editNotKept, &window, [&window](const QString& name) {
        window.statusBar()->showMessage(
            QStringLiteral("\"%1\" was too large to keep for undo: nothing before it can be undone.").arg(name));
    });
    // The Rotate menu's state follows the tool in use.
    QObject::connect(menus.mSelect, &QAction::toggled, &window, [&window] { updateActions(window); });
    updateActions(window);
}

bool turnSelectionByMenu(MainWindow& window, int item)
{
    if (!selectionToolInUse(window) || !selectionTurns(window))
        return false;
    BuildingRotation& rotation = window.rotation();
    rotation.rememberMenuTurn(item);
    turnSelectedItems(window.document(), window.selection(), rotation.rotate_degrees, rotation.rotate_direction);
    return true;
}

bool turnSelectionAgain(MainWindow& window)
{
    if (!selectionToolInUse(window) || !selectionTurns(window))
        return false;
    const BuildingRotation& rotation = window.rotation();
    turnSelectedItems(window.document(), window.selection(), rotation.rotate_degrees, rotation.rotate_direction);
    return true;
}

bool restyleSelectedFont(MainWindow& window)
{
    return withSelectedLabel(window, [&window](const LabelItem& label) {
        QFont font = label.font;
        if (chooseFont(window.CommonDialog1(), font, &window))
            restyleLabels(window, [&font](LabelItem& l) { l.font = font; }, QStringLiteral("Label Font"));
    });
}

bool restyleSelectedColour(MainWindow& window)
{
    return withSelectedLabel(window, [&window](const LabelItem& label) {
        QColor ink = label.ink;
        if (chooseColour(window.CommonDialog1(), ink, &window))
            restyleLabels(window, [&ink](LabelItem& l) { l.ink = ink; }, QStringLiteral("Label Color"));
    });
}

bool restyleSelectedHalo(MainWindow& window)
{
    return withSelectedLabel(window, [&window](const LabelItem& label) {
        int width = label.haloWidth;
        QColor colour = label.haloColor;
        if (chooseHalo(window.CommonDialog1(), width, colour, &window))
            restyleLabels(
                window,
                [&](LabelItem& l) {
                    l.haloWidth = width;
                    l.haloColor = colour;
                },
                QStringLiteral("Label Halo"));
    });
}

} // namespace burgolan
