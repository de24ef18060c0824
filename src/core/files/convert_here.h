#pragma once
// Picture format conversion on the calling thread only. Qt converts pictures of more than
// 128K pixels on its global thread pool and waits for the pool; where no thread can be started,
// that wait never ends.
#include <QImage>

namespace burgolan {

// image.convertToFormat(format), done in bands of rows small enough for Qt to convert on this
// thread. Null when there is no memory for the result.
QImage convertHere(const QImage& image, QImage::Format format);

} // namespace burgolan
