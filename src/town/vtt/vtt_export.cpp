#include "town/vtt/vtt_export.h"

#include "core/files/base64_device.h"
#include "core/files/bmp/town_image.h"
#include "core/files/png/png_encoder.h"
#include "town/export/player_picture.h"
#include "town/town_document.h"

#include <QSaveFile>

#include <charconv>
#include <cmath>
#include <cstring>
#include <string>

namespace burgolan {
namespace {

// The walls' text, written a piece at a time: a town's hundred thousand outlines are millions of
// numbers, set down here by std::to_chars (the shortest text that reads back the same).
class WallsText {
public:
    explicit WallsText(QIODevice& file) : file_(file) { text_.reserve(kPieceBytes + 4096); }

    // Each outline closed (its first point again at its end), in grid units. False when the
    // file refused the text.
    bool write(const VttLayout& layout, const std::vector<QPolygonF>& walls)
    {
        bool first = true;
        text_ += '[';
        for (const QPolygonF& wall : walls) {
            if (wall.size() < 2)
                continue;
            text_ += first ? "\n    [" : ",\n    [";
            first = false;
            for (qsizetype i = 0; i < wall.size(); ++i)
                put(layout.toGrid(wall[i]), i > 0);
            if (wall.first() != wall.last())
                put(layout.toGrid(wall.first()), true);
            text_ += ']';
            if (text_.size() >= kPieceBytes && !flush())
                return false;
        }
        text_ += first ? "]" : "\n  ]";
        return flush();
    }

private:
    static constexpr std::size_t kPieceBytes = 1 << 20;

    void put(QPointF p, bool comma)
    {
        if (comma)
            text_ += ", ";
        text_ += "{\"x\": ";
        putNumber(p.x());
        text_ += ", \"y\": ";
        putNumber(p.y());
        text_ += '}';
    }
    void putNumber(double value)
    {
        char digits[32];
        const auto end = std::to_chars(digits, digits + sizeof digits, std::isfinite(value) ? value : 0.0).ptr;
        text_.append(digits, end);
    }
    bool flush()
    {
        const bool ok = file_.write(text_.data(), qint64(text_.size())) == qint64(text_.size());
        text_.clear();
        return ok;
    }

    QIODevice& file_;
    std::string text_;
};

// The fields before the walls, in the order Dungeondraft writes them.
QByteArray head(const VttLayout& layout)
{
    return "{\n"
           "  \"format\": 0.3,\n"
           "  \"resolution\": {\n"
           "    \"map_origin\": {\"x\": 0, \"y\": 0},\n"
           "    \"map_size\": {\"x\": " + QByteArray::number(layout.cells.width()) +
           ", \"y\": " + QByteArray::number(layout.cells.height()) + "},\n"
           "    \"pixels_per_grid\": " + QByteArray::number(layout.pixelsPerGrid) + "\n"
           "  },\n"
           "  \"line_of_sight\": ";
}

// Everything after the walls, up to the picture's text.
QByteArray middle()
{
    return ",\n"
           "  \"objects_line_of_sight\": [],\n"
           "  \"portals\": [],\n"
           "  \"environment\": {\"baked_lighting\": false, \"ambient_light\": \"ffffffff\"},\n"
           "  \"lights\": [],\n"
           "  \"image\": \"";
}

// The picture's rows: the players' picture, behind the lead of background when there is one.
class PictureRows {
public:
    PictureRows(const TownDocument& town, const VttLayout& layout, QRgb background)
        : town_(town), layout_(layout), background_(background), picture_(town, pictureOptions(layout, background))
    {
    }

    QImage rows(int y, int count) const
    {
        const QImage& town = town_.image();
        if (picture_.sameAsTown() && layout_.pictureSize == town.size() && town.depth() == 32)
            // The town's own rows, read in place: nothing to compose, nothing to copy.
            return QImage(town.constScanLine(y), town.width(), count, town.bytesPerLine(), town.format());
        if (layout_.leadOut.isNull())
            return picture_.rows(y, count);
        QImage strip(layout_.pictureSize.width(), count, QImage::Format_RGB32);
        if (strip.isNull())
            return strip;
        strip.fill(background_);
        // The picture's rows y..y+count-1 are the player picture's rows from y - leadOut.y().
        const int from = std::max(y, layout_.leadOut.y());
        const int to = y + count;
        if (from >= to)
            return strip;
        const QImage part = picture_.rows(from - layout_.leadOut.y(), to - from);
        if (part.isNull())
            return part;
        const std::size_t bytes = std::size_t(part.width()) * sizeof(QRgb);
        for (int row = from; row < to; ++row)
            std::memcpy(reinterpret_cast<QRgb*>(strip.scanLine(row - y)) + layout_.leadOut.x(),
                        part.constScanLine(row - from), bytes);
        return strip;
    }

private:
    static PlayerPictureOptions pictureOptions(const VttLayout& layout, QRgb background)
    {
        PlayerPictureOptions options;
        options.area = layout.area;
        options.scale = layout.scale();
        options.padded = layout.pictureSize - QSize(layout.leadOut.x(), layout.leadOut.y());
        options.background = background;
        return options;
    }

    const TownDocument& town_;
    const VttLayout& layout_;
    QRgb background_;
    PlayerPicture picture_;
};

VttOutcome failed(QString* error, const QString& why)
{
    if (error)
        *error = why;
    return VttOutcome::Failed;
}

} // namespace

VttOutcome writeVtt(const QString& path, const TownDocument& town, const VttOptions& options,
                    const std::vector<QPolygonF>& walls, const VttProgress& progress, QString* error)
{
    const std::optional<VttLayout> layout = vttLayout(town.size(), options.area, options.grid, options.pixelsPerGrid);
    if (!layout)
        return failed(error, QStringLiteral("The rectangle to export lies outside the town."));
    const QSize size = layout->pictureSize;
    if (!isValidTownSize(size.width(), size.height()))
        return failed(error, QStringLiteral("The picture would be %1 x %2 pixels; it can be written up to %3 pixels a side.")
                                 .arg(size.width()).arg(size.height()).arg(kMaxTownSide));

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return failed(error, file.errorString());
    WallsText wallsText(file);
    if (file.write(head(*layout)) < 0 || !wallsText.write(*layout, walls) || file.write(middle()) < 0)
        return failed(error, file.errorString());

    const PictureRows picture(town, *layout, options.background);
    bool cancelled = false;
    const png::RowStrips strips = [&](int y, int count) {
        if (progress && !progress(y, size.height())) {
            cancelled = true;
            return QImage();
        }
        return picture.rows(y, count);
    };
    Base64Device text(file);
    QString why;
    const bool pngWritten = png::writePng(text, size, strips, png::defaultCompression(), &why);
    // Always: the text's thread is done with the file only once it has finished.
    const bool written = text.finish() && pngWritten;
    if (cancelled) {
        file.cancelWriting();
        return VttOutcome::Cancelled;
    }
    if (!written) {
        file.cancelWriting();
        return failed(error, why.isEmpty() ? text.errorString() : why);
    }
    if (file.write("\"\n}\n") < 0 || !file.commit())
        return failed(error, file.errorString());
    if (progress)
        progress(size.height(), size.height());
    return VttOutcome::Written;
}

} // namespace burgolan
