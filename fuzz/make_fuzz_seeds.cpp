// Writes the saved inputs of fuzz_town_file and fuzz_journal into CORPUS/fuzz_town_file and
// CORPUS/fuzz_journal: small towns and journals made by the program's own writers, and from them
// the hostile kinds a damaged or crafted file may be (see corpus/README.md); those the readers
// still take seconds over go to PENDING instead. Run it again when the writers change:
//   QT_QPA_PLATFORM=offscreen build/fuzz/make_fuzz_seeds fuzz/corpus fuzz/pending
#include "core/files/bmp/town_image.h"
#include "town/grid_stamp.h"
#include "town/journal/journal_format.h"
#include "town/journal/town_journal.h"
#include "town/town_document.h"
#include "town/town_file/ora_file.h"
#include "town/town_painter.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QtEndian>

#include <zip.h>
#include <zlib.h>

#include <cstdio>
#include <functional>

using namespace burgolan;
using namespace burgolan::journal;

namespace {

constexpr QRgb kGround = 0xFFF0E8D4;
const QSize kTown(40, 30);

// A saved input. A slow one (the reader draws or allocates for long before the bounds it is to
// get refuse it) goes to the pending folder, which is not replayed.
struct Seed {
    const char* name;
    QByteArray bytes;
    bool slow = false;
};
using Seeds = std::vector<Seed>;

bool fail(const char* what)
{
    std::fprintf(stderr, "make_fuzz_seeds: %s\n", what);
    return false;
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// A small building as the palette keys it: opaque, with a transparent corner.
QImage building(int width, int height, QRgb body)
{
    QImage picture(width, height, QImage::Format_ARGB32_Premultiplied);
    picture.fill(body);
    for (int y = 0; y < height / 3; ++y)
        for (int x = 0; x < width / 3 - y; ++x)
            picture.setPixel(x, y, 0);
    return picture;
}

// A picture as placed from a file: magenta (a colour here, not keyed), a half-clear blue row.
QImage placedPicture()
{
    QImage picture(6, 5, QImage::Format_ARGB32_Premultiplied);
    picture.fill(qRgb(255, 0, 255));
    for (int x = 0; x < picture.width(); ++x)
        picture.setPixel(x, 0, qPremultiply(qRgba(0, 0, 255, 128)));
    return picture;
}

// One item of each kind on a small town, and (for a journal) a move, a mirror, a reorder, an
// undo and a redo, a removal, and layers added, changed and moved with an item moved onto one.
void drawEveryKind(TownDocument& document, bool moreSteps)
{
    const QImage house = building(9, 7, qRgb(200, 0, 0));
    stampPicture(document, QPoint(3, 4), house, BuildingSource{house, {}, QStringLiteral("House")});
    document.beginEdit(QStringLiteral("Draw"));
    paintDabs(document, {QPointF(5.5, 20.25), QPointF(12.1, 22.7), QPointF(30.0, 18.0)}, 2.5, Qt::blue, Qt::yellow);
    document.endEdit();
    TextStyle style;
    style.Font.setPixelSize(8);
    style.HaloWidth = 1;
    printLabel(document, QPointF(14.5, 2.25), QStringLiteral("Mill"), style, QColor(20, 20, 20));
    GridLook grid;
    grid.geometry = GridGeometry{GridShape::Hex, 8, QPoint(1, 2)};
    grid.colour = QColor(0, 120, 0);
    stampGrid(document, grid);
    document.addItem(PictureItem{placedPicture(), QPoint(30, 22)}, QStringLiteral("Place Picture"));
    PathItem lane;
    lane.points = {QPointF(2, 28), QPointF(15.5, 14), QPointF(38, 25.25)};
    lane.style.width = 3;
    lane.style.edgeWidth = 1;
    lane.style.dash = 4;
    lane.style.gap = 2;
    const ItemId laneId = document.addItem(reshaped(lane), QStringLiteral("Path"));
    PathItem pond;
    pond.points = {QPointF(20, 3), QPointF(36, 5), QPointF(30, 14)};
    pond.closed = true;
    pond.style.fill = PathFill::Pattern;
    pond.style.pattern = QStringLiteral("water");
    pond.style.edgeWidth = 1;
    document.addItem(reshaped(pond), QStringLiteral("Path"));
    if (!moreSteps)
        return;
    lane.points.insert(lane.points.begin() + 1, QPointF(8, 20));
    document.replaceItems({{laneId, reshaped(lane)}}, QStringLiteral("Edit Path"));
    lane.erased.add({QPointF(15, 14), QPointF(17, 15)}, 2);
    document.replaceItems({{laneId, reshaped(lane)}}, QStringLiteral("Erase"));
    const std::vector<ItemId> ids = document.items().ids();
    document.moveItems({ids.front()}, QPoint(2, 1), QStringLiteral("Move"));
    if (std::optional<BuildingItem> turned = turnedBuilding(std::get<BuildingItem>(*document.items().find(ids.front())),
                                                            BuildingTurn{90, TurnDirection::Counterclockwise, true}))
        document.replaceItems({{ids.front(), *turned}}, QStringLiteral("Rotate"));
    document.reorderItems({ids.front()}, true, QStringLiteral("Bring to Front"));
    document.undo();
    document.redo();
    document.removeItems({document.items().ids()[1]}, QStringLiteral("Delete"));
    // Layers: a see-through one below, the stroke moved onto it, a hidden one on top.
    document.apply(AddLayer{0, LayerLook{QStringLiteral("Water"), true, false, 60, false}, 0}, QStringLiteral("Add Layer"));
    const LayerId water = document.items().layers().front().id;
    document.apply(MoveToLayer{ids[1], water}, QStringLiteral("Move to Layer"));
    document.apply(AddLayer{0, LayerLook{QStringLiteral("GM Notes"), false, true, 100, true}, 2}, QStringLiteral("Add Layer"));
    document.apply(MoveLayer{water, 1}, QStringLiteral("Move Layer"));
    document.apply(ChangeLayer{water, LayerLook{QStringLiteral("River"), true, false, 80, false}}, QStringLiteral("Layer"));
}

QImage groundTown()
{
    return *createTownImage(kTown.width(), kTown.height(), kGround);
}

// A base picture, as a town read from a file has.
QImage pictureTown()
{
    QImage town = groundTown();
    for (int y = 0; y < town.height(); ++y)
        for (int x = 0; x < town.width(); ++x)
            town.setPixel(x, y, qRgb(x / 8 * 50, y / 6 * 50, 120));
    return town;
}

// `text` with `from` replaced by `to`; empty when `from` is not in it (the writer changed).
QByteArray replaced(const QByteArray& text, const QByteArray& from, const QByteArray& to)
{
    return text.contains(from) ? QByteArray(text).replace(from, to) : QByteArray();
}

// `times` copies of `part`, between commas: a JSON list's elements.
QByteArray repeated(const QByteArray& part, int times)
{
    QByteArray all;
    all.reserve((part.size() + 1) * times);
    for (int k = 0; k < times; ++k)
        all += (k ? QByteArray(",") : QByteArray()) + part;
    return all;
}

// The PNG with its header claiming `width` x `height` pixels, its CRC mended: the data behind it
// is a small picture's.
QByteArray pngClaiming(QByteArray png, quint32 width, quint32 height)
{
    if (png.size() < 33)
        return {};
    qToBigEndian(width, png.data() + 16);
    qToBigEndian(height, png.data() + 20);
    qToBigEndian(quint32(crc32(0, reinterpret_cast<const Bytef*>(png.constData() + 12), 17)), png.data() + 29);
    return png;
}

const QByteArray kSmallStroke = R"({"kind":"stroke","rim":"#ff0000ff","fill":"#ffffff00","radius":1,"dabs":[[5,5]]})";

QByteArray strokeOf(int dabs, double radius, int at)
{
    const QByteArray dab = "[" + QByteArray::number(at) + "," + QByteArray::number(at) + "]";
    return R"({"kind":"stroke","rim":"#ff0000ff","fill":"#ffffff00","radius":)" + QByteArray::number(radius)
           + R"(,"dabs":[)" + repeated(dab, dabs) + "]}";
}

// A path back and forth across a town `side` pixels wide, `rows` times, `width` wide and dashed
// every `period` pixels (0: solid).
QByteArray pathAcross(int side, int rows, double width, double period)
{
    QByteArray points;
    for (int k = 0; k < rows; ++k) {
        const QByteArray y = QByteArray::number(k * side / rows);
        points += (k ? "," : "") + QByteArray("[0,") + y + "],[" + QByteArray::number(side) + "," + y + "]";
    }
    const QByteArray dash = QByteArray::number(period / 2);
    return R"({"kind":"path","points":[)" + points + R"(],"smoothness":0,"closed":false,"width":)" + QByteArray::number(width)
           + R"(,"colour":"#ff806040","edgeWidth":0,"edgeColour":"#ff000000","dash":)" + dash + R"(,"gap":)" + dash
           + R"(,"ends":"round","blocksSight":false,"fill":"none","fillColour":"#ff000000","pattern":""})";
}

QByteArray gridOf(int cell, int townWidth, int townHeight)
{
    return R"({"kind":"grid","shape":"square","cell":)" + QByteArray::number(cell)
           + R"(,"offsetX":0,"offsetY":0,"colour":"#ff007800","opacity":50,"townWidth":)" + QByteArray::number(townWidth)
           + R"(,"townHeight":)" + QByteArray::number(townHeight) + "}";
}

// ---- Town files ----

QByteArray oraOf(const QString& scratch, bool pictureBase)
{
    TownDocument document;
    if (pictureBase)
        document.replaceTown(pictureTown());
    else
        document.replaceTown(groundTown(), {}, kGround);
    drawEveryKind(document, false);
    const QString path = QDir(scratch).filePath(QStringLiteral("town.ora"));
    QString error;
    if (!writeOraFile(path, document.image(), document.items(), error))
        return {};
    return fileBytes(path);
}

// The town of oraOf() on three layers: one see-through, one hidden, an item moved onto each.
QByteArray layeredOraOf(const QString& scratch)
{
    TownDocument document;
    document.replaceTown(groundTown(), {}, kGround);
    drawEveryKind(document, false);
    if (!document.apply(AddLayer{0, LayerLook{QStringLiteral("Roads"), true, false, 50, false}, 1})
        || !document.apply(AddLayer{0, LayerLook{QStringLiteral("Notes"), false, false, 100, true}, 2}))
        return {};
    const std::vector<TownLayer> layers = document.items().layers();
    const std::vector<ItemId> drawn = document.items().ids();
    if (drawn.size() < 3 || !document.apply(MoveToLayer{drawn[1], layers[1].id})
        || !document.apply(MoveToLayer{drawn[2], layers[2].id}))
        return {};
    const QString path = QDir(scratch).filePath(QStringLiteral("layered.ora"));
    QString error;
    if (!writeOraFile(path, document.image(), document.items(), error))
        return {};
    return fileBytes(path);
}

// The archive with one member replaced (deflated) or, with null `bytes`, taken out.
QByteArray withMember(const QString& scratch, const QByteArray& archive, const char* name, const QByteArray& bytes)
{
    const QString path = QDir(scratch).filePath(QStringLiteral("changed.ora"));
    if (!writeFile(path, archive))
        return {};
    zip_t* zip = zip_open(QFile::encodeName(path).constData(), 0, nullptr);
    if (!zip)
        return {};
    const zip_int64_t index = zip_name_locate(zip, name, 0);
    bool done = false;
    if (bytes.isNull()) {
        done = index >= 0 && zip_delete(zip, zip_uint64_t(index)) == 0;
    } else if (zip_source_t* source = zip_source_buffer(zip, bytes.constData(), zip_uint64_t(bytes.size()), 0)) {
        done = index >= 0 ? zip_file_replace(zip, zip_uint64_t(index), source, 0) == 0
                          : zip_file_add(zip, name, source, 0) >= 0;
        if (!done)
            zip_source_free(source);
    }
    if (!done || zip_close(zip) != 0) {
        zip_discard(zip);
        return {};
    }
    return fileBytes(path);
}

QByteArray member(const QString& scratch, const QByteArray& archive, const char* name)
{
    const QString path = QDir(scratch).filePath(QStringLiteral("read.ora"));
    if (!writeFile(path, archive))
        return {};
    QByteArray bytes;
    if (zip_t* zip = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, nullptr)) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat(zip, name, 0, &stat) == 0)
            if (zip_file_t* file = zip_fopen(zip, name, 0)) {
                bytes.resize(qsizetype(stat.size));
                if (zip_fread(file, bytes.data(), stat.size) != zip_int64_t(stat.size))
                    bytes.clear();
                zip_fclose(file);
            }
        zip_discard(zip);
    }
    return bytes;
}

