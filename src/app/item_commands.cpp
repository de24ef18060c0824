#include "app/item_commands.h"

#include "app/main_window.h"
#include "app/menu_actions.h"
#include "canvas/town_canvas.h"
#include "tools/building_rotation.h"
#include "tools/halo_dialog.h"
#include "tools/select_tool.h"
#include "tools/text_style.h"
#include "town/town_document.h"

#include <QAction>
#include <QCursor>
#include <QStatusBar>

#include <functional>

namespace burgolan {

namespace {

SelectTool* activeSelector(MainWindow& window)
{
    return window.menus().mSelect->isChecked() ? &window.selector() : nullptr;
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

void updateActions(MainWindow& window)
{
    const MenuActions& menus = window.menus();
    SelectTool& select = window.selector();
    const bool any = !select.selection().empty();
    for (QAction* action : {menus.mCut, menus.mCopy, menus.mDelete, menus.mBringToFront, menus.mSendToBack})
        action->setEnabled(any);
    menus.mMirrorItem->setEnabled(select.hasBuildings());
    menus.mPaste->setEnabled(select.canPaste());
}

// Calls `restyle` with the first selected label when the selection tool is in use and holds one.
bool withSelectedLabel(MainWindow& window, const std::function<void(SelectTool&, const LabelItem&)>& restyle)
{
    SelectTool* select = activeSelector(window);
    const LabelItem* label = select ? select->firstLabel() : nullptr;
    if (!label)
        return false;
    restyle(*select, *label);
    return true;
}

} // namespace

void installItemCommands(MainWindow& window)
{
    const MenuActions& menus = window.menus();
    SelectTool& select = window.selector();
    QObject::connect(menus.mCut, &QAction::triggered, &select, [&window, &select] {
        select.cut();
        updateActions(window);
    });
    QObject::connect(menus.mCopy, &QAction::triggered, &select, [&window, &select] {
        select.copy();
        updateActions(window);
    });
    QObject::connect(menus.mPaste, &QAction::triggered, &select, [&window, &select] {
        // What is pasted is selected: the selection tool takes over to show it.
        if (!window.menus().mSelect->isChecked())
            window.menus().mSelect->trigger();
        select.paste(pointerOnTown(*window.PictureTown()));
    });
    QObject::connect(menus.mDelete, &QAction::triggered, &select, &SelectTool::deleteSelection);
    QObject::connect(menus.mBringToFront, &QAction::triggered, &select, &SelectTool::bringToFront);
    QObject::connect(menus.mSendToBack, &QAction::triggered, &select, &SelectTool::sendToBack);
    QObject::connect(menus.mMirrorItem, &QAction::triggered, &select, &SelectTool::mirrorSelection);
    QObject::connect(&select, &SelectTool::selectionChanged, &window, [&window](const QString& description) {
        updateActions(window);
        if (description.isEmpty())
            window.statusBar()->clearMessage();
        else
            window.statusBar()->showMessage(description);
    });
    QObject::connect(&window.document(), &TownDocument::editNotKept, &window, [&window](const QString& name) {
        window.statusBar()->showMessage(
            QStringLiteral("\"%1\" was too large to keep for undo: nothing before it can be undone.").arg(name));
    });
    updateActions(window);
}

bool turnSelectedBuildings(MainWindow& window, int item)
{
    SelectTool* select = activeSelector(window);
    if (!select || !select->hasBuildings())
        return false;
    BuildingRotation& rotation = window.rotation();
    rotation.rememberMenuTurn(item);
    select->turnSelection(rotation.rotate_degrees, rotation.rotate_direction);
    return true;
}

bool turnSelectedBuildingsAgain(MainWindow& window)
{
    SelectTool* select = activeSelector(window);
    if (!select || !select->hasBuildings())
        return false;
    const BuildingRotation& rotation = window.rotation();
    select->turnSelection(rotation.rotate_degrees, rotation.rotate_direction);
    return true;
}

bool restyleSelectedFont(MainWindow& window)
{
    return withSelectedLabel(window, [&window](SelectTool& select, const LabelItem& label) {
        QFont font = label.font;
        if (chooseFont(window.CommonDialog1(), font, &window))
            select.restyleLabels([&font](LabelItem& l) { l.font = font; }, QStringLiteral("Label Font"));
    });
}

bool restyleSelectedColour(MainWindow& window)
{
    return withSelectedLabel(window, [&window](SelectTool& select, const LabelItem& label) {
        QColor ink = label.ink;
        if (chooseColour(window.CommonDialog1(), ink, &window))
            select.restyleLabels([&ink](LabelItem& l) { l.ink = ink; }, QStringLiteral("Label Color"));
    });
}

bool restyleSelectedHalo(MainWindow& window)
{
    return withSelectedLabel(window, [&window](SelectTool& select, const LabelItem& label) {
        int width = label.haloWidth;
        QColor colour = label.haloColor;
        if (chooseHalo(window.CommonDialog1(), width, colour, &window))
            select.restyleLabels(
                [&](LabelItem& l) {
                    l.haloWidth = width;
                    l.haloColor = colour;
                },
                QStringLiteral("Label Halo"));
    });
}

} // namespace burgolan
