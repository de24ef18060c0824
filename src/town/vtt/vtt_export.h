#pragma once
// A town as a Universal VTT map (.dd2vtt), the file Dungeondraft writes and Foundry VTT, Roll20,
// Fantasy Grounds and Owlbear Rodeo read: JSON with the grid, the walls that block sight (closed
// outlines in grid units) and the picture as base64 PNG. The picture is the players' (visible
// layers, never the game master's), laid out as vtt_layout.h says, and streamed: its rows are
// composed, deflated and base64-encoded strip by strip into the file, so neither the PNG nor its
// text is ever whole in memory and the town is never copied whole.
#include "town/vtt/vtt_layout.h"

#include <QPolygonF>
#include <QRgb>
#include <QString>

#include <functional>
#include <vector>

namespace burgolan {

class TownDocument;

struct VttOptions {
    GridGeometry grid;     // the town's grid: its cell (a hexagon's width) and offset
    int pixelsPerGrid = 0; // the picture's pixels per cell; 0 for the grid's own cell (1:1)
    QRect area;            // of the town; empty for the whole town
    QRgb background = qRgb(255, 255, 255); // fills the picture out to whole cells
};

// Told `done` of `total` picture rows are written; false to stop (Cancel).
using VttProgress = std::function<bool(int done, int total)>;

enum class VttOutcome { Written, Cancelled, Failed };

// The picture's side past which many virtual tabletops refuse it.
inline constexpr int kVttLargeSide = 16384;

// Writes the map of `town` to `path` through QSaveFile: a file already there is replaced only
// when the new one is complete, and a cancelled or failed export leaves nothing new behind.
// `walls` are the outlines that block sight (town pixels, of the same layers and area; empty
// for none). Failed comes with the reason in *error (if given).
VttOutcome writeVtt(const QString& path, const TownDocument& town, const VttOptions& options,
                    const std::vector<QPolygonF>& walls, const VttProgress& progress, QString* error);

} // namespace burgolan
