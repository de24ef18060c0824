#pragma once

#include "core/files/bmp/bmp_layout.h"
#include "core/files/over_background.h"

#include <QRgb>

#include <array>
#include <cstdint>
#include <vector>

namespace burgolan::bmp {

// Turns one stored row of an uncompressed layout into opaque RGB32 pixels, 32-bit pixels with
// an alpha mask laid over background. Built once per file: tables for the palette and colour
// masks, so each row is a tight loop.
class RowDecoder {
public:
    explicit RowDecoder(const Layout& layout, QRgb background = kWhiteBackground);

    // Decodes width pixels from src into dst. False when a palette index points past the
    // palette (a damaged file).
    bool decode(const uchar* src, QRgb* dst) const;

    // Palette lookup for RLE index rows: false on an index past the palette.
    bool decodeIndices(const uchar* indices, QRgb* dst) const;

private:
    // One colour channel of a masked pixel: shift down, then scale through an 8-bit table.
    struct Channel {
        quint32 mask = 0;
        int shift = 0;             // to bring the channel (cut to at most 16 bits) to bit 0
        std::vector<quint8> scale; // channel value -> 0..255, rounded to nearest
    };
    static Channel makeChannel(quint32 mask);

    bool decodeIndexed(const uchar* src, QRgb* dst) const;
    void decodeMasked32(const uchar* src, QRgb* dst) const;

    const Layout& layout_;
    int paletteSize_ = 0;
    std::array<QRgb, 256> palette_{};
    std::vector<QRgb> words16_; // every 16-bit value -> colour
    Channel red_, green_, blue_, alpha_;
    QRgb background_;
    bool plain32_ = false;      // 32-bit with the standard 8-8-8 masks
};

} // namespace burgolan::bmp
