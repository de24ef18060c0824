#pragma once
// The preview window's fitting to the town's shape, and the town view scroll position that a
// double-click on the reduced picture asks for.
#include <QPoint>
#include <QRect>
#include <QSize>

namespace burgolan {

// Design geometry of the preview window: a 333 x 333 picture at (9, 11) in a 351 x 351 client.
inline constexpr int kPreviewPictureSide = 333;
inline constexpr QPoint kPreviewPictureOrigin{9, 11};
inline constexpr int kPreviewMarginWidth = 18;  // 9 left + 9 right
inline constexpr int kPreviewMarginHeight = 18; // 11 above + 7 below

struct PreviewLayout {
    QRect picture; // where the reduced town is shown, in client pixels
    QSize client;  // the window's inside: the picture plus the margins
};

// Keeps the picture's longer side at 333 and gives the other the town's proportion:
// an upright town (width < height) gets width 333 * w / h, a wide or square one height
// 333 * h / w, rounded to whole pixels with halves to even and never below 1 pixel.
// Sides below 1 pixel count as 1.
PreviewLayout previewLayout(QSize canvas);

// Whether a double-click chose a place: the recorded position (0, 0), or any position with both
// coordinates at or below 0, means no choice.
bool previewChoiceMade(int preview_x, int preview_y);

// The town view's scroll values (x horizontal, y vertical) that bring the clicked picture
// position to the middle of the view:
//   vertical   = canvas height / picture height * preview_y - view height / 2
//   horizontal = canvas width / picture width * preview_x - view width / 2
// clamped in this order: horizontal below 0 to 0, vertical below 0 to 0, horizontal above hMax
// to hMax, vertical above vMax to vMax; then each rounded halves to even. A hidden bar has
// maximum 0. Picture sides below 1 pixel count as 1.
QPoint previewScroll(double preview_x, double preview_y, QSize canvas, QSize picture, QSize view,
                     int hMax, int vMax);

} // namespace burgolan
