#pragma once
// The label that hangs at the pointer while a text label waits to be placed. It keeps the text's
// own font and shows it at the canvas's zoom, so it covers what the label will cover.
#include <QLabel>

namespace burgolan {

class TextCursor : public QLabel {
    Q_OBJECT
public:
    explicit TextCursor(QWidget* parent = nullptr);

    double zoom() const { return zoom_; }
    // Shows the text `zoom` times its size (1: as any label) and takes the size that needs.
    void setZoom(double zoom);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double zoom_ = 1.0;
};

} // namespace burgolan
