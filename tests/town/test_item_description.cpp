// A town's items written as a description and its pictures as PNG members come back exactly:
// the same kinds, places, colours, dabs to the last bit and pictures to the last byte. A damaged
// or hostile description is refused with a message that says what is wrong.
#include "support/core/png_bytes.h"
#include "town/town_file/item_description.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QtTest>

#include <map>

using namespace burgolan;

// Checks the item codec by sending towns through it and by handing it spoiled JSON. A round trip
// runs in a fixed order: encodeDescription gives JSON and named pictures, the pictures become PNG
// bytes in a map, decodeDescription rebuilds the items without their pictures, and attachPictures
// then fetches those by name through a callback. The refusal tests start from small valid JSON
// objects, change or drop one part, and look for a fragment of the error text. The test methods
// share no state; what they have in common are the builders and the comparison in the unnamed
// namespace.
Q_DECLARE_METATYPE(burgolan::TownItem)

namespace {

// Premultiplied pixels of every alpha, so that a lossy trip through straight alpha would show.
QImage premultipliedNoise(QSize size, quint32 seed)
{
    // The fixed seed makes two calls with the same size and seed give equal pictures, so a failing
    // row fails again with the same pixels.
    QRandomGenerator random(seed);
    QImage picture(size, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            const int alpha = random.bounded(256);
            // A premultiplied channel may not exceed its alpha, hence the bound of alpha + 1,
            // which is exclusive: alpha 100 gives channels from 0 to 100, and alpha 0 leaves only
            // 0.
            const auto channel = [&] { return random.bounded(alpha + 1); };
            // For this format setPixel stores the value as given, without multiplying by alpha
            // again.
            picture.setPixel(x, y, qRgba(channel(), channel(), channel(), alpha));
        }
    }
    return picture;
}

// A picture in one colour except for its top left pixel, so that a flipped picture does not pass
// for the right one. The size must be at least 1 by 1.
QImage opaquePicture(QSize size, QRgb colour)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(colour);
    picture.setPixel(0, 0, 0xFF123456);
    return picture;
}

// A label with each field set, including a half-transparent halo colour, text beyond ASCII, and a
// sheet offset that is negative in y. Each call builds an equal label, since the noise seed is
// fixed.
LabelItem haloLabel()
{
    QFont font(QStringLiteral("DejaVu Sans"), 13);
    font.setBold(true);
    return LabelItem{QStringLiteral("Marktplatz «Süd»"), font, QColor(10, 20, 30), 3, QColor(250, 240, 200, 200),
                     QPointF(10.25, -3.5), premultipliedNoise(QSize(40, 17), 7), QPoint(8, -6)};
}

