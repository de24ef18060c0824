#include "town/view_paint.h"

#include "town/half_reduction.h"
#include "town/view_pyramid.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QRegion>

#include <algorithm>
#include <cmath>
#include <vector>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define BURGOLAN_PICK_AVX2 1
#endif

namespace burgolan {

namespace {

void pickColumnsOneByOne(const QRgb* row, const int* columns, QRgb* out, int count)
{
    for (int i = 0; i < count; ++i)
        out[i] = row[columns[i]];
}

#ifdef BURGOLAN_PICK_AVX2
// Eight view pixels at a time. A level holds fewer than two pixels per view pixel, so the eight
// columns lie within sixteen neighbouring pixels of the row: two loads and two permutes pick all
// eight, where one by one each costs a load of its column and of its pixel.
__attribute__((target("avx2"))) void pickColumnsAvx2(const QRgb* row, int width, const int* columns, QRgb* out,
                                                     int count)
{
    int i = 0;
    if (width >= 16) {
        const __m256i seven = _mm256_set1_epi32(7);
        for (; i + 8 <= count; i += 8) {
            // Near the row's end the sixteen start earlier, so they never read past it.
            const int base = std::min(columns[i], width - 16);
            if (columns[i + 7] - base >= 16) {
                pickColumnsOneByOne(row, columns + i, out + i, 8);
                continue;
            }
            const __m256i at = _mm256_sub_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(columns + i)),
                                                _mm256_set1_epi32(base));
            const __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(row + base));
            const __m256i high = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(row + base + 8));
            // The permutes read the low three bits of `at`; bit 3 says which half holds the pixel.
            const __m256i picked = _mm256_blendv_epi8(_mm256_permutevar8x32_epi32(low, at),
                                                      _mm256_permutevar8x32_epi32(high, at),
                                                      _mm256_cmpgt_epi32(at, seven));
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), picked);
        }
    }
    pickColumnsOneByOne(row, columns + i, out + i, count - i);
}
#endif

// The picture the painter's pixels land in, when they land in a plain opaque picture one for one
// (a widget's back buffer, or a QImage), with `shift` from view to picture pixels and `clip` what
// the painter may touch there, in picture pixels. Null whenever drawing into it directly could
// differ from drawing through the painter.
QImage* plainTarget(QPainter& painter, QPoint& shift, QRegion& clip)
{
    QPaintEngine* engine = painter.paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster || !engine->paintDevice()
        || engine->paintDevice()->devType() != QInternal::Image)
        return nullptr;
    auto* image = static_cast<QImage*>(engine->paintDevice());
    if (image->format() != QImage::Format_RGB32 || image->devicePixelRatio() != 1.0 || painter.opacity() != 1.0
        || (painter.compositionMode() != QPainter::CompositionMode_SourceOver
            && painter.compositionMode() != QPainter::CompositionMode_Source))
        return nullptr;
    const QTransform transform = painter.deviceTransform();
    if (transform.type() > QTransform::TxTranslate || transform.dx() != std::floor(transform.dx())
        || transform.dy() != std::floor(transform.dy()))
        return nullptr;
    shift = QPoint(int(transform.dx()), int(transform.dy()));
    clip = QRegion(image->rect());
    if (!engine->systemClip().isEmpty())
        clip &= engine->systemClip();
    if (painter.hasClipping())
        clip &= painter.clipRegion().translated(shift);
    return image;
}

