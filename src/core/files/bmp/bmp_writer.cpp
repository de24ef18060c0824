#include "core/files/bmp/bmp_writer.h"

#include "core/files/bmp/pixel_pack.h"
#include "core/files/bmp/save_file.h"
#include "core/files/bmp/town_image.h"
#include "core/files/bmp/town_rows.h"

#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

namespace burgolan {
namespace {

constexpr qint64 kHeaderBytes = 14 + 40;
constexpr qint64 kBatchBytes = qint64(4) << 20;

qint64 rowBytesFor(int width)
{
    return (qint64(width) * 3 + 3) / 4 * 4;
}

void put16(uchar* at, quint16 v) { qToLittleEndian(v, at); }
void put32(uchar* at, quint32 v) { qToLittleEndian(v, at); }

void fillHeader(uchar* header, int width, int height)
{
    std::memset(header, 0, kHeaderBytes);
    const qint64 fileBytes = townFileBytes(width, height);
    const qint64 imageBytes = fileBytes - kHeaderBytes;
    header[0] = 'B';
    header[1] = 'M';
    // Cannot exceed 32 bits for a town size; 0 ("unknown") would be written if it did.
    put32(header + 2, fileBytes <= 0xffffffffll ? quint32(fileBytes) : 0);
    put32(header + 10, quint32(kHeaderBytes));
    put32(header + 14, 40);
    put32(header + 18, quint32(width));
    put32(header + 22, quint32(height));
    put16(header + 26, 1);  // planes
    put16(header + 28, 24); // bits per pixel
    put32(header + 30, 0);  // BI_RGB
    put32(header + 34, imageBytes <= 0xffffffffll ? quint32(imageBytes) : 0);
    put32(header + 38, 3780); // 96 pixels per inch
    put32(header + 42, 3780);
}

bool fail(QString* error, const QString& why)
{
    if (error)
        *error = why;
    return false;
}

// A short write (the disk filling up, a file size limit) is retried with the rest, so that the
// call that cannot write anything brings the system's reason with it.
bool writeAll(QIODevice& device, const uchar* data, qint64 count, QString* error)
{
    while (count > 0) {
        const qint64 written = device.write(reinterpret_cast<const char*>(data), count);
        if (written <= 0) {
            const QString reason = device.errorString();
            return fail(error, reason.isEmpty() || reason == QLatin1String("Unknown error")
                                   ? QStringLiteral("The town could not be written completely.")
                                   : reason);
        }
        data += written;
        count -= written;
    }
    return true;
}

bool writeRows(QIODevice& device, const QImage& town, QString* error)
{
    const int width = town.width();
    const int height = town.height();
    const qint64 rowBytes = rowBytesFor(width);
    const int rowsPerBatch = int(std::clamp<qint64>(kBatchBytes / rowBytes, 1, height));
    std::vector<uchar> batch(std::size_t(rowBytes * rowsPerBatch), 0);
    TownRows rows(town);

    // Rows go bottom-up: the last image row first.
    for (int done = 0; done < height;) {
        const int count = std::min(rowsPerBatch, height - done);
        for (int i = 0; i < count; ++i) {
            const QRgb* line = rows.row(height - 1 - done - i);
            if (!line)
                return fail(error, QStringLiteral("There is not enough memory to save the town."));
            packBgr24(line, batch.data() + i * rowBytes, width);
        }
        if (!writeAll(device, batch.data(), count * rowBytes, error))
            return false;
        done += count;
    }
    return true;
}

} // namespace

qint64 townFileBytes(int width, int height)
{
    return kHeaderBytes + rowBytesFor(width) * height;
}

bool writeTownImage(QIODevice& device, const QImage& town, QString* error)
{
    if (town.isNull() || !isValidTownSize(town.width(), town.height()))
        return fail(error, QStringLiteral("A town of %1 x %2 pixels cannot be saved.").arg(town.width()).arg(town.height()));
    try {
        uchar header[kHeaderBytes];
        fillHeader(header, town.width(), town.height());
        if (!writeAll(device, header, kHeaderBytes, error))
            return false;
        return writeRows(device, town, error);
    } catch (const std::bad_alloc&) {
        return fail(error, QStringLiteral("There is not enough memory to save the town."));
    }
}

bool writeTownFile(const QString& path, const QImage& town, QString* error)
{
    return saveFileAtomically(
        path, [&town](QIODevice& device, QString* reason) { return writeTownImage(device, town, reason); }, error);
}

} // namespace burgolan
