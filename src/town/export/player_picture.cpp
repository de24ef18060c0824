#include "town/export/player_picture.h"

#include "town/town_document.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <deque>
#include <vector>

namespace burgolan {

namespace {

// Town rows composed at once: a few megabytes, whatever the town's width. Qt's edges of curves
// may come out a shade apart when drawn shifted by some whole pixels: blocks of rows start at
// fixed rows of the town, so a row is drawn the same way whatever strip asks for it.
int blockRows(int width)
{
    return std::clamp((1 << 22) / std::max(1, width), 8, 1024);
}

bool wholeTown(const QRect& area, QSize town)
{
    return area == QRect(QPoint(0, 0), town);
}

} // namespace

// The area's rows at 1:1 as the players see them, one at a time: the town's own rows where nothing
// is left out, else composed a block of rows at a time.
class PlayerPicture::SourceRows {
public:
    SourceRows(const TownDocument& town, const QRect& area, bool leavesOut)
        : town_(town), area_(area), leavesOut_(leavesOut), block_(blockRows(area.width()))
    {
    }

    // Row `row` of the area (0 its top); nullptr without memory for it.
    const QRgb* row(int row)
    {
        const int y = area_.top() + row;
        if (!leavesOut_)
            return reinterpret_cast<const QRgb*>(town_.image().constScanLine(y)) + area_.left();
        if (composed_.isNull() || y < top_ || y >= top_ + composed_.height()) {
            const int top = std::max(area_.top(), y / block_ * block_);
            const int bottom = std::min(area_.bottom() + 1, (y / block_ + 1) * block_);
            if (composed_.width() != area_.width() || composed_.height() != bottom - top)
                composed_ = QImage(area_.width(), bottom - top, QImage::Format_RGB32);
            if (composed_.isNull())
                return nullptr;
            top_ = top;
            const QRect part(area_.left(), top, area_.width(), bottom - top);
            town_.items().drawPart(town_.image(), composed_, part.topLeft(), part,
                                   [](const LayerLook& look) { return !look.gameMasterOnly; });
        }
        return reinterpret_cast<const QRgb*>(composed_.constScanLine(y - top_));
    }

private:
    const TownDocument& town_;
    QRect area_;
    bool leavesOut_;
    int block_;
    QImage composed_;
    int top_ = 0; // the town row of composed_'s first
};

PlayerPicture::PlayerPicture(const TownDocument& town, PlayerPictureOptions options)
    : town_(town), options_(std::move(options))
{
    const QRect whole(QPoint(0, 0), town.size());
    area_ = options_.area.isEmpty() ? whole : options_.area & whole;
    if (!(options_.scale > 0) || !std::isfinite(options_.scale))
        options_.scale = 1.0;
    scaled_ = QSize(scaledLength(area_.width(), options_.scale), scaledLength(area_.height(), options_.scale));
    size_ = options_.padded.isEmpty() ? scaled_ : scaled_.expandedTo(options_.padded);
    if (!options_.gameMaster) {
        for (const TownLayer& layer : town.items().layers())
            leavesOut_ = leavesOut_ || (layer.look.visible && layer.look.gameMasterOnly);
    }
    if (options_.scale != 1.0) {
        across_ = sampleTaps(area_.width(), scaled_.width(), options_.scale);
        down_ = sampleTaps(area_.height(), scaled_.height(), options_.scale);
    }
    sameAsTown_ = !leavesOut_ && !options_.grid && options_.scale == 1.0 && wholeTown(area_, town.size())
                  && size_ == town.size();
}

PlayerPicture::PlayerPicture(PlayerPicture&&) noexcept = default;
PlayerPicture::~PlayerPicture() = default;

PlayerPicture::SourceRows& PlayerPicture::source() const
{
    if (!source_)
        source_ = std::make_unique<SourceRows>(town_, area_, leavesOut_);
    return *source_;
}

QImage PlayerPicture::rows(int y, int count) const
{
    const QRect wanted = QRect(0, y, size_.width(), count) & QRect(QPoint(0, 0), size_);
    if (wanted.isEmpty())
        return {};
    if (sameAsTown_) {
        QImage strip = town_.image().copy(wanted);
        return strip.format() == QImage::Format_RGB32 ? strip : strip.convertToFormat(QImage::Format_RGB32);
    }
    QImage out(wanted.size(), QImage::Format_RGB32);
    if (out.isNull())
        return {};
    out.fill(options_.background);
    const int from = wanted.top();
    const int to = std::min(wanted.bottom() + 1, scaled_.height());
    if (from < to && scaled_.width() > 0) {
        const bool drawn = options_.scale == 1.0 ? drawUnscaled(out, from, to) : drawScaled(out, from, to);
        if (!drawn)
            return {};
        if (options_.grid)
            drawGrid(out, from, to);
    }
    return out;
}

bool PlayerPicture::drawUnscaled(QImage& out, int from, int to) const
{
    SourceRows& source = this->source();
    for (int row = from; row < to; ++row) {
        const QRgb* pixels = source.row(row);
        if (!pixels)
            return false;
        std::memcpy(out.scanLine(row - from), pixels, std::size_t(area_.width()) * 4);
    }
    return true;
}

bool PlayerPicture::drawScaled(QImage& out, int from, int to) const
{
    SourceRows& source = this->source();
    const int width = scaled_.width();
    // Source rows scaled across, red, green and blue each, kept while output rows still need them.
    std::deque<std::vector<float>> across;
    int acrossTop = down_.first[from];
    bool complete = true;
    auto scaleAcross = [&](int row) {
        std::vector<float> line(std::size_t(width) * 3);
        const QRgb* pixels = source.row(row);
        complete = complete && pixels;
        if (!pixels)
            return line;
        for (int x = 0; x < width; ++x) {
            const float* weights = across_.weightsOf(x);
            const QRgb* at = pixels + across_.first[x];
            float red = 0, green = 0, blue = 0;
            for (int k = 0; k < across_.count(x); ++k) {
                red += weights[k] * qRed(at[k]);
                green += weights[k] * qGreen(at[k]);
                blue += weights[k] * qBlue(at[k]);
            }
            line[std::size_t(x) * 3] = red;
            line[std::size_t(x) * 3 + 1] = green;
            line[std::size_t(x) * 3 + 2] = blue;
        }
        return line;
    };
    std::vector<float> sum(std::size_t(width) * 3);
    for (int y = from; y < to; ++y) {
        const int first = down_.first[y];
        const int taps = down_.count(y);
        while (!across.empty() && acrossTop < first) {
            across.pop_front();
            ++acrossTop;
        }
        if (across.empty())
            acrossTop = first;
        while (acrossTop + int(across.size()) < first + taps)
            across.push_back(scaleAcross(acrossTop + int(across.size())));
        std::fill(sum.begin(), sum.end(), 0.0f);
        const float* weights = down_.weightsOf(y);
        for (int k = 0; k < taps; ++k) {
            const std::vector<float>& line = across[std::size_t(first + k - acrossTop)];
            for (std::size_t i = 0; i < sum.size(); ++i)
                sum[i] += weights[k] * line[i];
        }
        auto* pixels = reinterpret_cast<QRgb*>(out.scanLine(y - from));
        auto level = [](float value) { return std::clamp(int(std::lround(value)), 0, 255); };
        for (int x = 0; x < width; ++x)
            pixels[x] = qRgb(level(sum[std::size_t(x) * 3]), level(sum[std::size_t(x) * 3 + 1]),
                             level(sum[std::size_t(x) * 3 + 2]));
    }
    return complete;
}

void PlayerPicture::drawGrid(QImage& out, int from, int to) const
{
    // The output as the view at this zoom would show the area: view pixel 0 is the town's edge.
    const QPoint shown(int(std::lround(area_.left() * options_.scale)), int(std::lround(area_.top() * options_.scale)));
    const QRect view(shown.x(), shown.y() + from, scaled_.width(), to - from);
    QPainter painter(&out);
    painter.translate(-shown.x(), -(shown.y() + from));
    paintGrid(painter, *options_.grid, view, options_.scale);
}

} // namespace burgolan
