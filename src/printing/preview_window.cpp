/*
 * Shows a reduced picture with page outlines over it and turns a double-click into a chosen place.
 * PreviewImage paints and reports pointer positions through its signals, which PreviewWindow
 * stores as doubles. A double-click converts the stored pair to 16-bit numbers and accepts the
 * dialog, so the caller finds the place in preview_x and preview_y once it has ended.
 */
#include "printing/preview_window.h"

#include "platform/look.h"
#include "core/int16.h"

#include <QMouseEvent>
#include <QPainter>

namespace burgolan {

PreviewImage::PreviewImage(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("PreviewImage"));
    setCursor(Qt::CrossCursor);
    // Without tracking, move events would come only while a button is held down.
    setMouseTracking(true);
    // Qt no longer clears the widget before painting, so paintEvent must cover the whole rectangle
    // first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PreviewImage::setPicture(QImage picture)
{
    picture_ = std::move(picture);
    update();
}

void PreviewImage::setPages(std::vector<QRectF> pages, QString caption)
{
    pages_ = std::move(pages);
    caption_ = std::move(caption);
    update();
}

void PreviewImage::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (picture_.isNull())
        painter.fillRect(rect(), kDialogBackground);
    else
        painter.drawImage(rect(), picture_);
    if (pages_.empty())
        return;
    // Black dashes on white show on any town.
    const QRectF inside = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // The white pass finishes for all pages before the black one starts, so no page's white line
    // covers a neighbour's dashes.
    for (const bool dashes : {false, true}) {
        painter.setPen(QPen(dashes ? Qt::black : Qt::white, 1, dashes ? Qt::DashLine : Qt::SolidLine));
        // The half-pixel inset puts the lines on pixel centres: a page 100 wide at 0 is outlined
        // from 0.5 to 99.5.
        for (const QRectF& page : pages_)
            painter.drawRect(page.adjusted(0.5, 0.5, -0.5, -0.5).intersected(inside));
    }
    if (caption_.isEmpty())
        return;
    QFont font = painter.font();
    font.setPixelSize(11);
    painter.setFont(font);
    const QRect box = painter.fontMetrics().boundingRect(caption_).adjusted(-3, -1, 3, 1);
    // bottomRight() is the last pixel inside, hence the added 1: in a 200 by 100 widget, a 60 by
    // 15 box starts at (140, 85).
    const QRect corner(rect().bottomRight() - QPoint(box.width(), box.height()) + QPoint(1, 1), box.size());
    painter.fillRect(corner, QColor(255, 255, 255, 210));
    painter.setPen(Qt::black);
    painter.drawText(corner, Qt::AlignCenter, caption_);
}

void PreviewImage::mouseMoveEvent(QMouseEvent* event)
{
    emit pointerMoved(event->position());
}

void PreviewImage::mouseDoubleClickEvent(QMouseEvent* event)
{
    emit doubleClicked(event->position());
}

PreviewWindow::PreviewWindow(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmPreview"));
    setWindowTitle(QStringLiteral("Preview"));
    paintDialogBackground(*this);
    image_ = new PreviewImage(this);
    image_->setGeometry(QRect(kPreviewPictureOrigin, QSize(kPreviewPictureSide, kPreviewPictureSide)));
    resize(kPreviewPictureSide + kPreviewMarginWidth, kPreviewPictureSide + kPreviewMarginHeight);

    connect(image_, &PreviewImage::pointerMoved, this, [this](QPointF position) {
        preview_pointer_x = position.x();
        preview_pointer_y = position.y();
    });
    connect(image_, &PreviewImage::doubleClicked, this, [this](QPointF position) {
        // A double-click arrives where the pointer last moved; its own position is the same
        // place and also covers a click that no move preceded.
        preview_pointer_x = position.x();
        preview_pointer_y = position.y();
        chooseStoredPlace();
    });
}

void PreviewWindow::fit(const PreviewLayout& layout, QImage picture)
{
    image_->setGeometry(layout.picture);
    image_->setPicture(std::move(picture));
    resize(layout.client);
}

void PreviewWindow::chooseStoredPlace()
{
    // A coordinate that toInt16 gives no value for becomes 0.
    preview_x = toInt16(preview_pointer_x).value_or(0);
    preview_y = toInt16(preview_pointer_y).value_or(0);
    accept();
}

} // namespace burgolan