// Every field of two items of the same kind, pictures compared as premultiplied pixels.
void compareItems(const TownItem& got, const TownItem& expected)
{
    // QCOMPARE leaves the function when it fails, so past this line both items hold the same
    // alternative and the std::get calls on `got` cannot throw.
    QCOMPARE(got.index(), expected.index());
    // QImage counts pictures of different formats as unequal, and a picture loaded from PNG need
    // not have the format it was built in. Both sides are therefore brought to one format first.
    const auto samePicture = [](const QImage& a, const QImage& b) {
        return a.convertToFormat(QImage::Format_ARGB32_Premultiplied)
               == b.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    };
    if (const auto* b = std::get_if<BuildingItem>(&expected)) {
        const auto& g = std::get<BuildingItem>(got);
        QCOMPARE(g.topLeft, b->topLeft);
        QVERIFY(samePicture(g.picture, b->picture));
        QCOMPARE(g.original.isNull(), b->original.isNull());
        // A building without a bitmap has nothing more to compare. Otherwise the expected bitmap
        // is converted to the format the decoded one came back in, so only the pixels count and
        // not the format.
        QVERIFY(b->original.isNull() || g.original == b->original.convertToFormat(g.original.format()));
        QCOMPARE(g.turn, b->turn);
        QCOMPARE(g.name, b->name);
    } else if (const auto* s = std::get_if<StrokeItem>(&expected)) {
        const auto& g = std::get<StrokeItem>(got);
        QCOMPARE(g.rim.rgba(), s->rim.rgba());
        QCOMPARE(g.fill.rgba(), s->fill.rgba());
        QCOMPARE(g.radius, s->radius);
        QCOMPARE(g.dabs.size(), s->dabs.size());
        for (std::size_t k = 0; k < s->dabs.size(); ++k) {
            // Bit for bit: a dab a rounding off may cover another pixel.
            QCOMPARE(g.dabs[k].x(), s->dabs[k].x());
            QCOMPARE(g.dabs[k].y(), s->dabs[k].y());
        }
    } else if (const auto* l = std::get_if<LabelItem>(&expected)) {
        const auto& g = std::get<LabelItem>(got);
        QCOMPARE(g.text, l->text);
        QCOMPARE(g.font, l->font);
        QCOMPARE(g.ink.rgba(), l->ink.rgba());
        QCOMPARE(g.haloWidth, l->haloWidth);
        QCOMPARE(g.haloColor.rgba(), l->haloColor.rgba());
        QCOMPARE(g.topLeft, l->topLeft);
        QCOMPARE(g.sheetTopLeft, l->sheetTopLeft);
        // Stricter than for a building's picture: the sheet itself must come back premultiplied,
        // and only then are the pixels compared as they stand, without a conversion.
        QCOMPARE(g.sheet.format(), QImage::Format_ARGB32_Premultiplied);
        QCOMPARE(g.sheet, l->sheet);
    } else {
        // Whatever is not a building, stroke or label must be a grid. A further kind of item
        // without a branch of its own would end here, and std::get would throw.
        const auto& e = std::get<GridItem>(expected);
        const auto& g = std::get<GridItem>(got);
        QCOMPARE(g.look.geometry.shape, e.look.geometry.shape);
        QCOMPARE(g.look.geometry.cell, e.look.geometry.cell);
        QCOMPARE(g.look.geometry.offset, e.look.geometry.offset);
        QCOMPARE(g.look.colour.rgba(), e.look.colour.rgba());
        QCOMPARE(g.look.opacity, e.look.opacity);
        QCOMPARE(g.town, e.town);
    }
}

// A valid description holding the one item `item`, as JSON to spoil.
QJsonObject validTop(const QJsonObject& item = {})
{
    QJsonArray items;
    // An empty object counts as no item. Rows that need a malformed list entry replace the whole
    // “items” value through with() instead.
    if (!item.isEmpty())
        items.append(item);
    return QJsonObject{{"format", "burgolan-town-items"},
                       {"version", 1},
                       {"width", 300},
                       {"height", 200},
                       {"base", QJsonObject{{"colour", "#ff102030"}}},
                       {"mergedSha1", "0123456789abcdef0123456789abcdef01234567"},
                       {"items", items}};
}

// One dab at (1, 2) and a radius within the limits, so that a row changing a single key has only
// that key to be refused for.
QJsonObject validStroke()
{
    return {{"kind", "stroke"}, {"rim", "#ff000000"}, {"fill", "#ff00ff00"}, {"radius", 4}, {"dabs", QJsonArray{QJsonArray{1, 2}}}};
}

QJsonObject validLabel()
{
    // The font is written by QFont::toString rather than spelled out here, so the text follows the
    // format of the Qt in use.
    return {{"kind", "label"},    {"text", "Bridge"},   {"font", QFont(QStringLiteral("DejaVu Sans"), 12).toString()},
            {"ink", "#ff000000"}, {"haloWidth", 2},     {"haloColour", "#ffffffff"},
            {"x", 1.5},           {"y", 2},             {"sheet", "burgolan/labels/0.png"},
            {"sheetX", 0},        {"sheetY", 0}};
}

QByteArray json(const QJsonObject& top)
{
    return QJsonDocument(top).toJson(QJsonDocument::Compact);
}

