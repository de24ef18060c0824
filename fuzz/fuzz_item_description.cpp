// Fuzz target: any bytes as a town file's description of its items. Whatever is read back must be
// within the limits the reader promises, name only members inside the file, and come through a
// second writing and reading unchanged.
#include "town/items/drawing_work.h"
#include "town/town_file/item_description.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

using namespace burgolan;

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

bool insideTown(QSize size)
{
    return size.width() >= 1 && size.width() <= 32767 && size.height() >= 1 && size.height() <= 32767;
}

void checkItem(const TownItem& item)
{
    if (const auto* stroke = std::get_if<StrokeItem>(&item)) {
        check(stroke->radius >= 0 && stroke->radius <= kMaxBrushRadius);
        check(stroke->dabs.size() <= std::size_t(kMaxDabsPerStroke));
        for (const QPointF& dab : stroke->dabs)
            check(std::abs(dab.x()) <= kMaxDescribedCoordinate && std::abs(dab.y()) <= kMaxDescribedCoordinate);
    } else if (const auto* label = std::get_if<LabelItem>(&item)) {
        check(label->text.size() <= kMaxLabelTextLength);
    } else if (const auto* grid = std::get_if<GridItem>(&item)) {
        check(insideTown(grid->town));
        check(grid->look.geometry.cell >= kMinGridCell && grid->look.geometry.cell <= kMaxGridCell);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    QString error;
    std::optional<TownDescription> description = decodeDescription(bytes, error);
    if (!description) {
        check(!error.isEmpty());
        return 0;
    }
    check(insideTown(description->town));
    check(description->items.size() <= std::size_t(kMaxDescribedItems));
    check(description->pictureMembers.size() == description->items.size());
    for (const TownItem& item : description->items)
        checkItem(item);
    for (const QString& member : description->pictureMembers)
        check(member.isEmpty() || isSafeMemberName(member));

    // Every picture the items name, as a small stand-in, so that they can be written again.
    const auto load = [](const QString&, QString&) {
        QImage picture(2, 3, QImage::Format_ARGB32_Premultiplied);
        picture.fill(0x80402010);
        return picture;
    };
    check(attachPictures(*description, load, error));
    const EncodedDescription again = encodeDescription(*description);
    std::optional<TownDescription> back = decodeDescription(again.json, error);
    check(back.has_value());
    check(back->town == description->town && back->baseColour == description->baseColour);
    check(back->items.size() == description->items.size());
    for (std::size_t k = 0; k < back->items.size(); ++k)
        check(back->items[k].index() == description->items[k].index());
    return 0;
}
