#pragma once
// Small pictures (building pictures, label sheets, thumbnails) as PNG, fast: unfiltered rows at
// zlib's quickest level, with alpha where the picture has it. Premultiplied pictures are written
// straight, as PNG wants, with the very values Qt's own writer gives; reading one back with Qt
// and premultiplying it again gives its bytes back.
#include <QByteArray>
#include <QImage>
#include <QString>

namespace burgolan::png {

// The PNG of `picture`; empty with the reason in *error (if given) when it cannot be made.
QByteArray encodePicturePng(const QImage& picture, QString* error = nullptr);
// The same with a pHYs chunk saying `pixelsPerMetre` each way (none for 0): a picture other
// programs lay out at the size it is printed.
QByteArray encodePicturePng(const QImage& picture, int pixelsPerMetre, QString* error);

} // namespace burgolan::png
