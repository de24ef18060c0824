#include "core/view/preview_fit.h"

#include "core/int16.h"

#include <algorithm>

namespace burgolan {

namespace {

int reducedSide(int side, int along, int across)
{
    const double exact = double(side) * along / across;
    return std::max(1, static_cast<int>(roundHalfEven(exact)));
}

} // namespace

PreviewLayout previewLayout(QSize canvas)
{
    const int w = std::max(1, canvas.width());
    const int h = std::max(1, canvas.height());
    QSize picture(kPreviewPictureSide, kPreviewPictureSide);
    if (w < h)
        picture.setWidth(reducedSide(kPreviewPictureSide, w, h));
    else
        picture.setHeight(reducedSide(kPreviewPictureSide, h, w));
    return {QRect(kPreviewPictureOrigin, picture),
            picture + QSize(kPreviewMarginWidth, kPreviewMarginHeight)};
}

bool previewChoiceMade(int preview_x, int preview_y)
{
    return !(preview_x <= 0 && preview_y <= 0);
}

QPoint previewScroll(double preview_x, double preview_y, QSize canvas, QSize picture, QSize view,
                     int hMax, int vMax)
{
    const double pictureW = std::max(1, picture.width());
    const double pictureH = std::max(1, picture.height());
    double vertical = canvas.height() / pictureH * preview_y - view.height() / 2.0;
    double horizontal = canvas.width() / pictureW * preview_x - view.width() / 2.0;
    if (horizontal < 0)
        horizontal = 0;
    if (vertical < 0)
        vertical = 0;
    if (horizontal > hMax)
        horizontal = hMax;
    if (vertical > vMax)
        vertical = vMax;
    return {static_cast<int>(roundHalfEven(horizontal)), static_cast<int>(roundHalfEven(vertical))};
}

} // namespace burgolan
