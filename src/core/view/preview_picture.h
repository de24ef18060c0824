#pragma once
// The reduced copy of the town that the preview window shows.
#include <QImage>
#include <QSize>

namespace burgolan {

// `town` brought to `size` by area averaging: every picture pixel is the mean colour of the
// town pixels that fall into its share of the town (at least one pixel, so enlarging repeats
// pixels). A reduction reads every town pixel exactly once and makes no intermediate copy.
// The result is RGB32; a null town or an empty size gives a null image.
QImage previewPicture(const QImage& town, QSize size);

} // namespace burgolan