// Works on its own copy of the object, so a shared base such as `turned` below stays as it was and
// calls can be nested to change several keys.
QJsonObject with(QJsonObject object, const QString& key, const QJsonValue& value)
{
    // Passing QJsonValue::Undefined drops the key; this is how the rows expecting “is missing” are
    // made. Any other value, null included, is inserted or replaces the old one.
    if (value.isUndefined())
        object.remove(key);
    else
        object.insert(key, value);
    return object;
}

} // namespace

// Qt Test runs each private slot as a test. A slot whose name ends in _data runs first and fills
// the table, and its namesake then runs once for each row.
class TestItemDescription : public QObject {
    Q_OBJECT

private slots:
    void roundTripsEveryKind_data()
    {
        QTest::addColumn<TownItem>("item");
        // An empty value stands for a town whose base is a picture instead of one colour.
        QTest::addColumn<std::optional<QRgb>>("baseColour");

        const QImage keyed = premultipliedNoise(QSize(23, 11), 1);
        QTest::newRow("building with soft edges, base picture") << TownItem(BuildingItem{keyed, QPoint(-5, 7)})
                                                                << std::optional<QRgb>();
        QTest::newRow("opaque building") << TownItem(BuildingItem{opaquePicture(QSize(9, 4), 0xFF808000), QPoint(3, 4)})
                                         << std::optional<QRgb>(0xFFFFFFFF);
        QImage bitmap(13, 7, QImage::Format_RGB32);
        bitmap.fill(qRgb(255, 0, 255));
        // The one odd pixel lies off the centre and off the diagonal, so a wrong turn or a missing
        // mirror moves it to another place.
        bitmap.setPixel(3, 2, qRgb(10, 20, 30));
        const BuildingTurn turn{135, TurnDirection::Counterclockwise, true};
        // The picture is derived from the bitmap and the turn, and the item carries both pictures.
        // This is the row in which a building needs two members.
        QTest::newRow("turned building with its bitmap and name")
            << TownItem(BuildingItem{turnedBuildingPicture(bitmap, turn), QPoint(40, 2), bitmap, turn,
                                     QStringLiteral("Red Tile House, “Upright”")})
            << std::optional<QRgb>(0xFFFFFFFF);
        // The point (-65536, 65536) lies on the outermost coordinates accepted: a dab at 65537 is
        // refused in the table further down.
        QTest::newRow("stroke of awkward doubles")
            << TownItem(StrokeItem{QColor(1, 2, 3), QColor(200, 100, 50, 128), 2.5,
                                   {QPointF(0.1 + 0.2, 1.0 / 3.0), QPointF(-65536, 65536), QPointF(1e-300, 123.456789012345678)}})
            << std::optional<QRgb>(0xFF102030);
        // Zero is a valid radius and an empty list a valid set of dabs; only a negative radius is
        // refused.
        QTest::newRow("stroke without dabs") << TownItem(StrokeItem{Qt::black, Qt::white, 0, {}})
                                             << std::optional<QRgb>(0xFF000000);
        QTest::newRow("label with halo") << TownItem(haloLabel()) << std::optional<QRgb>();
        GridItem hex{GridLook{GridGeometry{GridShape::Hex, 37, QPoint(-3, 5)}, QColor(0, 0, 255), 35}, QSize(300, 200)};
        QTest::newRow("hex grid") << TownItem(hex) << std::optional<QRgb>(0xFFEEDDCC);
        // Takes the largest cell and a town 1 wide and 32767 high. One more, 32768, is refused as
        // a width below.
        GridItem square{GridLook{GridGeometry{GridShape::Square, kMaxGridCell, QPoint(0, 0)}, Qt::red, 100}, QSize(1, 32767)};
        QTest::newRow("square grid") << TownItem(square) << std::optional<QRgb>(0xFFEEDDCC);
    }

