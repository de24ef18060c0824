#pragma once
// Small helpers for tests that write and read picture files.

#include <QByteArray>
#include <QImage>
#include <QString>

namespace burgolan::testing {

// A picture of random colours (alpha too) in the given format, the same for the same seed.
QImage randomPicture(int width, int height, QImage::Format format, quint32 seed);

// A picture as a user draws a town: a flat ground, a river of round dabs and blocks of
// buildings with roofs in a few colours. Opaque RGB32; the same for the same seed.
QImage townPicture(int width, int height, quint32 seed);

// townPicture with a paper grain over everything: each pixel a little lighter or darker, as a
// drawn map's texture makes it, so that runs of equal bytes are short.
QImage texturedTownPicture(int width, int height, quint32 seed);

// The largest difference of one colour channel between two pictures of the same size; -1 when
// their sizes differ.
int largestChannelDifference(const QImage& a, const QImage& b);

// picture painted over an opaque background by QPainter (16-bit pictures cut to 8 bits a channel
// first): what a picture with transparency opens as, rounded QPainter's way. Opaque RGB32.
QImage paintedOver(const QImage& picture, QRgb background);

// Same size and the same red, green and blue everywhere; alpha is not compared.
bool sameColours(const QImage& a, const QImage& b);

// The whole file, or empty when it cannot be read.
QByteArray fileBytes(const QString& path);

bool writeBytes(const QString& path, const QByteArray& bytes);

} // namespace burgolan::testing
