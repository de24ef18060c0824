#pragma once
// Small helpers for tests that write and read picture files.

#include <QByteArray>
#include <QImage>
#include <QString>

namespace burgolan::testing {

// A picture of random colours (alpha too) in the given format, the same for the same seed.
QImage randomPicture(int width, int height, QImage::Format format, quint32 seed);

// Same size and the same red, green and blue everywhere; alpha is not compared.
bool sameColours(const QImage& a, const QImage& b);

// The whole file, or empty when it cannot be read.
QByteArray fileBytes(const QString& path);

bool writeBytes(const QString& path, const QByteArray& bytes);

} // namespace burgolan::testing