    // The map of PNG bytes plays the part of the file: what the encoder hands out goes in under
    // its member name, and the decoder's pictures come only from there.
    void roundTripsEveryKind()
    {
        QFETCH(TownItem, item);
        QFETCH(std::optional<QRgb>, baseColour);
        // The item twice: a building's picture is stored once, a label's sheet once per label. A
        // grid lies on a town of its own size.
        const auto* grid = std::get_if<GridItem>(&item);
        // The third value is forty hex digits because the decoder refuses a text that is not a
        // SHA-1.
        TownDescription town{grid ? grid->town : QSize(300, 200), baseColour, QStringLiteral("00112233445566778899aabbccddeeff00112233"),
                             {item, item}, {}};
        town.pixelsCrc = 0x00F0E1D2C3B4A596ull; // a leading zero digit too
        // Written without padding, this would be thirteen digits instead of sixteen.
        town.pixelsXxh3 = 0x000123456789ABCDull;
        town.mergedCrc = 0x0BADF00Du;
        const EncodedDescription encoded = encodeDescription(town);

        std::map<QString, QByteArray> members;
        for (const PictureMember& member : encoded.pictures) {
            QVERIFY2(isSafeMemberName(member.name), qPrintable(member.name));
            // The map would silently overwrite a repeated name, so the repeat has to be caught
            // before the insertion.
            QVERIFY2(!members.count(member.name), "a member is stored twice");
            members[member.name] = testing::qtPng(member.picture);
        }
        const auto* building = std::get_if<BuildingItem>(&item);
        // Counts for the item listed twice: a building needs 1 member, or 2 with its bitmap, as
        // both copies share them; a label needs 2, one sheet for each copy; strokes and grids need
        // none.
        const std::size_t expectedMembers = building ? (building->original.isNull() ? 1 : 2)
                                            : std::holds_alternative<LabelItem>(item)  ? 2
                                                                                       : 0;
        QCOMPARE(encoded.pictures.size(), expectedMembers);

        QString error;
        std::optional<TownDescription> back = decodeDescription(encoded.json, error);
        QVERIFY2(back, qPrintable(error));
        int loads = 0;
        // A failed load is reported by filling `why` and returning a null picture. The counter
        // shows how often the decoder asks.
        const auto load = [&](const QString& name, QString& why) {
            ++loads;
            QImage picture;
            if (!members.count(name) || !picture.loadFromData(members[name], "PNG"))
                why = QStringLiteral("no member %1").arg(name);
            return picture;
        };
        QVERIFY2(attachPictures(*back, load, error), qPrintable(error));
        // Two buildings with one picture must cause one load, not two; for two labels there are
        // two sheets and two loads.
        QCOMPARE(loads, int(expectedMembers));

        QCOMPARE(back->town, town.town);
        QCOMPARE(back->baseColour, baseColour);
        QCOMPARE(back->mergedCrc, town.mergedCrc);
        QCOMPARE(back->pixelsCrc, town.pixelsCrc);
        QCOMPARE(back->pixelsXxh3, town.pixelsXxh3);
        QCOMPARE(back->items.size(), std::size_t(2));
        for (const TownItem& got : back->items) {
            compareItems(got, item);
            // A failed QCOMPARE inside compareItems returns only from that function. Without this
            // check the loop would go on with the next item after a failure.
            if (QTest::currentTestFailed())
                return;
        }
        // isDetached() is false while another QImage holds the same pixel data. Here that other
        // holder is the second item, which shows that the decoder did not load or copy the picture
        // for each building.
        if (const auto* building = std::get_if<BuildingItem>(&back->items[0]))
            QVERIFY2(building->picture.isDetached() == false, "two buildings of one picture do not share it");
    }

