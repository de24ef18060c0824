/*
 * Converts a list of town items to and from JSON, leaving the work on each item to its kind's own
 * functions. Reading looks up the "kind" text in a table built at compile time from TownItem's
 * alternatives; writing and naming go through std::visit. To write, the pictures are named first
 * and the JSON then refers to those names. To read, the items come first without pictures, with
 * their member names in parallel lists, and attachPictures() fills the pictures in afterwards.
 */
#include "town/town_file/described_items.h"

#include "town/town_file/described_fields.h"
#include "town/town_file/item_json.h"

#include <QJsonObject>

#include <algorithm>
#include <array>
#include <future>
#include <string_view>
#include <system_error>
#include <utility>

namespace burgolan {

namespace {

// Each kind's reader under the name its description gives as "kind", made from TownItem's
// alternatives: a kind without a kJsonKind or a kinds::read does not compile.
struct KindReader {
    std::string_view kind;
    TownItem (*read)(const QJsonObject& item, ItemMembers& members);
};

// Gives each kind's reader the same signature, so that all fit in one table; the empty
// kinds::Kind<K> tag picks the overload and the result is wrapped in a TownItem.
template <class K>
TownItem readKind(const QJsonObject& item, ItemMembers& members)
{
    return kinds::read(kinds::Kind<K>{}, item, members);
}

// The pack expands to one entry per alternative, in the variant's order, so a kind added to
// TownItem gets its entry without a change here.
template <std::size_t... I>
constexpr auto kindReaders(std::index_sequence<I...>)
{
    return std::array<KindReader, sizeof...(I)>{
        KindReader{std::variant_alternative_t<I, TownItem>::kJsonKind, &readKind<std::variant_alternative_t<I, TownItem>>}...};
}

constexpr auto kKindReaders = kindReaders(std::make_index_sequence<std::variant_size_v<TownItem>>());

// Compares each pair once: three names take three comparisons. readItem() stops at the first
// match, so a second kind of the same name could never be read.
constexpr bool kindNamesDiffer()
{
    for (std::size_t a = 0; a < kKindReaders.size(); ++a)
        for (std::size_t b = a + 1; b < kKindReaders.size(); ++b)
            if (kKindReaders[a].kind == kKindReaders[b].kind)
                return false;
    return true;
}
static_assert(kindNamesDiffer(), "two kinds of item share a name in the town file");

// Read as a description's "kind" is read: at most this long.
constexpr qsizetype kLongestKindName = 10;
// readItem() refuses a longer "kind" before it searches the table, so files holding such an item
// could be written but not read back.
static_assert(std::all_of(kKindReaders.begin(), kKindReaders.end(),
                          [](const KindReader& reader) { return qsizetype(reader.kind.size()) <= kLongestKindName; }),
              "a kind of item's name is longer than a description's kind may be");

TownItem readItem(const QJsonObject& item, ItemMembers& members)
{
    const QString kind = described::text(item, "kind", kLongestKindName);
    for (const KindReader& reader : kKindReaders)
        if (kind == QLatin1String(reader.kind.data(), qsizetype(reader.kind.size())))
            return reader.read(item, members);
    // refuse() is [[noreturn]], so no value has to be returned for an unknown kind.
    described::refuse(QStringLiteral("unknown kind of item “%1”").arg(kind));
}

// Writes the items' list with the member names `pictures` gave them.
class ItemsWriter {
public:
    // `firstSheet`: how many numbered label sheets come before the items written.
    ItemsWriter(std::size_t items, const ItemPictures& pictures, int firstSheet)
        : json_(qsizetype(items) * 120 + 16), writer_(json_, pictures, firstSheet)
    {
    }

