#pragma once
// What the items' pictures of one town (buildings' pictures and bitmaps, labels' sheets, placed
// pictures) may claim, checked from each picture's header before it is decoded: each no larger
// than the town it stands in, and all together no more than their packed bytes can honestly hold.
#include <QSize>
#include <QString>

#include <optional>

namespace burgolan {

class PictureBudget {
public:
    explicit PictureBudget(QSize town) : town_(town) {}

    // Takes in a picture of `size` packed into `packedBytes`; the reason to refuse it (and the
    // file that holds it) when it claims more than it may, nullopt when it may be decoded.
    std::optional<QString> admit(const QString& name, QSize size, qint64 packedBytes);

private:
    QSize town_;
    qint64 pixels_ = 0;
    qint64 packedBytes_ = 0;
};

} // namespace burgolan