    // A long list (written in two halves at once) keeps its order, and its labels' sheets are
    // numbered on across the halves.
    void longListsKeepTheirOrder()
    {
        const QImage picture = opaquePicture(QSize(3, 2), 0xFF204060);
        std::vector<TownItem> items;
        // An odd count cannot be cut into two equal halves, so the join is tested with halves of
        // unequal length.
        for (int k = 0; k < 30001; ++k) {
            // Labels fall on 5, 1002, 1999 and so on up to 29915, which makes 31 of them spread
            // over the whole list.
            if (k % 997 == 5)
                items.push_back(haloLabel());
            else
                items.push_back(BuildingItem{picture, QPoint(k % 300, k / 300)});
        }
        // The pointers are taken only once `items` is full, because a push_back that reallocates
        // would leave them dangling.
        std::vector<const TownItem*> listed;
        for (const TownItem& item : items)
            listed.push_back(&item);
        const EncodedItems encoded = encodeItems(listed);
        const QJsonDocument document = QJsonDocument::fromJson(encoded.json);
        QVERIFY(document.isArray());
        QString error;
        // The decoded items have no pictures yet. pictureMembers runs parallel to them and names
        // the member each one needs, which is enough to check the numbering.
        std::optional<DecodedItems> back = decodeItems(document.array(), error);
        QVERIFY2(back, qPrintable(error));
        QCOMPARE(back->items.size(), items.size());
        int labels = 0;
        for (std::size_t k = 0; k < items.size(); ++k) {
            // Comparing the kinds first keeps the std::get on the original item below from
            // throwing.
            QCOMPARE(back->items[k].index(), items[k].index());
            if (const auto* building = std::get_if<BuildingItem>(&back->items[k]))
                QCOMPARE(building->topLeft, std::get<BuildingItem>(items[k]).topLeft);
            else
                QCOMPARE(back->pictureMembers[k], QStringLiteral("burgolan/labels/%1.png").arg(labels++));
        }
        // One picture shared by all the buildings plus a sheet for each of the 31 labels makes 32,
        // although the labels' sheets are equal pixel for pixel.
        QCOMPARE(encoded.pictures.size(), std::size_t(1 + labels));
    }

    // Decoding succeeds, since it only reads the JSON; the missing member comes to light when
    // attachPictures calls the loader. The error must carry the loader's reason, recognised here
    // by the member's folder.
    void missingMemberIsRefused()
    {
        const TownDescription town{QSize(50, 50), 0xFFFFFFFF, QString(40, QLatin1Char('a')),
                                   {BuildingItem{opaquePicture(QSize(3, 3), 0xFF000000), QPoint()}}, {}};
        QString error;
        std::optional<TownDescription> back = decodeDescription(encodeDescription(town).json, error);
        QVERIFY2(back, qPrintable(error));
        const auto load = [](const QString& name, QString& why) {
            why = QStringLiteral("the file has no member %1").arg(name);
            return QImage();
        };
        QVERIFY(!attachPictures(*back, load, error));
        QVERIFY2(error.contains(QLatin1String("burgolan/pictures/")), qPrintable(error));
    }