    // The items from `begin` to `end`, separated by commas (no brackets).
    QByteArray write(const TownItem* const* begin, const TownItem* const* end)
    {
        for (const TownItem* const* item = begin; item != end; ++item) {
            if (item != begin)
                json_.raw(",");
            // `item` points into an array of pointers: the first * gives the pointer, the second
            // the item.
            std::visit([this](const auto& kind) { kinds::describe(kind, writer_); }, **item);
        }
        return json_.take();
    }

private:
    // Must stay declared before writer_, which is constructed from it: members are initialised in
    // the order of their declaration.
    JsonText json_;
    ItemJsonWriter writer_;
};

} // namespace

DecodedItems readDescribedItems(const QJsonArray& list)
{
    // Checked before the reserves below, so an oversized list is refused before memory is set
    // aside for it.
    if (list.size() > kMaxDescribedItems)
        described::refuse(QStringLiteral("there are more than %1 items").arg(kMaxDescribedItems));
    DecodedItems decoded;
    decoded.items.reserve(std::size_t(list.size()));
    decoded.pictureMembers.reserve(std::size_t(list.size()));
    decoded.originalMembers.reserve(std::size_t(list.size()));
    for (qsizetype k = 0; k < list.size(); ++k) {
        try {
            // Fresh for each item, so that member names do not carry over from the one before. The
            // three lists grow together, which keeps index k on the same item in each.
            ItemMembers members;
            decoded.items.push_back(readItem(described::object(list[k], QStringLiteral("it")), members));
            decoded.pictureMembers.push_back(members.picture);
            decoded.originalMembers.push_back(members.original);
        } catch (const described::Refusal& refusal) {
            // Thrown again with the item's place counted from 1: a fault in list[0] reads “item 1:
            // …”.
            described::refuse(QStringLiteral("item %1: %2").arg(k + 1).arg(refusal.message));
        }
    }
    return decoded;
}

ItemPictures nameItemPictures(const std::vector<const TownItem*>& items, LabelSheets sheets)
{
    ItemPictures pictures;
    pictures.labelsByContent = sheets == LabelSheets::ByContent;
    ItemPictureNamer namer(&pictures);
    // The order matters: numbered sheets follow the labels' order here, and encodeItemsJson() must
    // be given the same items in the same order.
    for (const TownItem* item : items)
        std::visit([&](const auto& kind) { kinds::namePictures(kind, namer); }, *item);
    return pictures;
}

QByteArray encodeItemsJson(const std::vector<const TownItem*>& items, const ItemPictures& pictures)
{
    const TownItem* const* begin = items.data();
    const TownItem* const* end = begin + items.size();
    // A town of many items is written in two halves at once: the writing waits on memory (each
    // item lies somewhere else), and two cores wait half as long.
    constexpr std::size_t kHalvedFrom = 20000;
    if (items.size() < kHalvedFrom)
        return "[" + ItemsWriter(items.size(), pictures, 0).write(begin, end) + "]";
    // An odd count leaves the extra item in the second half: 20001 items split into 10000 and
    // 10001.
    const TownItem* const* middle = begin + items.size() / 2;
    int sheetsBefore = 0;
    // The second writer has to go on with the sheet numbers where the first half ends. If the
    // first half holds 3 numbered sheets, it starts with 3 before it. Sheets named by content have
    // no numbers to carry over.
    if (!pictures.labelsByContent) {
        ItemPictureNamer counter(nullptr);
        for (const TownItem* const* item = begin; item != middle; ++item)
            std::visit([&](const auto& kind) { kinds::namePictures(kind, counter); }, **item);
        sheetsBefore = counter.numberedSheets();
    }
    const auto firstHalf = [&] { return ItemsWriter(items.size() / 2, pictures, 0).write(begin, middle); };
    // Declared after the lambda, which borrows locals by reference. Should writing the second half
    // throw, this future is destroyed first, and its destructor waits for the launched thread
    // while those locals still exist.
    std::future<QByteArray> first;
    try {
        first = std::async(std::launch::async, firstHalf);
    } catch (const std::system_error&) {
        // No thread could be started; the deferred call runs on this thread at first.get(), with
        // the same result.
        first = std::async(std::launch::deferred, firstHalf);
    }
    const QByteArray second = ItemsWriter(items.size() - items.size() / 2, pictures, sheetsBefore).write(middle, end);
    QByteArray json = first.get();
    // The 3 extra bytes are for the two brackets and the comma. Neither half is empty at this
    // size, so the comma always has an item on both sides.
    json.reserve(json.size() + second.size() + 3);
    return json.prepend('[').append(',').append(second).append(']');
}

EncodedItems encodeItems(const std::vector<const TownItem*>& items)
{
    ItemPictures pictures = nameItemPictures(items);
    // Must come before the members are moved out below, since the encoding reads `pictures`.
    QByteArray json = encodeItemsJson(items, pictures);
    return {std::move(json), std::move(pictures.members)};
}

std::optional<DecodedItems> decodeItems(const QJsonArray& list, QString& error)
{
    try {
        return readDescribedItems(list);
    } catch (const described::Refusal& refusal) {
        error = QStringLiteral("The items cannot be read: %1.").arg(refusal.message);
        return std::nullopt;
    }
}

bool attachPictures(DecodedItems& description, const MemberLoader& load, QString& error)
{
    // One instance serves the whole list, so items that name the same member can share what was
    // loaded.
    LoadedPictures pictures(load);
    for (std::size_t k = 0; k < description.items.size() && k < description.pictureMembers.size(); ++k) {
        ItemMembers members{description.pictureMembers[k],
                            k < description.originalMembers.size() ? description.originalMembers[k] : QString()};
        // An item without a picture member is passed over, even if an original is named for it.
        if (members.picture.isEmpty())
            continue;
        const bool attached = std::visit(
            [&](auto& kind) { return kinds::attachPictures(kind, members, pictures, error); }, description.items[k]);
        // Stops at the first failure; items before this one keep the pictures they were given.
        if (!attached)
            return false;
    }
    return true;
}

} // namespace burgolan