Seeds townSeeds(const QString& scratch)
{
    const QByteArray every = oraOf(scratch, false);
    const QByteArray pictured = oraOf(scratch, true);
    if (every.isEmpty() || pictured.isEmpty())
        return fail("cannot write the towns"), Seeds();
    const QByteArray json = member(scratch, every, "burgolan/items.json");
    const qsizetype itemsAt = json.indexOf(R"("items":[)");
    const QByteArray buildingMember = "burgolan/pictures/" + json.mid(json.indexOf("burgolan/pictures/") + 18, 44);
    const QByteArray building = member(scratch, every, buildingMember.constData());
    const qsizetype placedAt = json.indexOf(R"("kind":"picture","picture":"burgolan/pictures/)");
    const QByteArray placedMember = json.mid(placedAt + 28, 62);
    const QByteArray placed = member(scratch, every, placedMember.constData());
    if (itemsAt < 0 || building.isEmpty() || placedAt < 0 || placed.isEmpty() || !json.contains(R"("width":40)") || !json.contains(R"("height":30)"))
        return fail("the town file's description is not as expected"), Seeds();
    // The description with other items, over a town of another size: the merged picture's CRC
    // still matches, so the items are drawn before their pixels are found not to be the picture's.
    const auto describing = [&](const QByteArray& items, int width = 40, int height = 30) {
        const QByteArray head = replaced(replaced(json.left(itemsAt), R"("width":40)", "\"width\":" + QByteArray::number(width)),
                                         R"("height":30)", "\"height\":" + QByteArray::number(height));
        return withMember(scratch, every, "burgolan/items.json", head + R"("items":[)" + items + "]}");
    };
    const QByteArray cutDescription = withMember(scratch, every, "burgolan/items.json", json.left(json.size() / 2));
    const QByteArray layered = layeredOraOf(scratch);
    QByteArray resaved = withMember(scratch, layered, "burgolan/items.json", QByteArray());
    // Another program's file: the town's members but a stack of its own and no description.
    const QByteArray bare = withMember(scratch, every, "burgolan/items.json", QByteArray());
    const auto withStack = [&](const QByteArray& stack) { return withMember(scratch, bare, "stack.xml", stack); };
    const QByteArray stackHead = "<?xml version='1.0'?><image w=\"40\" h=\"30\"><stack>";
    const QByteArray stackTail = "</stack></image>";
    QByteArray flipped = every;
    flipped[flipped.indexOf("burgolan/items.json") + 40] ^= 0x10; // inside its deflated data
    return {
        {"every_kind.ora", every},
        {"base_picture.ora", pictured},
        {"cut_in_half.ora", every.left(every.size() / 2)},
        {"no_central_directory.ora", every.left(every.lastIndexOf("PK\x01\x02"))},
        {"description_byte_flipped.ora", flipped},
        {"description_cut_off.ora", cutDescription},
        {"not_openraster.ora", withMember(scratch, every, "mimetype", "image/png")},
        {"no_description.ora", withMember(scratch, every, "burgolan/items.json", QByteArray())},
        {"label_sheet_missing.ora", withMember(scratch, every, "burgolan/labels/0.png", QByteArray())},
        {"merged_picture_retouched.ora", withMember(scratch, every, "mergedimage.png", member(scratch, pictured, "mergedimage.png"))},
        {"base_picture_wrong_size.ora", withMember(scratch, pictured, "burgolan/base.png", member(scratch, pictured, "Thumbnails/thumbnail.png"))},
        {"building_claims_30000.ora", withMember(scratch, every, buildingMember.constData(), pngClaiming(building, 30000, 30000))},
        {"picture_claims_30000.ora", withMember(scratch, every, placedMember.constData(), pngClaiming(placed, 30000, 30000))},
        {"grid_claims_largest_town.ora", describing(gridOf(8, 32767, 32767))},
        {"items_10000.ora", describing(repeated(kSmallStroke, 10000))},
        {"stroke_100000_dabs_radius_1000.ora", describing(strokeOf(100000, 1000, 2048), 4096, 4096)},
        {"grids_1000_of_cell_4.ora", describing(repeated(gridOf(4, 4096, 4096), 1000), 4096, 4096)},
        {"path_widest_across_400_times.ora", describing(pathAcross(4096, 400, 2000, 0), 4096, 4096)},
        {"path_wide_in_shortest_dashes.ora", describing(pathAcross(4096, 1, 500, 2), 4096, 4096)},
        // Layered, and as other programs write it: no description, the stack read instead.
        {"layered.ora", layered},
        {"layered_resaved_without_description.ora", resaved},
        {"no_stack_no_description.ora", withMember(scratch, withMember(scratch, every, "burgolan/items.json", QByteArray()), "stack.xml", QByteArray())},
        {"stack_entities_expanding.ora", withStack("<?xml version='1.0'?><!DOCTYPE image [<!ENTITY a \"aaaaaaaaaa\">"
                                                   "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">]><image w=\"40\" h=\"30\"><stack>"
                                                   "<layer name=\"&b;\" src=\"mergedimage.png\"/></stack></image>")},
        {"stack_100000_layers.ora", withStack(stackHead + QByteArray("<layer src=\"mergedimage.png\"/>").repeated(100000) + stackTail)},
        {"stack_nested_100_deep.ora", withStack(stackHead + QByteArray("<stack>").repeated(100) + "<layer src=\"mergedimage.png\"/>" + QByteArray("</stack>").repeated(100) + stackTail)},
        {"layer_src_escapes.ora", withStack(stackHead + "<layer src=\"../../mergedimage.png\"/>" + stackTail)},
        {"layer_src_absolute.ora", withStack(stackHead + "<layer src=\"/etc/passwd\"/>" + stackTail)},
        {"layer_offsets_far_out.ora", withStack(stackHead + "<layer src=\"mergedimage.png\" x=\"-100000\" y=\"-5\"/>" + stackTail)},
        {"layer_past_canvas.ora", withStack(stackHead + "<layer src=\"mergedimage.png\" x=\"-20\" y=\"25\" opacity=\"0.3\" composite-op=\"svg:multiply\"/>" + stackTail)},
        {"layer_missing_member.ora", withStack(stackHead + "<layer src=\"data/none.png\"/>" + stackTail)},
        {"layer_not_png.ora", withStack(stackHead + "<layer src=\"stack.xml\"/>" + stackTail)},
        {"layer_claims_30000.ora", withMember(scratch, withStack(stackHead + "<layer src=\"data/big.png\"/>" + stackTail), "data/big.png", pngClaiming(building, 30000, 30000))},
    };
}

