#pragma once
// A town's layers: every item lies on one, and the layers lie over the base in their order, each
// drawn at its opacity, a hidden one not at all. A locked layer's items cannot be picked; a layer
// for the game master's eyes only is left out of what the players get.
#include <QString>

#include <cstdint>

namespace burgolan {

// A layer's name: given once, never changed, never given again in the same town.
using LayerId = std::uint64_t;

inline constexpr int kFullOpacity = 100;

// What a layer is besides its place among the layers.
struct LayerLook {
    QString name;
    bool visible = true;
    bool locked = false;
    int opacity = kFullOpacity; // per cent
    bool gameMasterOnly = false;
    bool operator==(const LayerLook&) const = default;

    // Its items show exactly as they would with no layers at all.
    bool plain() const { return visible && opacity == kFullOpacity; }
};

struct TownLayer {
    LayerId id = 0;
    LayerLook look;
    bool operator==(const TownLayer&) const = default;
};

// The one layer of a new town, an opened picture, and a town file written before layers.
inline constexpr LayerId kFirstLayer = 1;
inline QString firstLayerName() { return QStringLiteral("Town"); }

} // namespace burgolan
