#pragma once
// The label that hangs at the pointer while a text label waits to be placed. It keeps the text's
// own font and shows it at the canvas's zoom with the label's halo, so it covers what the label
// will cover. A halo widens the cursor by its width on every side.
#include <QLabel>

namespace burgolan {

class TextCursor : public QLabel {
    Q_OBJECT
public:
    explicit TextCursor(QWidget* parent = nullptr);

    double zoom() const { return zoom_; }
    // Shows the text `zoom` times its size (1: as any label) and takes the size that needs.
    void setZoom(double zoom);

    int haloWidth() const { return haloWidth_; }
    // Outlines the text as a printed label is outlined (width 0: none).
    void setHalo(int width, const QColor& colour);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double zoom_ = 1.0;
    int haloWidth_ = 0;
    QColor haloColour_ = Qt::white;
};

} // namespace burgolan
