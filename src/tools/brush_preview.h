#pragma once
// pic_brushsize: a small picture box that shows the brush radius as a black disc, drawn as
// brush dabs are drawn, on the dialog's grey.
#include <QImage>
#include <QWidget>

namespace burgolan {

class BrushPreview : public QWidget {
    Q_OBJECT
public:
    explicit BrushPreview(QWidget* parent = nullptr);

    const QImage& image() const { return image_; }
    // Clears the box to the dialog's grey.
    void clear();
    // Clears the box and draws a solid black disc of `radius` at its centre point (27, 27).
    void showRadius(int radius);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage image_;
};

} // namespace burgolan
