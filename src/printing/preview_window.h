#pragma once
// frmPreview: the whole town reduced in a small window with the printed pages outlined over it;
// a double-click on the picture chooses the place that the town view should bring to its middle.
#include "core/view/preview_fit.h"

#include <QDialog>
#include <QImage>

#include <cstdint>
#include <vector>

namespace burgolan {

// PreviewImage: shows its picture stretched to its own size, under a crosshair pointer.
class PreviewImage : public QWidget {
    Q_OBJECT
public:
    explicit PreviewImage(QWidget* parent = nullptr);
    void setPicture(QImage picture);
    const QImage& picture() const { return picture_; }
    // Outlines drawn over the picture (in its own pixels) and a caption in its corner.
    void setPages(std::vector<QRectF> pages, QString caption);
    const std::vector<QRectF>& pages() const { return pages_; }
    const QString& pagesCaption() const { return caption_; }

signals:
    void pointerMoved(QPointF position);
    void doubleClicked(QPointF position);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QImage picture_;
    std::vector<QRectF> pages_;
    QString caption_;
};

class PreviewWindow : public QDialog {
    Q_OBJECT
public:
    // A fresh window at its design sizes.
    explicit PreviewWindow(QWidget* parent = nullptr);

    PreviewImage* previewImage() const { return image_; }
    // Sizes the picture and the window as `layout` says and shows `picture` in it.
    void fit(const PreviewLayout& layout, QImage picture);

    // Last pointer position over the picture, relative to its top-left corner.
    double preview_pointer_x = 0;
    double preview_pointer_y = 0;
    // The place a double-click chose, in picture pixels; (0, 0) while none was chosen.
    std::int16_t preview_x = 0;
    std::int16_t preview_y = 0;

private:
    void chooseStoredPlace();

    PreviewImage* image_ = nullptr;
};

} // namespace burgolan