// ---- Journals ----

QByteArray journalOf(const QString& scratch, bool pictureBase)
{
    const QString recovery = QDir(scratch).filePath(QStringLiteral("recovery"));
    QDir(recovery).removeRecursively();
    TownDocument document;
    if (pictureBase)
        document.replaceTown(pictureTown(), QStringLiteral("/nowhere/map.png"));
    else
        document.replaceTown(groundTown(), {}, kGround);
    TownJournal journal(document, recovery);
    if (pictureBase)
        journal.setPictureBase({kTown, std::nullopt, QStringLiteral("/nowhere/map.png"), {}, 1234, 1700000000000, 42});
    drawEveryKind(document, true);
    journal.drain();
    return fileBytes(QDir(journal.folder()).filePath(QLatin1String(kJournalFile)));
}

// A journal that begins on a town with items (after a save): the items as they stood first.
QByteArray journalAfterSave(const QString& scratch)
{
    const QString recovery = QDir(scratch).filePath(QStringLiteral("recovery"));
    QDir(recovery).removeRecursively();
    TownDocument document;
    document.replaceTown(groundTown(), {}, kGround);
    TownJournal journal(document, recovery);
    drawEveryKind(document, false);
    document.markSaved(QStringLiteral("/nowhere/town.ora"));
    document.moveItems({document.items().ids().front()}, QPoint(-1, 3), QStringLiteral("Move"));
    journal.drain();
    return fileBytes(QDir(journal.folder()).filePath(QLatin1String(kJournalFile)));
}