    void refusesHostileDescriptions_data()
    {
        // Each row pairs the bytes to decode with a fragment of the message expected, so the rest
        // of the wording can change without breaking the row.
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("message");

        QTest::newRow("not json") << QByteArray("{\"format\": ") << "not JSON";
        QTest::newRow("a list") << QByteArray("[1, 2]") << "not a JSON object";
        QTest::newRow("another format") << json(with(validTop(), "format", "something-else")) << "does not describe";
        // Counted from the constant, so the row still means a version too new after the constant
        // is raised.
        QTest::newRow("newer version") << json(with(validTop(), "version", kItemDescriptionVersion + 1)) << "newer Burgolan";
        // The two older checksums are supplied so that the missing pixelsXxh3 is the one thing
        // left to complain about.
        QTest::newRow("version 3 without the pixels' hash")
            << json(with(with(with(validTop(), "version", 3), "mergedCrc32", "0123abcd"), "pixelsCrc64", "0123456789abcdef"))
            << "“pixelsXxh3” is missing";
        QTest::newRow("version 2 without the picture's CRC") << json(with(validTop(), "version", 2)) << "“mergedCrc32” is missing";
        QTest::newRow("picture's CRC too long")
            << json(with(with(validTop(), "version", 2), "mergedCrc32", "0123456789")) << "longer than 8";
        QTest::newRow("version as text") << json(with(validTop(), "version", "1")) << "“version” is not a number";
        QTest::newRow("no width") << json(with(validTop(), "width", QJsonValue::Undefined)) << "“width” is missing";
        QTest::newRow("town too wide") << json(with(validTop(), "width", 32768)) << "“width” is 32768";
        QTest::newRow("town of no height") << json(with(validTop(), "height", 0)) << "“height” is 0";
        QTest::newRow("fractional width") << json(with(validTop(), "width", 10.5)) << "not a whole number";
        QTest::newRow("bad sha1") << json(with(validTop(), "mergedSha1", "xyz")) << "not a SHA-1";
        // In version 1 this checksum may be absent, but once present it is checked.
        QTest::newRow("checksum too short") << json(with(validTop(), "pixelsCrc64", "12ab")) << "not 16 hex digits";
        // Has the right length of sixteen and fails only by its last character, so a check of the
        // length alone would let it through.
        QTest::newRow("checksum not hex") << json(with(validTop(), "pixelsCrc64", "0123456789abcdeg")) << "not 16 hex digits";
        QTest::newRow("base of no kind") << json(with(validTop(), "base", QJsonObject{})) << "“picture” is missing";
        QTest::newRow("base picture elsewhere")
            << json(with(validTop(), "base", QJsonObject{{"picture", "other.png"}})) << "base picture is not";
        QTest::newRow("bad colour") << json(with(validTop(), "base", QJsonObject{{"colour", "#12"}})) << "not a colour";
        QTest::newRow("items not a list") << json(with(validTop(), "items", QJsonObject{})) << "“items” is not a list";
        // Messages count items from 1, so the first entry of the list is item 1.
        QTest::newRow("item not an object") << json(with(validTop(), "items", QJsonArray{7})) << "item 1: it is not an object";
        QTest::newRow("unknown kind") << json(validTop(QJsonObject{{"kind", "dragon"}})) << "unknown kind";
        QTest::newRow("radius too large") << json(validTop(with(validStroke(), "radius", 30.5))) << "“radius” is 30.5";
        QTest::newRow("negative radius") << json(validTop(with(validStroke(), "radius", -1))) << "“radius” is -1";
        QTest::newRow("dab far outside")
            << json(validTop(with(validStroke(), "dabs", QJsonArray{QJsonArray{65537, 0}}))) << "dab lies outside";
        QTest::newRow("dab of three numbers")
            << json(validTop(with(validStroke(), "dabs", QJsonArray{QJsonArray{1, 2, 3}}))) << "not a pair";
        // The text "1" is not converted to a number, even though it would read as one.
        QTest::newRow("dab of text")
            << json(validTop(with(validStroke(), "dabs", QJsonArray{QJsonArray{"1", 2}}))) << "not a pair";
        QTest::newRow("label text too long")
            << json(validTop(with(validLabel(), "text", QString(kMaxLabelTextLength + 1, QLatin1Char('a')))))
            << "longer than";
        QTest::newRow("label without ink") << json(validTop(with(validLabel(), "ink", QJsonValue::Undefined))) << "“ink” is missing";
        QTest::newRow("label font not a font") << json(validTop(with(validLabel(), "font", ""))) << "not a font";
        // Begins with the usual folder and ends in .png, so looking at the start and the ending is
        // not enough; the steps upwards must be noticed.
        QTest::newRow("sheet outside the file")
            << json(validTop(with(validLabel(), "sheet", "burgolan/../../etc/passwd.png"))) << "outside the file";
        QTest::newRow("sheet at an absolute path")
            << json(validTop(with(validLabel(), "sheet", "/tmp/sheet.png"))) << "outside the file";
        QTest::newRow("sheet with backslashes")
            << json(validTop(with(validLabel(), "sheet", "burgolan\\labels\\0.png"))) << "outside the file";
        QTest::newRow("sheet not a png") << json(validTop(with(validLabel(), "sheet", "burgolan/labels/0.exe")))
                                         << "outside the file";
        // Uses a forward slash, so the drive letter has to be refused on its own account and not
        // by way of the backslash rule.
        QTest::newRow("building picture on a drive")
            << json(validTop(QJsonObject{{"kind", "building"}, {"picture", "C:/b.png"}, {"x", 0}, {"y", 0}}))
            << "outside the file";
        QTest::newRow("building far away")
            << json(validTop(QJsonObject{{"kind", "building"}, {"picture", "b.png"}, {"x", 1e9}, {"y", 0}})) << "“x” is";
        // The base for the rows on turned buildings: with an “original” present, a “turn” is
        // required as well, and each row spoils one of the two.
        const QJsonObject turned{{"kind", "building"}, {"picture", "b.png"}, {"x", 0}, {"y", 0}, {"original", "o.png"},
                                 {"turn", QJsonObject{{"degrees", 90}, {"direction", "clockwise"}, {"mirrored", false}}}};
        QTest::newRow("bitmap without its turn")
            << json(validTop(with(turned, "turn", QJsonValue::Undefined))) << "“turn” is missing";
        QTest::newRow("turn past a full turn")
            << json(validTop(with(turned, "turn", QJsonObject{{"degrees", 361}, {"direction", "clockwise"}, {"mirrored", false}})))
            << "“degrees” is 361";
        QTest::newRow("turn of no direction")
            << json(validTop(with(turned, "turn", QJsonObject{{"degrees", 9}, {"direction", "up"}, {"mirrored", false}})))
            << "“direction” is none of";
        // A number is not taken for a truth value, so 1 does not pass as true.
        QTest::newRow("mirror as a number")
            << json(validTop(with(turned, "turn", QJsonObject{{"degrees", 9}, {"direction", "none"}, {"mirrored", 1}})))
            << "“mirrored” is not true or false";
        QTest::newRow("bitmap outside the file") << json(validTop(with(turned, "original", "../o.png"))) << "outside the file";
        QTest::newRow("grid cell too small")
            << json(validTop(QJsonObject{{"kind", "grid"}, {"shape", "square"}, {"cell", 1}, {"offsetX", 0}, {"offsetY", 0},
                                         {"colour", "#ff000000"}, {"opacity", 50}, {"townWidth", 9}, {"townHeight", 9}}))
            << "“cell” is 1";
        // The other grid fields are left out, yet the message must be about the shape. The decoder
        // therefore has to judge the shape before it misses the rest.
        QTest::newRow("grid of unknown shape")
            << json(validTop(QJsonObject{{"kind", "grid"}, {"shape", "round"}})) << "neither square nor hex";
    }

    void refusesHostileDescriptions()
    {
        // From here on `json` is the fetched byte array, which hides the helper function of the
        // same name.
        QFETCH(QByteArray, json);
        QFETCH(QString, message);
        QString error;
        QVERIFY(!decodeDescription(json, error));
        QVERIFY2(error.contains(message), qPrintable(error));
    }

    void refusesTooManyDabs()
    {
        QJsonArray dabs;
        // The <= is deliberate in effect: it makes kMaxDabsPerStroke + 1 dabs, the smallest count
        // that must be refused. Each dab is valid in itself, so only their number can be at fault.
        for (int k = 0; k <= kMaxDabsPerStroke; ++k)
            dabs.append(QJsonArray{0, 0});
        QString error;
        QVERIFY(!decodeDescription(json(validTop(with(validStroke(), "dabs", dabs))), error));
        QVERIFY2(error.contains(QLatin1String("more than")), qPrintable(error));
    }
};

// This main creates a QCoreApplication, so the tests run without a display and must keep to
// classes that need no GUI application, such as QImage rather than QPixmap. The .moc include after
// it is needed because the Q_OBJECT class is declared in a source file.
QTEST_GUILESS_MAIN(TestItemDescription)
#include "test_item_description.moc"
