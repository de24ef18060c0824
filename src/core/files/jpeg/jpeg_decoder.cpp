#include "core/files/jpeg/jpeg_decoder.h"

#include "core/files/bmp/pages_ahead.h"
#include "core/files/bmp/town_image.h"
#include "core/files/jpeg/exif_orientation.h"
#include "core/files/orientation.h"
#include "core/files/picture_claims.h"

#include <QtEndian>

#include <algorithm>
#include <climits>
#include <csetjmp>
#include <cstdio> // jpeglib.h uses FILE without including it
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include <jerror.h>
#include <jpeglib.h>

namespace burgolan::jpeg {
namespace {

// What the libjpeg callbacks share with the code that drives them. It lives on the heap, owned
// by the caller's frame, outside the step that libjpeg may leave through longjmp.
struct Errors {
    jpeg_error_mgr manager; // first: libjpeg hands the callbacks a pointer to it
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX] = {};
    bool cutOff = false;     // the file ended before the picture did
    bool deviceFailed = false;
};

struct Source {
    jpeg_source_mgr manager; // first, as above
    QIODevice* device = nullptr;
    Errors* errors = nullptr;
    JOCTET buffer[64 * 1024];
    // The first APP1 Exif segment's data (a segment holds at most 65533 bytes); later APP1
    // segments are skipped unread, so a file of many costs no memory.
    JOCTET exif[65533];
    int exifBytes = 0;
};

struct Progress {
    jpeg_progress_mgr manager; // first, as above
    Errors* errors = nullptr;
};

Errors& errorsOf(j_common_ptr info)
{
    return *reinterpret_cast<Errors*>(info->err);
}

Source& sourceOf(j_decompress_ptr info)
{
    return *reinterpret_cast<Source*>(info->src);
}

[[noreturn]] void onError(j_common_ptr info)
{
    Errors& errors = errorsOf(info);
    if (errors.message[0] == '\0')
        info->err->format_message(info, errors.message);
    std::longjmp(errors.jump, 1);
}

// Warnings that say nothing about the pixels; every other warning means damaged data, which
// libjpeg would paint over with grey.
bool harmless(int code)
{
    return code == JWRN_JFIF_MAJOR || code == JWRN_ADOBE_XFORM || code == JWRN_BOGUS_ICC;
}

void onMessage(j_common_ptr info, int level)
{
    if (level < 0 && !harmless(info->err->msg_code))
        onError(info);
}

void startNothing(j_decompress_ptr) {}

[[noreturn]] void endOfFile(j_decompress_ptr info)
{
    errorsOf(reinterpret_cast<j_common_ptr>(info)).cutOff = true;
    ERREXIT(info, JERR_INPUT_EOF);
    std::abort(); // not reached: ERREXIT leaves through longjmp
}

// libjpeg's own sources pretend the file goes on with an end marker and warn; here the end of
// the file stops the decoding.
boolean fillBuffer(j_decompress_ptr info)
{
    Source& source = sourceOf(info);
    const qint64 got = source.device->read(reinterpret_cast<char*>(source.buffer), qint64(sizeof source.buffer));
    if (got < 0) {
        source.errors->deviceFailed = true;
        ERREXIT(info, JERR_FILE_READ);
    }
    if (got == 0)
        endOfFile(info);
    source.manager.next_input_byte = source.buffer;
    source.manager.bytes_in_buffer = std::size_t(got);
    return TRUE;
}

// Skipped segments (thumbnails, profiles) are passed over on the device, not read.
void skipBytes(j_decompress_ptr info, long count)
{
    Source& source = sourceOf(info);
    if (count <= 0)
        return;
    if (std::size_t(count) <= source.manager.bytes_in_buffer) {
        source.manager.next_input_byte += count;
        source.manager.bytes_in_buffer -= std::size_t(count);
        return;
    }
    const qint64 target = source.device->pos() + (count - qint64(source.manager.bytes_in_buffer));
    source.manager.bytes_in_buffer = 0;
    if (target > source.device->size() || !source.device->seek(target))
        endOfFile(info);
}

JOCTET nextByte(j_decompress_ptr info)
{
    Source& source = sourceOf(info);
    if (source.manager.bytes_in_buffer == 0)
        source.manager.fill_input_buffer(info);
    --source.manager.bytes_in_buffer;
    return *source.manager.next_input_byte++;
}

// libjpeg's reader of APP1 segments: keeps the first Exif one, as long as its own length says
// and never past it, and passes over the rest.
boolean readApp1(j_decompress_ptr info)
{
    Source& source = sourceOf(info);
    const int high = nextByte(info);
    const int length = (high << 8 | nextByte(info)) - 2;
    if (length <= 0)
        return TRUE;
    if (source.exifBytes > 0 || length < 6) {
        skipBytes(info, length);
        return TRUE;
    }
    int kept = 0;
    for (; kept < 6; ++kept)
        source.exif[kept] = nextByte(info);
    if (std::memcmp(source.exif, "Exif\0\0", 6) != 0) {
        skipBytes(info, length - kept);
        return TRUE;
    }
    while (kept < length) {
        if (source.manager.bytes_in_buffer == 0)
            source.manager.fill_input_buffer(info);
        const int run = int(std::min<std::size_t>(std::size_t(length - kept), source.manager.bytes_in_buffer));
        std::memcpy(source.exif + kept, source.manager.next_input_byte, std::size_t(run));
        source.manager.next_input_byte += run;
        source.manager.bytes_in_buffer -= std::size_t(run);
        kept += run;
    }
    source.exifBytes = length;
    return TRUE;
}

// Called for every row of blocks libjpeg takes in: the place to stop a file of endless scans.
void watchScans(j_common_ptr info)
{
    auto* decompress = reinterpret_cast<j_decompress_ptr>(info);
    if (decompress->input_scan_number > kMaxScans) {
        Errors& errors = errorsOf(info);
        std::snprintf(errors.message, sizeof errors.message, "more than %d scans", kMaxScans);
        onError(info);
    }
}

// Qt's reader takes CMYK as Adobe's programs store it (inverted), each ink scaled by the black.
void inksToRgb(const JOCTET* inks, QRgb* out, int width)
{
    for (int x = 0; x < width; ++x, inks += 4) {
        const int k = inks[3];
        out[x] = qRgb(k * inks[0] / 255, k * inks[1] / 255, k * inks[2] / 255);
    }
}

enum class Step { Decoded, Failed, TooLarge, Lying, NoMemory };

struct Header {
    int width = 0;
    int height = 0;
    qint64 fileBytes = 0;
    int orientation = 1;
};

// Stored rows decoded at once for a picture stored turned: the town image takes them as columns,
// and this many side by side fill a cache line of each town row they touch.
constexpr int kTurnedBandRows = 16;



// Runs libjpeg from the header to the end marker. Only objects without destructors live in this
// frame while libjpeg runs: an error comes back here through longjmp.
Step decodeStep(jpeg_decompress_struct& info, Errors& errors, Source& source, Progress& progress, qint64 maxPixels,
                Header& header, std::optional<QImage>& image, std::optional<PagesAhead>& ahead,
                std::vector<JOCTET>& inkRow, std::vector<QRgb>& turnedBand)
{
    if (setjmp(errors.jump))
        return Step::Failed;
    jpeg_create_decompress(&info);
    info.src = &source.manager;
    info.progress = &progress.manager;
    jpeg_set_marker_processor(&info, JPEG_APP0 + 1, readApp1);
    jpeg_read_header(&info, TRUE);
    header.orientation = exifOrientation(source.exif, source.exifBytes);

    header.width = int(std::min<JDIMENSION>(info.image_width, INT_MAX));
    header.height = int(std::min<JDIMENSION>(info.image_height, INT_MAX));
    const qint64 pixels = qint64(header.width) * header.height;
    if (!isValidTownSize(header.width, header.height) || pixels > maxPixels)
        return Step::TooLarge;
    if (claimRefusal({header.width, header.height}, pixels, header.fileBytes, kMaxJpegPixelsPerByte))
        return Step::Lying;

    const bool inks = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
    info.out_color_space = inks ? JCS_CMYK : JCS_EXT_BGRA; // blue, green, red, 0xff: a QRgb in memory
#else
    info.out_color_space = inks ? JCS_CMYK : JCS_EXT_ARGB;
#endif
    info.dct_method = JDCT_ISLOW;
    // A progressive file keeps every block's coefficients until its last scan; nothing else
    // needs more than working rows.
    const qint64 blocks = qint64((header.width + 7) / 8) * ((header.height + 7) / 8) * info.num_components;
    info.mem->max_memory_to_use = long(blocks * qint64(sizeof(JBLOCK)) + (qint64(64) << 20));
    jpeg_start_decompress(&info);

    const QSize stored(header.width, header.height);
    const QSize upright = uprightSize(stored, header.orientation);
    image = allocateTownImage(upright.width(), upright.height());
    if (!image)
        return Step::NoMemory;
    ahead.emplace(*image, PagesAhead::Order::TopDown);
    if (inks)
        inkRow.resize(std::size_t(header.width) * 4);
    if (header.orientation != 1) {
        // Decoded a band at a time beside the town and placed where the tag puts the rows.
        turnedBand.resize(std::size_t(header.width) * kTurnedBandRows);
        while (info.output_scanline < info.output_height) {
            const int first = int(info.output_scanline);
            const int rows = std::min<int>(kTurnedBandRows, int(info.output_height) - first);
            for (int i = 0; i < rows; ++i) {
                QRgb* into = turnedBand.data() + std::size_t(i) * std::size_t(header.width);
                JSAMPROW row = inks ? inkRow.data() : reinterpret_cast<JSAMPROW>(into);
                if (jpeg_read_scanlines(&info, &row, 1) != 1)
                    endOfFile(&info);
                if (inks)
                    inksToRgb(inkRow.data(), into, header.width);
            }
            placeStoredRows(turnedBand.data(), header.width, first, rows, stored, header.orientation, *image);
        }
        jpeg_finish_decompress(&info);
        return Step::Decoded;
    }
    while (info.output_scanline < info.output_height) {
        const int y = int(info.output_scanline);
        JSAMPROW row = inks ? inkRow.data() : image->scanLine(y);
        if (jpeg_read_scanlines(&info, &row, 1) != 1)
            endOfFile(&info);
        if (inks)
            inksToRgb(inkRow.data(), reinterpret_cast<QRgb*>(image->scanLine(y)), header.width);
    }
    jpeg_finish_decompress(&info);
    return Step::Decoded;
}

bool hasJpegStart(QIODevice& device)
{
    uchar head[3];
    return device.seek(0) && device.read(reinterpret_cast<char*>(head), 3) == 3 && head[0] == 0xFF
        && head[1] == 0xD8 && head[2] == 0xFF && device.seek(0);
}

// Frees libjpeg's state however the decoding ended (nothing when it was never created).
struct Decompressor {
    jpeg_decompress_struct info{};
    ~Decompressor() { jpeg_destroy_decompress(&info); }
};

DecodeResult decode(QIODevice& device, qint64 maxPixels)
{
    if (!hasJpegStart(device))
        return {Outcome::NotOurs, std::nullopt, {}};

    auto errors = std::make_unique<Errors>();
    auto source = std::make_unique<Source>();
    auto progress = std::make_unique<Progress>();
    jpeg_std_error(&errors->manager);
    errors->manager.error_exit = onError;
    errors->manager.emit_message = onMessage;
    source->device = &device;
    source->errors = errors.get();
    source->manager.init_source = startNothing;
    source->manager.fill_input_buffer = fillBuffer;
    source->manager.skip_input_data = skipBytes;
    source->manager.resync_to_restart = jpeg_resync_to_restart;
    source->manager.term_source = startNothing;
    progress->manager.progress_monitor = watchScans;
    progress->errors = errors.get();

    Decompressor decompressor;
    decompressor.info.err = &errors->manager;
    Header header;
    header.fileBytes = device.size();
    std::optional<QImage> image;
    std::optional<PagesAhead> ahead; // after image: stops before the pixels can go
    std::vector<JOCTET> inkRow;
    std::vector<QRgb> turnedBand;
    switch (decodeStep(decompressor.info, *errors, *source, *progress, maxPixels, header, image, ahead, inkRow,
                       turnedBand)) {
    case Step::Decoded:
        return {Outcome::Decoded, std::move(image), {}};
    case Step::TooLarge:
        return bmp::refused(bmp::tooLargeForTown(header.width, header.height));
    case Step::Lying:
        return bmp::refused(*claimRefusal({header.width, header.height}, qint64(header.width) * header.height,
                                     header.fileBytes, kMaxJpegPixelsPerByte));
    case Step::NoMemory:
        return bmp::refused(bmp::noMemoryToRead());
    case Step::Failed:
        break;
    }
    if (errors->deviceFailed)
        return bmp::refused(QStringLiteral("The file cannot be read: %1").arg(device.errorString()));
    if (errors->cutOff)
        return bmp::refused(QStringLiteral("The JPEG file is cut off: it ends before the picture does."));
    const int code = errors->manager.msg_code;
    if (code == JERR_OUT_OF_MEMORY || code == JERR_NO_BACKING_STORE)
        return bmp::refused(bmp::noMemoryToRead());
    return bmp::refused(QStringLiteral("The JPEG file is damaged: %1").arg(QString::fromLatin1(errors->message)));
}

} // namespace

DecodeResult decodeJpeg(QIODevice& device, qint64 maxPixels)
{
    return bmp::decodeOrRefuse([&] { return decode(device, maxPixels); });
}

} // namespace burgolan::jpeg