// Paints view pixels `frame` of a picture whose rectangle `source` fills view rectangle `target`,
// each the picture pixel under its centre. Into a plain picture the rows are picked in place;
// otherwise they are picked a strip at a time and each strip
// drawn at once, while it is still in the processor's cache: a whole frame picked first would be
// drawn back from memory.
void paintNearest(QPainter& painter, const QImage& picture, const QRectF& source, const QRectF& target,
                  const QRect& frame)
{
    if (frame.isEmpty())
        return;
    const double sx = source.width() / target.width();
    const double sy = source.height() / target.height();
    // One picture pixel a view pixel, on whole pixels (zoom steps 1/2, 1/4, 1/8...): a plain copy.
    const QPointF offset = source.topLeft() + QPointF(frame.topLeft()) - target.topLeft();
    if (sx == 1.0 && sy == 1.0 && offset == QPointF(offset.toPoint())) {
        painter.drawImage(frame.topLeft(), picture, QRect(offset.toPoint(), frame.size()));
        return;
    }
    std::vector<int> columns(std::size_t(frame.width()));
    for (int x = 0; x < frame.width(); ++x) {
        const double at = source.left() + (frame.left() + x + 0.5 - target.left()) * sx;
        columns[std::size_t(x)] = std::clamp(int(at), 0, picture.width() - 1);
    }
    auto sourceRow = [&](int viewY) {
        const double at = source.top() + (viewY + 0.5 - target.top()) * sy;
        return reinterpret_cast<const QRgb*>(picture.constScanLine(std::clamp(int(at), 0, picture.height() - 1)));
    };
    // Both pictures hold opaque RGB32, so a pixel picked straight into the painter's picture is
    // what drawing it would leave there, without a second pass through a strip.
    QPoint shift;
    QRegion clip;
    QImage* plain = picture.format() == QImage::Format_RGB32 ? plainTarget(painter, shift, clip) : nullptr;
    if (plain) {
        for (const QRect& part : clip & frame.translated(shift)) {
            const int skip = part.left() - shift.x() - frame.left();
            const int firstColumn = columns[std::size_t(skip)];
            const int lastColumn = columns[std::size_t(skip + part.width() - 1)];
            for (int y = part.top(); y <= part.bottom(); ++y) {
                const QRgb* row = sourceRow(y - shift.y());
                // The next row's pixels are asked for while this one is picked: the rows of a
                // big picture lie far apart, and each would otherwise wait for memory anew.
                const QRgb* next = y < part.bottom() ? sourceRow(y + 1 - shift.y()) : row;
                if (next != row) {
                    for (int c = firstColumn; c <= lastColumn; c += 16)
                        __builtin_prefetch(next + c);
                }
                pickColumns(row, picture.width(), columns.data() + skip,
                            reinterpret_cast<QRgb*>(plain->scanLine(y)) + part.left(), part.width());
            }
        }
        return;
    }
    // Small enough to stay in a core's own cache beside what it draws onto.
    constexpr int kStripPixels = 32 * 1024;
    const int stripRows = std::clamp(kStripPixels / frame.width(), 1, frame.height());
    // Kept between frames, and made anew only when too small, so repaints of many shapes share it.
    thread_local QImage strip;
    if (strip.width() < frame.width() || strip.height() < stripRows)
        strip = QImage(frame.width(), stripRows, QImage::Format_RGB32);
    if (strip.isNull())
        return;
    for (int top = 0; top < frame.height(); top += stripRows) {
        const int rows = std::min(stripRows, frame.height() - top);
        for (int y = 0; y < rows; ++y)
            pickColumns(sourceRow(frame.top() + top + y), picture.width(), columns.data(),
                        reinterpret_cast<QRgb*>(strip.scanLine(y)), frame.width());
        painter.drawImage(QPoint(frame.left(), frame.top() + top), strip, QRect(0, 0, frame.width(), rows));
    }
}

} // namespace

bool viewNeedsPyramid(double zoom)
{
    return zoom <= 0.25;
}

bool viewNeedsHalf(double zoom)
{
    return zoom <= 0.5 && !viewNeedsPyramid(zoom);
}

int pyramidLevelFor(double zoom, int levelCount)
{
    int k = 0;
    while (k + 1 < levelCount && ViewPyramid::reduction(k + 1) * zoom <= 1.0)
        ++k;
    return k;
}

void pickColumns(const QRgb* row, int width, const int* columns, QRgb* out, int count)
{
#ifdef BURGOLAN_PICK_AVX2
    static const bool avx2 = __builtin_cpu_supports("avx2");
    if (avx2) {
        pickColumnsAvx2(row, width, columns, out, count);
        return;
    }
#endif
    (void)width;
    pickColumnsOneByOne(row, columns, out, count);
}

void paintTownView(QPainter& painter, const QImage& town, const ViewPyramid& pyramid, HalfReduction& half,
                   const ViewMapping& mapping, const QRect& area)
{
    const QPointF first = mapping.townPoint(area.topLeft());
    const QPointF last = mapping.townPoint(area.bottomRight() + QPoint(1, 1));
    // Whole town pixels, so that zoomed in every pixel is a whole square from its own edge.
    const QRect pixels = QRect(QPoint(int(std::floor(first.x())), int(std::floor(first.y()))),
                               QPoint(int(std::ceil(last.x())) - 1, int(std::ceil(last.y())) - 1))
                         & town.rect();
    if (pixels.isEmpty())
        return;
    const QRectF target(mapping.viewPoint(pixels.topLeft()), mapping.viewPoint(pixels.bottomRight() + QPoint(1, 1)));
    const QRect frame = target.toAlignedRect() & area;
    if (mapping.zoom == 1.0) {
        painter.drawImage(target.topLeft(), town, pixels);
    } else if (!viewNeedsHalf(mapping.zoom) && !viewNeedsPyramid(mapping.zoom)) {
        paintNearest(painter, town, QRectF(pixels), target, frame);
    } else if (viewNeedsHalf(mapping.zoom) || !pyramid.isBuilt()) {
        const QRect blocks = blocksOf(pixels, 2);
        const QImage& halved = half.cover(town, blocks);
        if (!half.held().contains(blocks))
            return; // no memory for it: the view shows its background rather than stale pixels
        const QPointF origin = half.origin();
        const QRectF source(QPointF(pixels.topLeft()) / 2 - origin, QPointF(pixels.bottomRight() + QPoint(1, 1)) / 2 - origin);
        paintNearest(painter, halved, source, target, frame);
    } else {
        const int k = pyramidLevelFor(mapping.zoom, pyramid.levelCount());
        const int r = ViewPyramid::reduction(k);
        const QRectF source(QPointF(pixels.topLeft()) / r, QPointF(pixels.bottomRight() + QPoint(1, 1)) / r);
        paintNearest(painter, pyramid.level(k), source, target, frame);
    }
}

} // namespace burgolan
