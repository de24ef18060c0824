#include "palette/shared_picks.h"

namespace burgolan {

bool SharedPicks::share(const QString& path, QImage& bitmap, ImageList& keyed)
{
    const auto found = picks_.constFind(path);
    if (found != picks_.constEnd() && found->bitmap == bitmap) {
        bitmap = found->bitmap;
        keyed = found->keyed;
        return true;
    }
    if (!keyed.replace(bitmap))
        return false;
    picks_.insert(path, Pick{bitmap, keyed});
    return true;
}

} // namespace burgolan
