// Fuzz target: any bytes that start as a zip archive, as a town file on disk, read the way Open
// Town reads it: the container, the description, the pictures and the drawing of the items. An
// opened town is a town image whose picture its items draw again exactly; a refused one says
// why. Other bytes are the picture readers' (fuzz_town_reader).
#include "core/files/row_hashes.h"
#include "town/files/town_reader.h"
#include "town/town_file/item_description.h"
#include "gui_application.h"
#include "town_items_checks.h"

#include <QFile>
#include <QTemporaryDir>

#include <zip.h>

#include <cstdint>
#include <cstring>

using namespace burgolan;
using namespace burgolan::fuzz;

namespace {

// The town size the archive's description claims, when it has one that reads.
std::optional<QSize> describedTown(const QString& path)
{
    zip_t* zip = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, nullptr);
    if (!zip)
        return std::nullopt;
    std::optional<QSize> town;
    zip_stat_t stat;
    zip_stat_init(&stat);
    // An input of a few KB inflates to a few MB at most.
    if (zip_stat(zip, "burgolan/items.json", 0, &stat) == 0 && (stat.valid & ZIP_STAT_SIZE)
        && stat.size <= (zip_uint64_t(64) << 20)) {
        if (zip_file_t* file = zip_fopen(zip, "burgolan/items.json", 0)) {
            QByteArray json(qsizetype(stat.size), Qt::Uninitialized);
            if (zip_fread(file, json.data(), stat.size) == zip_int64_t(stat.size)) {
                QString error;
                if (const std::optional<TownDescription> description = decodeDescription(json, error))
                    town = description->town;
            }
            zip_fclose(file);
        }
    }
    zip_discard(zip);
    return town;
}

void checkOpened(const TownReadResult& read, bool described)
{
    if (!read.ok()) {
        check(!read.error.isEmpty() && !read.items);
        return;
    }
    // A town dropped to its merged picture may be larger than its description said.
    checkTownImage(*read.image, qint64(32767) * 32767, AlphaBytes::Opaque);
    check(read.items != nullptr);
    checkItemsDrawTown(*read.image, *read.items);
    // Items dropped are said (another program's file says its layers became pictures); a base
    // picture is named by the hash of its pixels.
    if (!read.notice.isEmpty() && described)
        check(read.items->count() == 0);
    check(read.basePixels.has_value() == !read.baseMember.isEmpty());
    check(read.basePixels.has_value() == !read.items->base().colour().has_value());
    if (read.basePixels)
        check(pixelsXxh3(baseOf(*read.image, *read.items)) == *read.basePixels);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 4 || std::memcmp(data, "PK\x03\x04", 4) != 0)
        return 0;
    makeGuiApplication();
    static QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("town.ora"));
    {
        QFile file(path);
        check(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        check(file.write(reinterpret_cast<const char*>(data), qint64(size)) == qint64(size));
    }
    const std::optional<QSize> town = describedTown(path);
    if (town && !fuzzTownSize(*town))
        return 0;
    checkOpened(readTownFile(path), town.has_value());
    return 0;
}