Seeds journalSeeds(const QString& scratch)
{
    const QByteArray every = journalOf(scratch, false);
    const QByteArray pictured = journalOf(scratch, true);
    if (every.isEmpty() || pictured.isEmpty())
        return fail("cannot write the journals"), Seeds();
    const QByteArray saved = journalAfterSave(scratch);
    const std::vector<Record> records = readRecords(every).records;
    if (saved.isEmpty() || records.size() < 4 || records[0].kind != RecordKind::Header
        || !records[0].payload.contains(R"("width":40)") || !records[0].payload.contains(R"("height":30)")
        || records[1].kind != RecordKind::Picture || records[2].kind != RecordKind::Step)
        return fail("the journal is not as expected"), Seeds();
    const QByteArray magic(kMagic, kMagicBytes);
    const Record& header = records[0];
    const QByteArray firstPicture = frameRecord(RecordKind::Picture, records[1].payload);
    const QByteArray firstStep = frameRecord(RecordKind::Step, records[2].payload);
    const auto headed = [&](int width, int height) {
        return magic + frameRecord(RecordKind::Header,
                                   replaced(replaced(header.payload, R"("width":40)", "\"width\":" + QByteArray::number(width)),
                                            R"("height":30)", "\"height\":" + QByteArray::number(height)));
    };
    // Steps that each add one item, with the ids new items get.
    const auto adding = [](const std::vector<QByteArray>& items) {
        QByteArray steps;
        for (std::size_t k = 0; k < items.size(); ++k)
            steps += frameRecord(RecordKind::Step, R"({"name":"Add","kept":true,"edits":[{"edit":"add","id":)"
                                                       + QByteArray::number(k + 1) + R"(,"item":0}],"items":[)"
                                                       + items[k] + "]}");
        return steps;
    };
    QByteArray flipped = every;
    const qsizetype middle = every.indexOf(records[records.size() / 2].payload) + 5;
    flipped[middle] ^= 0x20;
    QByteArray endless = headed(40, 30) + firstPicture;
    endless += QByteArray("\x04\0\0\0", 4) + QByteArray("\0\0\0\0\0\x01\0\0", 8) + QByteArray(4, '\0') + "{}";
    QByteArray pictureName;
    QByteArray png;
    if (!splitPicturePayload(records[1].payload, pictureName, png))
        return fail("the journal's picture is not as expected"), Seeds();
    const QByteArray hugePicture = frameRecord(RecordKind::Picture, picturePayload(pictureName, pngClaiming(png, 30000, 30000)));
    const qsizetype afterHeader = kMagicBytes + kFrameBytes + header.payload.size();
    const QByteArray version = "\"version\":" + QByteArray::number(kFormatVersion);
    const QByteArray newer = magic + frameRecord(RecordKind::Header, replaced(header.payload, version, "\"version\":" + QByteArray::number(kFormatVersion + 1)))
                             + every.mid(afterHeader);
    return {
        {"empty", QByteArray("")},
        {"magic_only", magic},
        {"header_only", headed(40, 30)},
        {"every_kind", every},
        {"picture_base", pictured},
        {"begins_after_save", saved},
        {"torn_last_record", every.chopped(3)},
        {"byte_flipped_in_middle", flipped},
        {"newer_version", newer},
        {"record_claims_a_terabyte", endless},
        {"undo_before_any_step", headed(40, 30) + frameRecord(RecordKind::Undo, {})},
        {"redo_past_the_end", every + frameRecord(RecordKind::Redo, {}) + frameRecord(RecordKind::Redo, {})},
        {"added_id_taken", headed(40, 30) + firstPicture + firstStep + firstStep},
        {"picture_missing", headed(40, 30) + firstStep},
        {"header_zero_size", headed(0, 0) + firstPicture + firstStep},
        {"building_claims_30000", headed(40, 30) + hugePicture + firstStep},
        {"grid_claims_largest_town", headed(40, 30) + adding({gridOf(8, 32767, 32767)})},
        {"stroke_500_dabs_radius_1000", headed(4096, 4096) + adding({strokeOf(500, 1000, 2048)})},
        {"grids_20_of_cell_4", headed(4096, 4096) + adding(std::vector<QByteArray>(20, gridOf(4, 4096, 4096)))},
    };
}

// Writes the seeds of `target` into corpus/target, the slow ones into pending/target.
bool writeSeeds(const QDir& corpus, const QDir& pending, const QString& target, const Seeds& seeds)
{
    if (seeds.empty() || !corpus.mkpath(target) || !pending.mkpath(target))
        return false;
    for (const Seed& seed : seeds)
        if (seed.bytes.isNull()
            || !writeFile(QDir((seed.slow ? pending : corpus).filePath(target)).filePath(QLatin1String(seed.name)), seed.bytes))
            return fail(seed.name);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 3)
        return fail("usage: make_fuzz_seeds CORPUS_FOLDER PENDING_FOLDER"), 2;
    const QDir corpus(QString::fromLocal8Bit(argv[1]));
    const QDir pending(QString::fromLocal8Bit(argv[2]));
    QTemporaryDir scratch;
    if (!scratch.isValid())
        return fail("cannot make a scratch folder"), 1;
    const bool written = writeSeeds(corpus, pending, QStringLiteral("fuzz_town_file"), townSeeds(scratch.path()))
                         && writeSeeds(corpus, pending, QStringLiteral("fuzz_journal"), journalSeeds(scratch.path()));
    return written ? 0 : 1;
}
