#pragma once
// The items of a town file as a JSON document: the town's size, its base (one colour, or a
// picture kept as a member of the file), and every item in drawing order with all it needs to
// draw again bit for bit. Pictures are not in the document but in members it names: a building's
// picture once per distinct content, a label's sheet once per label. Reading refuses, with a
// message, anything a damaged or hostile file may hold: wrong types, missing fields, a newer
// version, sizes and counts past what the editor makes, and member names that leave the file.
#include "town/items/item_index.h"
#include "town/items/town_item.h"
#include "town/items/town_layer.h"

#include <QByteArray>
#include <QJsonArray>
#include <QSize>
#include <QString>

#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

namespace burgolan {

// 1: the merged picture named by its SHA-1; 2: by its CRC-32 (as the archive lists it), with the
// pixels' CRC-64; 3: the pixels named by pixelsXxh3() instead, which the PNG writer's threads
// work out as they read the rows.
inline constexpr int kItemDescriptionVersion = 3;
inline constexpr int kMaxDescribedItems = 1'000'000;
inline constexpr int kMaxDabsPerStroke = 1'000'000;
inline constexpr int kMaxLabelTextLength = 10'000;
inline constexpr double kMaxDescribedCoordinate = 65536;
inline constexpr int kMaxDescribedHaloWidth = 1000;

// The member that holds the base picture when the base is not one colour.
inline constexpr char kBasePictureMember[] = "burgolan/base.png";

struct TownDescription {
    QSize town;
    std::optional<QRgb> baseColour; // nullopt: the base is the picture in kBasePictureMember
    // The merged picture's bytes, to notice another program's edit: their hex SHA-1 (version 1)
    // or their CRC-32 (version 2, written now).
    QString mergedSha1;
    std::vector<TownItem> items;    // in drawing order
    // Each item's id, in the same order; empty where the file names none (written before items
    // kept their ids): they are then 1, 2, ... in drawing order.
    std::vector<ItemId> ids{};
    // The layers, bottom first, and each item's layer in the same order as the items; both empty
    // where the file has none (a town of one layer, "Town", or one written before layers).
    std::vector<TownLayer> layers{};
    std::vector<LayerId> itemLayers{};
    // townPixelsCrc() of the town the items draw, to notice items that no longer draw it; files
    // written before it was kept have none.
    std::optional<quint64> pixelsCrc{};
    std::optional<quint32> mergedCrc{};
    // pixelsXxh3() of the town the items draw (version 3, written now).
    std::optional<quint64> pixelsXxh3{};
    // Filled by decodeDescription: for each item, the member holding its picture (a building, a
    // placed picture) or sheet (a label), empty for the others. The items' pictures are null until
    // attachPictures().
    std::vector<QString> pictureMembers{};
    // The same for a building's bitmap it can be turned again from; empty when it has none.
    std::vector<QString> originalMembers{};
};

struct PictureMember {
    QString name;
    QImage picture;
};

struct EncodedDescription {
    QByteArray json;
    std::vector<PictureMember> pictures; // each member the document names, once
};

// The members holding the items' pictures, each once: a building's picture and bitmap by their
// content, a label's sheet by the label's place among the labels.
struct ItemPictures {
    std::vector<PictureMember> members;
    std::unordered_map<qint64, QByteArray> byKey; // a picture's cache key: its member
    bool labelsByContent = false;
};
// A town file numbers its labels' sheets; a record that names the pictures of a few items among
// many (the recovery journal's) names sheets by content as it names buildings.
enum class LabelSheets { Numbered, ByContent };
ItemPictures nameItemPictures(const std::vector<const TownItem*>& items, LabelSheets sheets = LabelSheets::Numbered);
// The items' list as JSON, naming the members `pictures` gave (from the same items).
QByteArray encodeItemsJson(const std::vector<const TownItem*>& items, const ItemPictures& pictures);

// Both at once: the items' list as JSON, and the members holding their pictures.
struct EncodedItems {
    QByteArray json;
    std::vector<PictureMember> pictures;
};
EncodedItems encodeItems(const std::vector<const TownItem*>& items);

// The whole description: the town, its base and checksums, and the list encodeItems made.
QByteArray encodeTown(const TownDescription& description, const QByteArray& itemsJson);

EncodedDescription encodeDescription(const TownDescription& description);
// The same for a town whose items are `items` (not copied into the description).
EncodedDescription encodeDescription(const TownDescription& description, const std::vector<const TownItem*>& items);

// The memory a description may take parsed, when nothing says what its file can honestly hold.
inline constexpr qint64 kMaxParsedDescriptionBytes = qint64(1) << 30;

// The description in `json`, or nullopt with the reason in `error`. A text that would take more
// than `parseBudget` bytes of memory parsed is refused before it is parsed.
std::optional<TownDescription> decodeDescription(const QByteArray& json, QString& error,
                                                 qint64 parseBudget = kMaxParsedDescriptionBytes);

// CRC-64 (ECMA, reflected) of the town's pixels, row by row, 4 bytes a pixel (Format_RGB32).
quint64 townPixelsCrc(const QImage& town);

// Items read from a JSON list (encodeItemsJson's), each with the member holding its picture or
// sheet and the member holding its bitmap (empty where it has none); their pictures are null
// until attachPictures().
struct DecodedItems {
    std::vector<TownItem> items;
    std::vector<QString> pictureMembers;
    std::vector<QString> originalMembers;
};
std::optional<DecodedItems> decodeItems(const QJsonArray& list, QString& error);

// A member name safe to look up in the file: relative, inside it, a PNG.
bool isSafeMemberName(const QString& name);

// Loads every picture the decoded items name through `load` (each member once, its pixels shared
// by the items that name it) and puts it into them. False with the reason in `error` when a member
// cannot be loaded.
using MemberLoader = std::function<QImage(const QString& member, QString& error)>;
bool attachPictures(TownDescription& description, const MemberLoader& load, QString& error);
bool attachPictures(DecodedItems& items, const MemberLoader& load, QString& error);

} // namespace burgolan
