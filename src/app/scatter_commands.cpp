#include "app/scatter_commands.h"

#include "app/main_window.h"
#include "palette/building_palette.h"
#include "platform/settings.h"
#include "tools/building_tool.h"

#include <QAction>

namespace burgolan {

namespace {

const QString kTurnsKey = QStringLiteral("scatter/turns");
const QString kMirrorKey = QStringLiteral("scatter/mirror");

} // namespace

void installScatterCommands(MainWindow& window)
{
    const MenuActions& menus = window.menus();
    BuildingTool& building = window.buildingTool();
    QObject::connect(menus.mScatterClear, &QAction::triggered, &window.palette(),
                     [&window] { window.palette().clearScatterSet(); });

    const std::pair<QAction*, ScatterTurns> choices[] = {
        {menus.mTurnNone, ScatterTurns::None}, {menus.mTurnQuarter, ScatterTurns::Quarter},
        {menus.mTurnAny, ScatterTurns::AnyAngle}, {menus.mTurnFollow, ScatterTurns::FollowDrag}};
    // The remembered choices first, then the connections that keep them.
    const auto settings = programSettings();
    const int remembered = settings->value(kTurnsKey, int(ScatterTurns::None)).toInt();
    for (const auto& [action, turns] : choices)
        if (int(turns) == remembered)
            action->setChecked(true);
    menus.mMirror->setChecked(settings->value(kMirrorKey, false).toBool());
    for (const auto& [action, turns] : choices) {
        QObject::connect(action, &QAction::toggled, &building, [&building, turns = turns](bool checked) {
            if (!checked)
                return;
            building.scatter_turns = turns;
            programSettings()->setValue(kTurnsKey, int(turns));
        });
        if (action->isChecked())
            building.scatter_turns = turns;
    }
    // Off at every start.
    QObject::connect(menus.mCentreOnPointer, &QAction::toggled, &building,
                     [&building](bool checked) { building.centre_on_pointer = checked; });
    building.scatter_mirror = menus.mMirror->isChecked();
    QObject::connect(menus.mMirror, &QAction::toggled, &building, [&building](bool checked) {
        building.scatter_mirror = checked;
        programSettings()->setValue(kMirrorKey, checked);
    });
}

} // namespace burgolan
