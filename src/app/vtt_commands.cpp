#include "app/vtt_commands.h"

#include "app/main_window.h"
#include "app/menu_actions.h"
#include "platform/common_dialog.h"
#include "platform/export_path.h"
#include "platform/platform.h"
#include "platform/settings.h"
#include "tools/grid_settings.h"
#include "town/town_document.h"
#include "town/vtt/player_walls.h"

#include <QAction>
#include <QSettings>

namespace burgolan {

namespace {

const QString kBlockSight = QStringLiteral("Vtt/BuildingsBlockSight");
const QString kNoGridCell = QStringLiteral("Vtt/NoGridCell");

const QString kExportText = QStringLiteral("Exporting the map for the virtual tabletop...");

} // namespace

bool loadVttBlockSight()
{
    return programSettings()->value(kBlockSight, true).toBool();
}

int loadVttNoGridCell()
{
    return std::clamp(programSettings()->value(kNoGridCell, GridGeometry().cell).toInt(), kMinGridCell, kMaxGridCell);
}

void saveVttChoice(const VttChoice& choice)
{
    const auto settings = programSettings();
    settings->setValue(kBlockSight, choice.blockSight);
    settings->setValue(kNoGridCell, choice.noGridCell);
}

void exportForTabletop(const TownDocument& document, CommonDialog& dialog, QWidget* parent)
{
    // Grid Settings' grid whether shown or not; none until one was ever chosen.
    const std::optional<GridGeometry> grid = gridLookSaved() ? std::optional(loadGridLook().geometry) : std::nullopt;
    VttChoice start;
    start.blockSight = loadVttBlockSight();
    start.noGridCell = loadVttNoGridCell();
    VttExportWindow window(document.size(), grid, start, parent);
    if (platform().runModal(window) != QDialog::Accepted)
        return;
    const VttChoice choice = window.choice();
    saveVttChoice(choice);

    const std::optional<QString> chosen =
        askExportPath(document.fileName(), dialog, QStringLiteral("Export for Virtual Tabletop"), QStringLiteral("dd2vtt"),
                      QStringLiteral("Universal VTT maps (*.dd2vtt)|*.dd2vtt"), parent);
    if (!chosen)
        return;
    const QString& path = *chosen;

    const std::vector<QPolygonF> walls = choice.blockSight ? playerWalls(document, choice.options.area)
                                                           : std::vector<QPolygonF>();
    const std::optional<VttLayout> layout = vttLayout(document.size(), choice.options.area, choice.options.grid,
                                                      choice.options.pixelsPerGrid);
    std::unique_ptr<Progress> progress =
        platform().startProgress(parent, kExportText, layout ? layout->pictureSize.height() : 1);
    QString error;
    const VttOutcome outcome = writeVtt(path, document, choice.options, walls,
                                        [&progress](int done, int) { return progress->advance(done); }, &error);
    progress.reset();
    if (outcome == VttOutcome::Failed)
        platform().warning(parent, QStringLiteral("The map could not be written to %1.").arg(path),
                           QStringLiteral("File Warning"), error);
}

void installVttCommands(MainWindow& window)
{
    QObject::connect(window.menus().mExportVtt, &QAction::triggered, &window,
                     [&window] { exportForTabletop(window.document(), window.CommonDialog1(), &window); });
}

} // namespace burgolan
