#pragma once
// Buildings for the benchmarks that stamp towns full of them: six of the bundled list's, keyed
// as the palette keys them.
#include "core/image_list.h"

#include <QImage>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace burgolan::bench {

// Bundled buildings from 30 x 24 to 60 x 40, keyed as the building palette keys them: magenta
// transparent, the rest opaque.
inline const std::vector<QImage>& buildingPictures()
{
    static const std::vector<QImage> pictures = [] {
        std::vector<QImage> keyed;
        for (const char* name : {"cottage1", "house1", "house3", "house6", "barn", "stable"}) {
            const QImage picture(QStringLiteral(BURGOLAN_SOURCE_DIR "/data/townfile/Color/%1.bmp").arg(name));
            const QImage made = keyMagenta(picture);
            // Every picture must have see-through pixels and an opaque middle, where clicks land.
            bool transparent = false;
            for (int y = 0; y < made.height() && !transparent; ++y)
                for (int x = 0; x < made.width() && !transparent; ++x)
                    transparent = qAlpha(made.pixel(x, y)) == 0;
            if (made.isNull() || !transparent || qAlpha(made.pixel(made.width() / 2, made.height() / 2)) == 0) {
                std::fprintf(stderr, "building picture %s is not usable\n", name);
                std::exit(1);
            }
            keyed.push_back(made);
        }
        return keyed;
    }();
    return pictures;
}

} // namespace burgolan::bench
