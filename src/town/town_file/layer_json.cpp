#include "town/town_file/layer_json.h"

#include <QJsonValue>

#include <cmath>

namespace burgolan {

void writeLayerLook(JsonText& json, const LayerLook& look)
{
    json.raw("{").key("name").string(look.name).raw(",").key("visible").boolean(look.visible);
    json.raw(",").key("locked").boolean(look.locked).raw(",").key("opacity").number(look.opacity);
    json.raw(",").key("gm").boolean(look.gameMasterOnly).raw("}");
}

std::optional<LayerLook> readLayerLook(const QJsonObject& object)
{
    const QJsonValue name = object.value(QLatin1String("name"));
    const QJsonValue visible = object.value(QLatin1String("visible"));
    const QJsonValue locked = object.value(QLatin1String("locked"));
    const QJsonValue opacity = object.value(QLatin1String("opacity"));
    const QJsonValue gm = object.value(QLatin1String("gm"));
    const double percent = opacity.toDouble(-1);
    if (!name.isString() || name.toString().size() > kMaxLayerNameLength || !visible.isBool() || !locked.isBool()
        || !gm.isBool() || !opacity.isDouble() || !(percent >= 0 && percent <= kFullOpacity) || percent != std::floor(percent))
        return std::nullopt;
    return LayerLook{name.toString(), visible.toBool(), locked.toBool(), int(percent), gm.toBool()};
}

} // namespace burgolan
